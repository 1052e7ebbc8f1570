#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"

namespace engine {

class CarController;

// The player's third-person camera: follows behind and above the car and widens its field of view with
// speed, between TPSMinimumFOV (standing) and TPSMaximumFOV (at TPSFullFOVSpeed and above). A Camera on
// the same object gets the field of view.
class CarCamera : public Component {
  public:
    float TPSMinimumFOV = 38;
    float TPSMaximumFOV = 56;
    float TPSDistance = 6.5f;
    float TPSHeight = 2.2f;
    // Speed (km/h) at which the field of view reaches its maximum.
    float TPSFullFOVSpeed = 150;
    // How fast the camera catches up (per second).
    float followSharpness = 6;

    // Field of view in degrees, updated after each frame.
    float fieldOfView() const { return fov_; }
    // The car followed.
    CarController* target() const { return target_.get(); }
    void SetTarget(CarController* car);

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void Follow(float t);
    Handle<CarController> target_;
    float fov_ = 38;
    float heading_ = 0;
};

}  // namespace engine
