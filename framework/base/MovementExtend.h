#pragma once

#include <vector>

#include "framework/base/JumpData.h"
#include "framework/base/JumpData3D.h"
#include "platform/engine/Vector3.h"

// Ballistic jumps and Bézier curves. The jump formulas give not-a-number results where a square root or a
// division has no real answer (for instance a peak below the landing point); callers keep to sound inputs.
class MovementExtend {
  public:
    // A jump that peaks h above its start, lands at height p relative to it and lasts t seconds.
    static JumpData CalculateJumpData(float h, float p, float t);
    // A jump from start to end that peaks h above the start under gravity g along the up axis; time
    // receives its length. Defined for g < 0, h ≥ 0 and a landing no higher than the peak.
    static JumpData3D CalculateJumpData(const engine::Vector3& start, const engine::Vector3& end, float h,
                                        float g, float& time);
    // A jump from start to end lasting t seconds, each horizontal axis curving out by offset on its own.
    static JumpData3D CalculateJumpData(const engine::Vector3& start, const engine::Vector3& end,
                                        const engine::Vector3& offset, float t);
    // The Bézier curve through the control points at t (not clamped); 0 without points.
    static float CalculateBezier(float t, const std::vector<float>& p);
    static engine::Vector3 CalculateBezier(float t, const std::vector<engine::Vector3>& p);
    // The velocity along the quadratic Bézier curve p0, p1, p2 at t, clamped to 0..1.
    static engine::Vector3 CalculateQuadraticVelocity(float t, const engine::Vector3& p0,
                                                      const engine::Vector3& p1, const engine::Vector3& p2);
};
