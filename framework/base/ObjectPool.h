#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Base {

// Keeps idle copies of templates so that objects which come and go often are reactivated instead of being
// built and destroyed each time. One pool component is in use at a time (instance() finds or makes it);
// every operation is static and works on it. Idle copies wait as inactive children of the pool's object.
//
// Templates are identified by address: pass the same long-lived Prefab value (declared once in content
// code) to every call. Copies are tracked by handle, so a copy destroyed behind the pool's back is simply
// skipped. The component forms take the type of a component on the copies and hand back those components.
class ObjectPool : public engine::Component {
  public:
    // When the start-up pools are built.
    enum class StartupPoolMode : std::int32_t { Awake = 0, Start = 1, CallManually = 2 };
    // A pool to build in advance: size copies of prefab.
    struct StartupPool {
        int size = 0;
        const engine::Prefab* prefab = nullptr;
    };

    // When this component builds its start-up pools (set on the scene object before it wakes).
    StartupPoolMode startupPoolMode = StartupPoolMode::Awake;
    // The pools to build in advance, in order.
    std::vector<StartupPool> startupPools;

    // The pool component in use, made on first use (an object "ObjectPool" at the scene root).
    static ObjectPool& instance();

    // Builds this run's start-up pools of the pool in use, once.
    static void CreateStartupPools();
    // Registers a template and makes initialPoolSize idle copies of it; nothing when already registered.
    static void CreatePool(const engine::Prefab& prefab, int initialPoolSize);

    // An active copy under parent (none: the scene root) at a local position and rotation, with scale 1.
    // Registered templates hand out an idle copy first (oldest first) and track it; others make a new,
    // untracked copy.
    static engine::GameObject* Spawn(const engine::Prefab& prefab, engine::Transform* parent,
                                     const engine::Vector3& position, const engine::Quaternion& rotation);
    static engine::GameObject* Spawn(const engine::Prefab& prefab, engine::Transform* parent,
                                     const engine::Vector3& position);
    static engine::GameObject* Spawn(const engine::Prefab& prefab, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
    static engine::GameObject* Spawn(const engine::Prefab& prefab, engine::Transform* parent);
    static engine::GameObject* Spawn(const engine::Prefab& prefab, const engine::Vector3& position);
    static engine::GameObject* Spawn(const engine::Prefab& prefab);
    // Component forms: the T on the copy (nullptr when it has none).
    template <class T, class... Args>
    static T* Spawn(const engine::Prefab& prefab, Args&&... args) {
        engine::GameObject* go = Spawn(prefab, std::forward<Args>(args)...);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Gives a tracked copy back (idle, inactive, under the pool); any other object is moved under the pool
    // and destroyed at the end of the frame.
    static void Recycle(engine::GameObject* copy);
    static void Recycle(engine::Component* component) { Recycle(&component->gameObject()); }
    // Recycles every tracked copy of a template, or every tracked copy of all templates.
    static void RecycleAll(const engine::Prefab& prefab);
    static void RecycleAll();

    // True when the object is a copy handed out and not yet given back.
    static bool IsSpawned(const engine::GameObject* object);
    // Idle copies of a template (0 when it is not registered).
    static int CountPooled(const engine::Prefab& prefab);
    // Copies of a template handed out and not yet given back.
    static int CountSpawned(const engine::Prefab& prefab);
    // Idle copies of every template.
    static int CountAllPooled();

    // The idle copies of a template appended to list (cleared first unless appendList), oldest first.
    static std::vector<engine::GameObject*>& GetPooled(const engine::Prefab& prefab,
                                                       std::vector<engine::GameObject*>& list,
                                                       bool appendList);
    static std::vector<engine::GameObject*> GetPooled(const engine::Prefab& prefab);
    // The handed-out copies of a template, likewise, in the order they were made.
    static std::vector<engine::GameObject*>& GetSpawned(const engine::Prefab& prefab,
                                                        std::vector<engine::GameObject*>& list,
                                                        bool appendList);
    static std::vector<engine::GameObject*> GetSpawned(const engine::Prefab& prefab);
    // Component forms of the lists: the T of each copy that has one.
    template <class T>
    static std::vector<T*>& GetPooled(const engine::Prefab& prefab, std::vector<T*>& list, bool appendList) {
        return AppendComponents(GetPooled(prefab), list, appendList);
    }
    template <class T>
    static std::vector<T*>& GetSpawned(const engine::Prefab& prefab, std::vector<T*>& list, bool appendList) {
        return AppendComponents(GetSpawned(prefab), list, appendList);
    }

    // The objects under the pool whose name contains name (case-sensitive).
    static std::vector<engine::GameObject*> GetPooledByName(const std::string& name);
    // After 0.05 s of game time, destroys the objects under the pool whose name contains name and forgets
    // the templates whose name contains it, then logs both counts. Returns at once.
    static void RemovePooledByName(const std::string& name);

    // True once this component has built its start-up pools.
    bool startupPoolsCreated() const { return startupPoolsCreated_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    struct Spawned {
        engine::Handle<engine::GameObject> copy;
        const engine::Prefab* prefab = nullptr;
    };

    static engine::GameObject* Place(engine::GameObject* go, engine::Transform* parent,
                                     const engine::Vector3& position, const engine::Quaternion& rotation);
    template <class T>
    static std::vector<T*>& AppendComponents(const std::vector<engine::GameObject*>& objects,
                                             std::vector<T*>& list, bool appendList) {
        if (!appendList) list.clear();
        for (engine::GameObject* go : objects)
            if (T* t = go->GetComponent<T>()) list.push_back(t);
        return list;
    }
    void BuildStartupPools();
    engine::Routine RemovePooledByNameRoutine(std::string name);

    static engine::Handle<ObjectPool> instance_;
    // Scratch list of RecycleAll, empty between calls (a recycle must not start another RecycleAll).
    static std::vector<engine::GameObject*> tempList_;

    std::map<const engine::Prefab*, std::deque<engine::Handle<engine::GameObject>>> pooledObjects_;
    // Keyed by instance id, which no later object reuses (an address could be), so the order is the order
    // the copies were made.
    std::map<std::uint64_t, Spawned> spawnedObjects_;
    bool startupPoolsCreated_ = false;
};

}  // namespace Base
