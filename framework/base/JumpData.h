#pragma once

// A launch along one axis: its acceleration (negative downwards) and its starting speed.
struct JumpData {
    float gravity = 0;
    float initialVelocity = 0;
    constexpr JumpData() = default;
    constexpr JumpData(float g, float u) : gravity(g), initialVelocity(u) {}
};
