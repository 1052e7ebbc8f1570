/*
 * Each late update eases the field of view, heading and position towards the car's by one common
 * share. Until a target is set, the player's vehicle is looked up again every frame. A new target
 * is taken at full share, so the camera jumps to it instead of gliding across the world.
 */
#include "platform/vehicle/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

namespace engine {

void CarCamera::SetTarget(CarController* car) {
    target_ = car;
    if (car) {
        Vector3 f = car->transform().forward();
        heading_ = std::atan2(f.x, f.z);
        Follow(1);
    }
}

void CarCamera::Start() {
    if (!target_)
        if (CarController* car = CarSceneManager::PlayerVehicle()) SetTarget(car);
    fov_ = TPSMinimumFOV;
}

void CarCamera::LateUpdate() {
    if (!target_)
        if (CarController* car = CarSceneManager::PlayerVehicle()) SetTarget(car);
    const float dt = Time::deltaTime();
    // The exponential makes the catch-up independent of frame rate: two half-length frames leave
    // the same remainder as one. At sharpness 6 and 1/60 s the share is about 0.095.
    Follow(1.0f - std::exp(-followSharpness * dt));
}

void CarCamera::Follow(float t) {
    CarController* car = target_.get();
    if (!car) return;
    const float lo = std::min(TPSMinimumFOV, TPSMaximumFOV), hi = std::max(TPSMinimumFOV, TPSMaximumFOV);
    // With the defaults, 75 km/h is half of 150 and asks for 47 degrees.
    const float wanted =
        lo + (hi - lo) * std::clamp(car->speed / std::max(1.0f, TPSFullFOVSpeed), 0.0f, 1.0f);
    fov_ += (wanted - fov_) * t;
    if (Camera* cam = gameObject().GetComponent<Camera>()) cam->SetFieldOfView(fov_);
    // Turn with the car's heading, taking the short way round.
    Vector3 f = car->transform().forward();
    const float carHeading = std::atan2(f.x, f.z);
    // Wrapped to half a turn either way: from 170 to -170 degrees the raw difference of -340
    // becomes +20.
    float d = carHeading - heading_;
    while (d > 3.14159265f) d -= 6.2831853f;
    while (d < -3.14159265f) d += 6.2831853f;
    heading_ += d * t;
    const Vector3 back{std::sin(heading_), 0, std::cos(heading_)};
    const Vector3 focus = car->transform().position();
    const Vector3 wantedPos = focus - back * TPSDistance + Vector3(0, TPSHeight, 0);
    transform().SetPosition(Vector3::Lerp(transform().position(), wantedPos, t));
    transform().LookAt(focus + Vector3(0, 0.8f, 0));
}

}  // namespace engine
