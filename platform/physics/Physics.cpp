/*
 * Gives game code static access to the current engine's physics world and to the shared layer
 * matrix. Queries look the world up on each call and report no hit when there is none, so they may
 * run before any collider exists. Gravity is also kept here, for worlds created later.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Ray lengths are capped: Bullet needs an end point, and the city is far smaller than this.
constexpr float kLongestRay = 100000.0f;
// Infinity and NaN become 100000; a finite distance passes unchanged, even a negative one, which
// the world answers with no hit.
float Cap(float d) {
    return std::isfinite(d) ? d : kLongestRay;
}
Vector3 gDefaultGravity{0, -9.81f, 0};
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Find(Engine::Current());
    if (!w) return false;
    return w->Raycast(origin, direction, Cap(maxDistance), &hit, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Find(Engine::Current());
    if (!w) return {};
    return w->RaycastAll(origin, direction, Cap(maxDistance), layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    CollisionMatrix::IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return CollisionMatrix::GetIgnoreLayerCollision(a, b);
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Find(Engine::Current());
    return w ? w->gravity() : gDefaultGravity;
}

void Physics::SetGravity(const Vector3& g) {
    // The default is stored as well, so that a world made later starts with this gravity; an
    // existing world takes it at once.
    gDefaultGravity = g;
    if (PhysicsWorld* w = PhysicsWorld::Find(Engine::Current())) w->SetGravity(g);
}

}  // namespace engine
