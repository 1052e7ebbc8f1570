#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "Object.h"
#include "Routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
struct Collision;  // filled in by the physics layer
class Collider;    // filled in by the physics layer

// Base of every scene component. The engine calls the virtual callbacks below; see docs/architecture.md
// for when each runs and in which order.
class Component : public Object {
  public:
    ~Component() override;

    // The object this component is attached to.
    GameObject& gameObject() const { return *gameObject_; }
    // The object's transform.
    Transform& transform() const;
    // The object's name.
    const std::string& name() const;
    // The object's tag.
    const std::string& tag() const;
    // True when the object has this tag.
    bool CompareTag(std::string_view tag) const;

    // The component's own switch; a disabled component gets no per-frame callbacks.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy, with its enable callback run.
    bool isActiveAndEnabled() const { return enableCalled_; }

    // Starts a routine owned by this component; it runs at once up to its first wait. Refused (and logged)
    // while the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    // Stops one routine; safe from inside that routine.
    void StopCoroutine(const Coroutine& routine);
    // Stops every routine of this component.
    void StopAllCoroutines();

    // Calls the method registered under name after delay seconds of game time.
    void Invoke(const std::string& name, float delay);
    // Calls it after delay, then every rate seconds.
    void InvokeRepeating(const std::string& name, float delay, float rate);
    // True when a call of name is pending.
    bool IsInvoking(const std::string& name) const;
    // True when any timed call of this component is pending.
    bool IsInvoking() const;
    // Cancels the pending calls of name.
    void CancelInvoke(const std::string& name);
    // Cancels every pending timed call of this component.
    void CancelInvoke();

  protected:
    Component();

    // Makes a method callable by name through Invoke. Register a lambda that calls the (virtual) method, so
    // the most-derived override runs.
    void RegisterInvokable(const std::string& name, std::function<void()> method);

    // Creation: inside AddComponent on an active object, else at the object's first activation.
    virtual void Awake() {}
    // Each time the component becomes enabled and its object active.
    virtual void OnEnable() {}
    // Each time it stops being so; also before OnDestroy.
    virtual void OnDisable() {}
    // Once, on the frame after creation or first enable, before the first Update.
    virtual void Start() {}
    // Each frame.
    virtual void Update();
    // Each frame, after routines and tweens have run.
    virtual void LateUpdate();
    // Each physics step (0.02 s of game time).
    virtual void FixedUpdate();
    // Contacts: once per touching pair per physics step.
    virtual void OnCollisionEnter(const Collision& collision);
    virtual void OnCollisionStay(const Collision& collision);
    virtual void OnCollisionExit(const Collision& collision);
    // Trigger volumes.
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& other);
    // The application going to the background (true) or coming back (false).
    virtual void OnApplicationPause(bool paused) {}
    // The application quitting.
    virtual void OnApplicationQuit() {}
    // Destruction (only for components whose Awake ran).
    virtual void OnDestroy() {}

  private:
    friend class Engine;
    friend class GameObject;
    friend class TimedCalls;
    friend class ComponentCallbacks;

    enum Quiet : std::uint16_t {
        kQuietFixedUpdate = 1 << 0,
        kQuietUpdate = 1 << 1,
        kQuietLateUpdate = 1 << 2,
        kQuietCollisionEnter = 1 << 3,
        kQuietCollisionStay = 1 << 4,
        kQuietCollisionExit = 1 << 5,
        kQuietTriggerEnter = 1 << 6,
        kQuietTriggerStay = 1 << 7,
        kQuietTriggerExit = 1 << 8,
    };

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    int liveSlot_ = -1;
    // The per-frame and contact callbacks this component leaves as the base's empty body, one bit each
    // (`Quiet`). The base body marks its bit when it runs, so the engine and the physics stop calling a
    // callback that does nothing; a class that overrides it never reaches the base body.
    std::uint16_t quiet_ = 0;
    // Where the component sits in each of the engine's frame passes (-1 when not in it).
    int passSlot_[3] = {-1, -1, -1};
    void MarkQuiet(int bit);
    std::unordered_map<std::string, std::function<void()>> invokables_;
};

}  // namespace engine
