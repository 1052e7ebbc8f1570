#pragma once

#include <vector>

#include "platform/engine/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One touching point of a contact, in world space; the normal points from the other object towards the
// receiver.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0;
};

// A contact as a component receives it: one per touching pair per physics step, seen from the receiver's
// side. Pointers are valid for the duration of the callback.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or nullptr for a static collider
    Vector3 impulse;                 // total impulse applied to the receiver this step, over every point
    Vector3 relativeVelocity;        // receiver's velocity minus the other's, before the step
    std::vector<ContactPoint> contacts;

    // The other collider's object.
    GameObject* gameObject() const;
    // The other collider's transform.
    Transform* transform() const;
    // The other body's mass, or 0 when it has no body.
    float otherMass() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
