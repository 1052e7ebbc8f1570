#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

// Component-wise products of vectors.
class VectorExtend {
  public:
    // (a.x × b.x, a.y × b.y, a.z × b.z).
    static engine::Vector3 Multi(const engine::Vector3& a, const engine::Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // (a.x × x, a.y × y, a.z × z).
    static engine::Vector3 Multi(const engine::Vector3& a, float x, float y, float z) {
        return {a.x * x, a.y * y, a.z * z};
    }
    // (a.x × b.x, a.y × b.y).
    static engine::Vector2 Multi(const engine::Vector2& a, const engine::Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
};
