#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btRigidBody;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btSequentialImpulseConstraintSolver;
class btDefaultCollisionConfiguration;
struct btOverlapFilterCallback;

namespace engine {

class Engine;
class Component;
class Collider;
class Rigidbody;
class Joint;

// The Bullet world of one engine. It exists while any physics component is enabled, steps once per fixed
// step from the engine's physics hook, writes moved bodies back to their transforms and then turns the
// step's contacts into collision and trigger callbacks (never from inside Bullet itself).
class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
  public:
    static constexpr int kBodyTag = 1;
    static constexpr int kColliderTag = 2;

    // The world of an engine, made on first use.
    static std::shared_ptr<PhysicsWorld> Acquire(Engine& engine);
    // The world of an engine, or nullptr when no physics component is enabled.
    static PhysicsWorld* Find(const Engine* engine);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Engine& engine() const { return *engine_; }
    // Bullet's world, for the platform's wrappers.
    btDiscreteDynamicsWorld* bullet() const { return world_.get(); }

    // Component bookkeeping (called by the components themselves).
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* b);
    void Unregister(Rigidbody* b);
    void Register(Joint* j);
    void Unregister(Joint* j);
    void MarkDirty() { dirty_ = true; }
    void MarkBodyDirty(Rigidbody* b);
    void Readd(Rigidbody* b);
    // The body's pairs are found afresh at the next sync (its pairing rules changed).
    void RefreshPairs(Rigidbody* b);
    void ApplyGravity(Rigidbody* b);

    // Brings Bullet up to date with the components and the transforms moved by code.
    void Sync();
    // One simulation step of dt seconds, then the contact and trigger callbacks.
    void Step(float dt);
    // Steps simulated so far.
    long long stepCount() const { return stepCount_; }

    // The closest hit along a ray, skipping layers outside layerMask, triggers unless asked, and the given
    // body (a car's own chassis).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                 std::uint32_t layerMask, QueryTriggerInteraction triggers,
                 const Rigidbody* ignore = nullptr);
    // Every hit along a ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       std::uint32_t layerMask, QueryTriggerInteraction triggers);

    void SetGravity(const Vector3& g);
    Vector3 gravity() const { return gravity_; }
    // Touching pairs of the latest step (contacts and triggers).
    std::size_t touchingPairCount() const { return pairs_.size; }

    // Work to run right before each simulation step (vehicles push their wheels' forces here).
    EventToken AddPreStep(std::function<void(float)> fn);
    void RemovePreStep(EventToken token);
    // Work to run after the step's bodies were written back, before the contact callbacks.
    EventToken AddPostStep(std::function<void(float)> fn);
    void RemovePostStep(EventToken token);

    // Bullet object to component lookups.
    static Rigidbody* BodyOf(const btCollisionObject* o);
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    // The rigid body a wheel can lean on for a hit object: its own, or a fixed one for static scenery.
    static btRigidBody* SupportBodyOf(const btCollisionObject* o);
    // True when a query with these settings may hit the object.
    static bool QueryAccepts(const btCollisionObject* o, std::uint32_t layerMask, bool hitTriggers,
                             const Rigidbody* ignore);
    // True when two objects may touch (layers, bodies, triggers).
    static bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b);

  private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct PairRecord {
        PairKey key;
        Handle<Collider> colliderA, colliderB;
        Handle<Rigidbody> bodyA, bodyB;
        bool trigger = false;
        Vector3 impulseOnA;
        Vector3 relativeVelocityA;
        std::vector<ContactPoint> pointsOnA;  // normals towards A
    };
    enum class Phase { Enter, Stay, Exit };
    // One step's touching pairs, sorted by key. Records past `size` are spares kept with their point lists'
    // room, so a step of the same pairs as the last allocates nothing.
    struct PairBuffer {
        std::vector<PairRecord> records;
        std::size_t size = 0;
        // A cleared record at the end.
        PairRecord& Add();
        // Sorts by key and merges the records of one pair (a compound body meets in several manifolds).
        void SortAndMerge();
        // The record of a pair, or nullptr.
        const PairRecord* Find(const PairKey& key) const;
    };

    void RebuildCollider(Collider* c, Rigidbody* owner);
    void RebuildBody(Rigidbody* b);
    void DestroyStandalone(Collider* c);
    // Keeps a fixed trigger awake for the next step (it was placed or moved), then lets it rest.
    void WakeTrigger(Collider* c);
    void DetachFromBody(Collider* c);
    void PushTransforms();
    void PullTransforms();
    void UpdateJoints();
    void CollectPairs(PairBuffer& out);
    void Deliver(const PairRecord& rec, Phase phase);
    void DeliverSide(std::vector<Handle<Component>> receivers, Collider* other, bool trigger, Phase phase,
                     const Collision* collision);
    Rigidbody* FindOwnerBody(Collider* c) const;

    Engine* engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    EventToken hook_ = 0;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Rigidbody*> refreshPairs_;
    std::vector<Collider*> wakingTriggers_;
    bool dirty_ = true;
    Vector3 gravity_{0, -9.81f, 0};
    long long stepCount_ = 0;
    PairBuffer pairs_, lastPairs_;  // this step's and the step before's
    std::vector<std::pair<EventToken, std::function<void(float)>>> preStep_, postStep_;
    EventToken nextToken_ = 0;
};

}  // namespace engine
