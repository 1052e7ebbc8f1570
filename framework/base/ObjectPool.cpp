/*
 * Reuses copies of prefabs instead of building and destroying them each time. A prefab gets an
 * idle queue through CreatePool; Spawn takes a copy from it and records the copy by instance id,
 * and Recycle uses that record to find the way back to the queue. Prefabs without a queue still
 * work, but their copies are not recorded and Recycle destroys them. The static methods share one
 * pool component, found or created by instance(). Queues and records are keyed by the prefab's
 * address, so a prefab must stay in place and alive while the pool knows it.
 */
#include "framework/base/ObjectPool.h"

#include <exception>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace Base {

using engine::GameObject;
using engine::Handle;
using engine::Prefab;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

Handle<ObjectPool> ObjectPool::instance_;
// Scratch list of both RecycleAll forms; empty between calls, it keeps its storage for the next
// one.
std::vector<GameObject*> ObjectPool::tempList_;

ObjectPool& ObjectPool::instance() {
    // Tries the recorded pool, then one already in the scene, and only then builds a holder
    // object. The last two steps need a current engine.
    if (instance_) return *instance_;
    engine::Engine* engine = engine::Engine::Current();
    instance_ = engine->FindObjectOfType<ObjectPool>();
    if (instance_) return *instance_;
    GameObject* holder = engine->CreateGameObject("ObjectPool");
    holder->transform().SetLocalPosition(Vector3::zero());
    holder->transform().SetLocalRotation(Quaternion::identity());
    holder->transform().SetLocalScale(Vector3::one());
    // Awake runs inside AddComponent and records the new pool.
    instance_ = holder->AddComponent<ObjectPool>();
    return *instance_;
}

void ObjectPool::Awake() {
    // Must come before the startup pools are built: CreatePool reaches the pool through
    // instance(), which would otherwise search for one or create a second.
    instance_ = this;
    if (startupPoolMode == StartupPoolMode::Awake) BuildStartupPools();
}

void ObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::Start) BuildStartupPools();
}

void ObjectPool::CreateStartupPools() {
    instance().BuildStartupPools();
}

void ObjectPool::BuildStartupPools() {
    // Awake, Start and CreateStartupPools can all lead here; only the first call builds.
    if (startupPoolsCreated_) return;
    startupPoolsCreated_ = true;
    for (const StartupPool& entry : startupPools)
        if (entry.prefab) CreatePool(*entry.prefab, entry.size);
}

void ObjectPool::CreatePool(const Prefab& prefab, int initialPoolSize) {
    if (!prefab) return;
    ObjectPool& pool = instance();
    auto [it, added] = pool.pooledObjects_.try_emplace(&prefab);
    // An existing queue is left as it is, so a second call never tops it up. A size of 0 or less
    // still registers an empty queue, which is enough for recycled copies to be kept.
    if (!added || initialPoolSize <= 0) return;
    // Copies made in advance start inactive, so none of their callbacks run before they are first handed
    // out. The template itself is a value and is never touched.
    Prefab inactive(prefab.name(), [&prefab](GameObject& root) {
        prefab.Build(root);
        root.SetActive(false);
    });
    Transform& holder = pool.transform();
    auto& idle = it->second;
    while (static_cast<int>(idle.size()) < initialPoolSize) {
        GameObject* copy = pool.gameObject().engine().Instantiate(inactive);
        // Idle copies live under the pool's own transform, where the searches by name look for
        // them.
        copy->transform().SetParent(&holder, true);
        idle.emplace_back(copy);
    }
}

GameObject* ObjectPool::Place(GameObject* go, Transform* parent, const Vector3& position,
                              const Quaternion& rotation) {
    Transform& t = go->transform();
    // The parent comes first because the local values below are relative to it, and activation
    // last so that a reused copy wakes up already in place. The scale becomes one whatever the
    // template or the last use had set.
    t.SetParent(parent, true);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(Vector3::one());
    go->SetActive(true);
    return go;
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, Transform* parent, const Vector3& position,
                              const Quaternion& rotation) {
    ObjectPool& pool = instance();
    engine::Engine& engine = pool.gameObject().engine();
    auto it = pool.pooledObjects_.find(&prefab);
    // No queue for this prefab: the copy is handed out without a record, so IsSpawned is false for
    // it and RecycleAll passes it by.
    if (it == pool.pooledObjects_.end()) return Place(engine.Instantiate(prefab), parent, position, rotation);

    GameObject* copy = nullptr;
    auto& idle = it->second;
    // The copy that has been idle longest goes out first.
    while (!copy && !idle.empty()) {
        copy = idle.front().get();  // a copy destroyed while idle reads as empty and is dropped
        idle.pop_front();
    }
    // An empty queue grows on demand: with 2 idle copies, a third Spawn builds one, and once all
    // three are recycled the queue holds 3.
    if (!copy) copy = engine.Instantiate(prefab);
    Place(copy, parent, position, rotation);
    pool.spawnedObjects_[copy->InstanceId()] = Spawned{copy, &prefab};
    return copy;
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, Transform* parent, const Vector3& position) {
    return Spawn(prefab, parent, position, Quaternion::identity());
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, const Vector3& position, const Quaternion& rotation) {
    return Spawn(prefab, nullptr, position, rotation);
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, Transform* parent) {
    return Spawn(prefab, parent, Vector3::zero(), Quaternion::identity());
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, const Vector3& position) {
    return Spawn(prefab, nullptr, position, Quaternion::identity());
}

GameObject* ObjectPool::Spawn(const Prefab& prefab) {
    return Spawn(prefab, nullptr, Vector3::zero(), Quaternion::identity());
}

// The copy must not be null, and each Spawn allows one Recycle: a second call finds no record and
// takes the destroying path at the end.
void ObjectPool::Recycle(GameObject* copy) {
    ObjectPool& pool = instance();
    Transform& holder = pool.transform();
    auto it = pool.spawnedObjects_.find(copy->InstanceId());
    if (it != pool.spawnedObjects_.end()) {
        // The prefab is read from the record, so the queue has to be looked up before the record
        // is erased.
        auto idle = pool.pooledObjects_.find(it->second.prefab);
        if (idle != pool.pooledObjects_.end()) idle->second.emplace_back(copy);
        pool.spawnedObjects_.erase(it);
        copy->transform().SetParent(&holder, true);
        copy->SetActive(false);
        return;
    }
    // Not recorded as spawned, so there is no queue to return to.
    copy->transform().SetParent(&holder, true);
    pool.gameObject().engine().Destroy(copy);
}

void ObjectPool::RecycleAll(const Prefab& prefab) {
    ObjectPool& pool = instance();
    // Collect first, recycle afterwards: Recycle erases from spawnedObjects_, which would
    // invalidate the iterator of this loop. Records whose copy was destroyed elsewhere are
    // skipped.
    for (auto& [id, entry] : pool.spawnedObjects_)
        if (entry.prefab == &prefab && entry.copy) tempList_.push_back(entry.copy.get());
    // By index: a recycle that (against the rules) starts another RecycleAll cannot leave this loop
    // reading freed storage.
    for (std::size_t i = 0; i < tempList_.size(); ++i) Recycle(tempList_[i]);
    tempList_.clear();
}

void ObjectPool::RecycleAll() {
    ObjectPool& pool = instance();
    for (auto& [id, entry] : pool.spawnedObjects_)
        if (entry.copy) tempList_.push_back(entry.copy.get());
    // By index: a recycle that (against the rules) starts another RecycleAll cannot leave this loop
    // reading freed storage.
    for (std::size_t i = 0; i < tempList_.size(); ++i) Recycle(tempList_[i]);
    tempList_.clear();
}

bool ObjectPool::IsSpawned(const GameObject* object) {
    if (!object) return false;
    return instance().spawnedObjects_.count(object->InstanceId()) > 0;
}

int ObjectPool::CountPooled(const Prefab& prefab) {
    ObjectPool& pool = instance();
    auto it = pool.pooledObjects_.find(&prefab);
    // Gives 0 both for a prefab without a queue and for an empty queue. Copies destroyed while
    // idle count until Spawn drops them.
    return it == pool.pooledObjects_.end() ? 0 : static_cast<int>(it->second.size());
}

int ObjectPool::CountSpawned(const Prefab& prefab) {
    int count = 0;
    // Counts records, so a copy destroyed elsewhere still counts here, while GetSpawned leaves it
    // out.
    for (auto& [id, entry] : instance().spawnedObjects_)
        if (entry.prefab == &prefab) ++count;
    return count;
}

int ObjectPool::CountAllPooled() {
    int count = 0;
    for (auto& [prefab, idle] : instance().pooledObjects_) count += static_cast<int>(idle.size());
    return count;
}

std::vector<GameObject*>& ObjectPool::GetPooled(const Prefab& prefab, std::vector<GameObject*>& list,
                                                bool appendList) {
    // With appendList the caller can gather the copies of several prefabs in one list; the
    // returned reference is that same list.
    if (!appendList) list.clear();
    ObjectPool& pool = instance();
    auto it = pool.pooledObjects_.find(&prefab);
    if (it != pool.pooledObjects_.end())
        for (auto& copy : it->second)
            if (copy) list.push_back(copy.get());
    return list;
}

std::vector<GameObject*> ObjectPool::GetPooled(const Prefab& prefab) {
    std::vector<GameObject*> list;
    GetPooled(prefab, list, false);
    return list;
}

std::vector<GameObject*>& ObjectPool::GetSpawned(const Prefab& prefab, std::vector<GameObject*>& list,
                                                 bool appendList) {
    if (!appendList) list.clear();
    // The records of all prefabs share one map, so the cost grows with everything spawned, not
    // just with this prefab's copies.
    for (auto& [id, entry] : instance().spawnedObjects_)
        if (entry.prefab == &prefab && entry.copy) list.push_back(entry.copy.get());
    return list;
}

std::vector<GameObject*> ObjectPool::GetSpawned(const Prefab& prefab) {
    std::vector<GameObject*> list;
    GetSpawned(prefab, list, false);
    return list;
}

std::vector<GameObject*> ObjectPool::GetPooledByName(const std::string& name) {
    std::vector<GameObject*> found;
    try {
        // Searches the holder's children rather than the queues, matching any part of the name
        // with case respected.
        for (Transform* child : instance().transform().children())
            if (child->gameObject().name().find(name) != std::string::npos)
                found.push_back(&child->gameObject());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GetPooledByName throw exception: ") + e.what() + "  ");
    }
    return found;
}

// Only starts the routine; the copies and queues are still there when this returns.
void ObjectPool::RemovePooledByName(const std::string& name) {
    ObjectPool& pool = instance();
    pool.StartCoroutine(pool.RemovePooledByNameRoutine(name));
}

// The name is taken by value because the routine resumes after the caller's string may be gone.
engine::Routine ObjectPool::RemovePooledByNameRoutine(std::string name) {
    co_await engine::WaitForSeconds{0.05f};
    int realObjects = 0;
    int pools = 0;
    try {
        // Gathered first, since detaching a child changes the list of children being walked.
        std::vector<GameObject*> doomed;
        for (Transform* child : transform().children())
            if (child->gameObject().name().find(name) != std::string::npos)
                doomed.push_back(&child->gameObject());
        realObjects = static_cast<int>(doomed.size());
        for (GameObject* go : doomed) {
            // Detached before it is destroyed, so a search of the holder no longer finds it.
            go->transform().SetParent(nullptr, true);
            gameObject().engine().Destroy(go);
        }
        // Dropping the queue unregisters the prefab: Spawn then hands out unrecorded copies until
        // CreatePool is called for it again. The name is read through the key, which is why the
        // prefab must still exist.
        for (auto it = pooledObjects_.begin(); it != pooledObjects_.end();) {
            if (it->first->name().find(name) != std::string::npos) {
                ++pools;
                it = pooledObjects_.erase(it);
            } else {
                ++it;
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GetPooledByName throw exception: ") + e.what() + "  ");
    }
    engine::Log::Info("--RemovePooledByName '" + name + "' realObj: " + std::to_string(realObjects) +
                      "   poolObj: " + std::to_string(pools));
}

}  // namespace Base
