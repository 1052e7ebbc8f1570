#pragma once

#include "platform/engine/Vector3.h"

// A launch in space: its acceleration and starting velocity per axis.
struct JumpData3D {
    engine::Vector3 gravity;
    engine::Vector3 initialVelocity;
    constexpr JumpData3D() = default;
    constexpr JumpData3D(engine::Vector3 g, engine::Vector3 u) : gravity(g), initialVelocity(u) {}
};
