#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AsyncOperation.h"
#include "Clock.h"
#include "Event.h"
#include "GameObject.h"
#include "MainThreadDispatcher.h"
#include "Prefab.h"
#include "RoutineScheduler.h"
#include "Scene.h"
#include "Time.h"
#include "TimedCalls.h"

namespace engine {

// Points in the frame where the platform layers (input, physics, tweens, rendering) plug in their work.
enum class FramePhase {
    Input,        // first thing in the frame, before the dispatcher drain
    PhysicsStep,  // inside each physics step, after FixedUpdate: simulate and report contacts
    Tweens,       // after routines and timed calls
    Render,       // after LateUpdate
    FrameEnd,     // last thing in the frame, after destroys and scene loading
};

// Tunables of the frame loop.
struct EngineConfig {
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    // True as in a running game; false only for tools that build scenes without playing them, where
    // Destroy acts at once.
    bool playMode = true;
};

// The engine: it owns every scene object, runs the frame loop and loads scenes. One engine is current at a
// time; static helpers (Time, GameObject::Find, Engine::Current) reach it.
//
// Frame order (Step):
//   1. Input hooks.
//   2. Main-thread dispatcher drain.
//   3. Start of components created or enabled before this frame began.
//   4. Physics steps, 0.02 s of game time each, from an accumulator: FixedUpdate, PhysicsStep hooks
//      (simulation, contact and trigger callbacks), then routines waiting for the step.
//   5. Update.
//   6. Routines resumed, timed calls run, Tweens hooks.
//   7. LateUpdate.
//   8. Render hooks.
//   9. Routines waiting for the end of the frame.
//  10. Deferred destroys (OnDisable, then OnDestroy, then the memory is freed and handles go empty).
//  11. Scene-load progress: a requested load starts here and completes here on the next frame.
//  12. FrameEnd hooks.
class Engine {
  public:
    explicit Engine(std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>(), EngineConfig config = {});
    // Tears every object down (OnDisable, OnDestroy) and stops being current.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine in use, or nullptr.
    static Engine* Current();

    // Runs one frame, taking the frame's length from the clock.
    void Step();

    // Creates an active, empty object in the scene being built, else the active scene.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Copies a template under parent, at the parent's origin. The copy is named after the template with
    // "(Clone)" appended.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Copies a template at a world position and rotation.
    GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Destroys an object (with its children) or a component at the end of the frame.
    void Destroy(Object* target);
    // Destroys at once. Not for use on an object whose callback is running.
    void DestroyImmediate(Object* target);
    // Marks an object's root to survive scene loads.
    void DontDestroyOnLoad(GameObject* go);

    // The first component of type T on an active object in the loaded scenes, in hierarchy order
    // (survivors of earlier loads first); objects waiting to be destroyed are skipped.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitObjects(includeInactive, [&](GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    // Every such component, in hierarchy order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitObjects(includeInactive, [&](GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Visits objects in hierarchy order until visit returns false.
    void VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

    // Registers a scene by name with the code that builds its objects.
    void RegisterScene(const std::string& name, std::function<void(Scene&)> builder);
    bool HasScene(const std::string& name) const;
    // Starts loading a scene in single mode: every object not marked to survive goes. Completes over at
    // least one frame. An unknown name logs an error, changes nothing and returns nullptr.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads a scene at once (start-up and tests).
    bool LoadSceneImmediate(const std::string& name);
    // The scene new objects go into.
    Scene* activeScene() const { return activeScene_; }
    // Loaded scenes, the survivors' scene first.
    std::vector<Scene*> loadedScenes() const;
    // Raised after a scene has been loaded and its objects created.
    Event<Scene&> sceneLoaded;

    // Raises OnApplicationPause on every component of an active object, then applicationPauseChanged.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    // Raises OnApplicationQuit and asks the frame loop owner to stop, then raises applicationQuitting.
    void Quit();
    // Raised with the new state after the components heard of a pause or resume; services that are not
    // components (the stores that must reach the disk before the process may be killed) listen here.
    Event<bool> applicationPauseChanged;
    // Raised after the components heard of the quit.
    Event<> applicationQuitting;
    bool quitRequested() const { return quitRequested_; }
    // Tears down every object of every scene, the survivors too, as the engine's end does, but while the
    // services their last callbacks reach (the SDKs, the stores) are still there; the engine is only fit
    // to be destroyed afterwards.
    void DestroyEverything();
    bool isPlaying() const { return config_.playMode; }
    // A number unique to this engine within the process. State kept in statics (singleton flags) compares
    // it to tell one run from the next, since a later engine may reuse the address of an earlier one.
    std::uint64_t runId() const { return runId_; }

    // Adds work at a point of the frame; the token removes it.
    EventToken AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(FramePhase phase, EventToken token);

    MainThreadDispatcher& dispatcher() { return dispatcher_; }
    RoutineScheduler& routines() { return routines_; }
    TimedCalls& timedCalls() { return timedCalls_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Clock& clock() { return *clock_; }
    // Components currently enabled and active (for tests and benchmarks).
    std::size_t LiveComponentCount() const;
    // Objects alive, in every scene.
    std::size_t ObjectCount() const { return objects_.size(); }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Lifecycle plumbing used by GameObject and Component.
    void OnAttached(Component* c);
    void OnComponentEnabledChanged(Component* c);
    void OnActiveChanged(GameObject* go, bool wasActiveInHierarchy);
    void ActivateSubtree(GameObject* go);
    void DeactivateSubtree(GameObject* go);
    void CallAwake(Component* c);
    void CallEnable(Component* c);
    void CallDisable(Component* c);
    void QueueStart(Component* c);
    void BeginBuild();
    void EndBuild();
    void FlushDestroys();
    void TearDown(GameObject* go);
    void TearDownComponent(Component* c);
    void ForgetStart(Component* c);
    void ProcessSceneLoads();
    void DoLoadScene(const std::string& name);
    void UnloadNonPersistent();
    void Compact();
    void RunHooks(FramePhase phase);
    // The frame passes: each lists the live components that may need that callback, in enable order.
    enum Pass { kFixedPass, kUpdatePass, kLatePass, kPassCount };
    void ForLive(Pass pass, void (Component::*callback)());
    // Takes a component out of the passes whose callback it has shown to be the base's empty one.
    void LeaveQuietPasses(Component* c);
    static void CollectPreOrder(GameObject* go, std::vector<GameObject*>& out);
    template <class F>
    static void Guarded(F&& call);

    std::shared_ptr<Clock> clock_;
    EngineConfig config_;
    std::uint64_t runId_;
    TimeState time_;
    double lastClock_ = 0;
    double accumulator_ = 0;
    MainThreadDispatcher dispatcher_;
    RoutineScheduler routines_;
    TimedCalls timedCalls_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistentScene_ = nullptr;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::map<std::string, std::function<void(Scene&)>> sceneBuilders_;
    std::vector<std::shared_ptr<AsyncOperation>> sceneLoads_;

    std::vector<Component*> live_;  // enabled and active, in enable order; holes are compacted at frame end
    bool liveHoles_ = false;
    // Subsequences of live_ for FixedUpdate, Update and LateUpdate, without the components known to leave
    // that callback empty (most scenery), so a pass walks only what may do something.
    std::vector<Component*> passes_[kPassCount];
    std::vector<Component*> startQueue_;
    std::vector<std::pair<Object*, std::weak_ptr<void>>> destroyQueue_;
    int buildDepth_ = 0;
    std::vector<GameObject*> built_;  // objects created inside the build under way
    std::vector<Component*> startingNow_;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;

    struct Hook {
        EventToken token;
        std::function<void()> fn;
    };
    std::map<FramePhase, std::vector<Hook>> hooks_;
    EventToken nextHookToken_ = 0;
};

}  // namespace engine
