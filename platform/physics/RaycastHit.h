#pragma once

#include "platform/engine/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// What a ray cast hit. The pointers are valid for the frame of the query.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

}  // namespace engine
