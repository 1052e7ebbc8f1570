#include "platform/vehicle/AICarController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/CarController.h"

namespace engine {

// The car asks its driver every step: the driver tells it when it takes over and when it lets go, so the
// car never has to look for one.
void AICarController::OnEnable() {
    if (auto* car = gameObject().GetComponent<CarController>()) car->driver_ = this;
}

void AICarController::OnDisable() {
    if (auto* car = gameObject().GetComponent<CarController>(); car && car->driver_ == this)
        car->driver_.reset();
}

void AICarController::Chase(Transform* t) {
    target = t ? &t->gameObject() : nullptr;
    mode = Mode::ChaseTarget;
    haveLast_ = false;
}

CarInputs AICarController::Decide(CarController& car) {
    CarInputs in;
    const float dt = Time::fixedDeltaTime();
    Transform& self = car.transform();
    const Vector3 pos = self.position();
    Vector3 aim = pos + self.forward();
    float speedCap = car.maxspeed;
    bool haveAim = false;

    if (mode == Mode::ChaseTarget) {
        if (GameObject* t = target.get()) {
            Vector3 tp = t->transform().position();
            // Aim where the target will be, from its motion since the last step.
            Vector3 tv = haveLast_ ? (tp - lastTargetPos_) / std::max(1e-3f, dt) : Vector3::zero();
            lastTargetPos_ = tp;
            haveLast_ = true;
            const float dist = Vector3::Distance(pos, tp);
            const float lead = std::clamp(dist / 30.0f, 0.0f, 1.5f);
            aim = tp + tv * lead;
            haveAim = true;
            if (dist < stopDistance + 5) speedCap = std::max(10.0f, tv.Magnitude() * 3.6f);
        }
    } else if (!waypoints.empty()) {
        currentWaypoint = std::clamp(currentWaypoint, 0, static_cast<int>(waypoints.size()) - 1);
        Vector3 flat = waypoints[currentWaypoint] - pos;
        flat.y = 0;
        if (flat.Magnitude() < waypointRadius) {
            if (currentWaypoint + 1 < static_cast<int>(waypoints.size()))
                ++currentWaypoint;
            else if (loop)
                currentWaypoint = 0;
        }
        aim = waypoints[currentWaypoint];
        haveAim = true;
        speedCap = std::min(cruiseSpeed, car.maxspeed);
    }
    if (!haveAim) {
        in.brake = 1;
        return in;
    }

    // Steer by the signed angle between the car's heading and the aim point.
    Vector3 local = self.InverseTransformPoint(aim);
    float angle = std::atan2(local.x, local.z) * 180.0f / 3.14159265f;
    in.steer = std::clamp(angle / 30.0f, -1.0f, 1.0f);
    // Slow for sharp turns.
    float turnCap = speedCap * std::clamp(1.0f - std::fabs(angle) / 120.0f, 0.3f, 1.0f);
    if (car.speed < turnCap - 2)
        in.throttle = 1;
    else if (car.speed > turnCap + 8)
        in.brake = 0.6f;
    // Behind us: turn hard.
    if (std::fabs(angle) > 100) in.steer = angle > 0 ? 1.0f : -1.0f;

    // Unstick: pressing on without moving for a while backs off with the wheel turned the other way.
    if (reverseTime_ > 0) {
        reverseTime_ -= dt;
        in.throttle = 0;
        in.brake = 1;
        in.steer = -in.steer;
        return in;
    }
    if (in.throttle > 0.5f && car.speed < 3)
        stuckTime_ += dt;
    else
        stuckTime_ = 0;
    if (stuckTime_ > 2.0f) {
        stuckTime_ = 0;
        reverseTime_ = 1.5f;
    }
    return in;
}

}  // namespace engine
