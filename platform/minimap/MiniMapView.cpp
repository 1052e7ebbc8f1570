/*
 * Fades the map's opacity towards a goal and tracks the target's position and heading once per
 * LateUpdate; WorldToMap then projects world points using that stored centre and heading.
 */
#include "platform/minimap/MiniMapView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
}

void MiniMapView::FadeIn(float seconds) {
    goal_ = 1;
    if (seconds <= 0) {
        alpha_ = 1;
        rate_ = 0;
    } else {
        // The rate covers the full 0..1 range, so a 0.5 s fade starting at alpha 0.5 ends after
        // 0.25 s.
        rate_ = 1.0f / seconds;
    }
}

void MiniMapView::FadeOut(float seconds) {
    goal_ = 0;
    if (seconds <= 0) {
        alpha_ = 0;
        rate_ = 0;
    } else {
        rate_ = 1.0f / seconds;
    }
}

void MiniMapView::LateUpdate() {
    if (rate_ != 0) {
        const float step = rate_ * Time::unscaledDeltaTime();
        alpha_ = goal_ > alpha_ ? std::min(goal_, alpha_ + step) : std::max(goal_, alpha_ - step);
        // min and max land exactly on the goal, so this equality test is reliable and ends the
        // fade.
        if (alpha_ == goal_) rate_ = 0;
    }
    Follow();
}

void MiniMapView::Follow() {
    GameObject* target = m_Target.get();
    // Without a target the map keeps its last centre and heading.
    if (!target) return;
    center_ = target->transform().position();
    Vector3 f = target->transform().forward();
    // With x first, heading 0 faces +Z and 90 faces +X.
    heading_ = std::atan2(f.x, f.z) * 180.0f / kPi;
}

Vector2 MiniMapView::WorldToMap(const Vector3& world) const {
    float dx = world.x - center_.x, dz = world.z - center_.z;
    if (rotateWithTarget) {
        // At heading 90 and radius 120, a point 60 m towards +X maps to (0, 0.5), straight up.
        const float a = -heading_ * kPi / 180.0f;
        const float c = std::cos(a), s = std::sin(a);
        const float rx = dx * c + dz * s;
        const float rz = -dx * s + dz * c;
        dx = rx;
        dz = rz;
    }
    const float r = std::max(1.0f, viewRadius);
    return {dx / r, dz / r};
}

}  // namespace engine
