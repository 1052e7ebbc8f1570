#pragma once

#include "framework/base/JumpData3D.h"

// Where a launch has got to.
class JumpDataExtend {
  public:
    // The displacement from the launch point after t seconds: u·t + ½·g·t² per axis.
    static engine::Vector3 GetPositionAtTime(const JumpData3D& jumpData, float t) {
        const engine::Vector3& u = jumpData.initialVelocity;
        const engine::Vector3& g = jumpData.gravity;
        return {(u.x + (u.x + g.x * t)) * t * 0.5f, (u.y + (u.y + g.y * t)) * t * 0.5f,
                (u.z + (u.z + g.z * t)) * t * 0.5f};
    }
};
