#pragma once

#include <utility>
#include <vector>

#include "framework/base/ObjectPool.h"

namespace Base {

// The pool's operations with the template or the copy first, for call sites that read better that way.
// Each forwards to the ObjectPool operation of the same name.
class ObjectPoolExtensions {
  public:
    // Registers a template with no idle copies, or with initialPoolSize of them.
    static void CreatePool(const engine::Prefab& prefab) { ObjectPool::CreatePool(prefab, 0); }
    static void CreatePool(const engine::Prefab& prefab, int initialPoolSize) {
        ObjectPool::CreatePool(prefab, initialPoolSize);
    }
    // Any Spawn form of the pool; with a component type, the copy's component of that type.
    template <class... Args>
    static engine::GameObject* Spawn(const engine::Prefab& prefab, Args&&... args) {
        return ObjectPool::Spawn(prefab, std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    static T* SpawnComponent(const engine::Prefab& prefab, Args&&... args) {
        return ObjectPool::Spawn<T>(prefab, std::forward<Args>(args)...);
    }
    // Gives a copy (or the object of a component) back to the pool.
    static void Recycle(engine::GameObject* copy) { ObjectPool::Recycle(copy); }
    static void Recycle(engine::Component* component) { ObjectPool::Recycle(component); }
    // Recycles every handed-out copy of the template.
    static void RecycleAll(const engine::Prefab& prefab) { ObjectPool::RecycleAll(prefab); }
    // Idle and handed-out copies of the template.
    static int CountPooled(const engine::Prefab& prefab) { return ObjectPool::CountPooled(prefab); }
    static int CountSpawned(const engine::Prefab& prefab) { return ObjectPool::CountSpawned(prefab); }
    // Idle copies of the template, into a new list or into list (cleared first unless appendList).
    static std::vector<engine::GameObject*> GetPooled(const engine::Prefab& prefab) {
        return ObjectPool::GetPooled(prefab);
    }
    template <class T>
    static std::vector<T*>& GetPooled(const engine::Prefab& prefab, std::vector<T*>& list,
                                      bool appendList = false) {
        return ObjectPool::GetPooled(prefab, list, appendList);
    }
    // Handed-out copies of the template, likewise.
    static std::vector<engine::GameObject*> GetSpawned(const engine::Prefab& prefab) {
        return ObjectPool::GetSpawned(prefab);
    }
    template <class T>
    static std::vector<T*>& GetSpawned(const engine::Prefab& prefab, std::vector<T*>& list,
                                       bool appendList = false) {
        return ObjectPool::GetSpawned(prefab, list, appendList);
    }
};

}  // namespace Base
