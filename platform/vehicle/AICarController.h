#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"
#include "platform/vehicle/CarInputs.h"

namespace engine {

class CarController;
class Transform;
class GameObject;

// An AI driver for the CarController on its object: follows a list of waypoints or chases a target
// (police). While enabled it owns the car's controls.
class AICarController : public Component {
  public:
    enum class Mode { FollowWaypoints, ChaseTarget };

    Mode mode = Mode::FollowWaypoints;
    // Waypoints in world space; with loop the route starts over.
    std::vector<Vector3> waypoints;
    bool loop = true;
    // Distance at which a waypoint counts as reached.
    float waypointRadius = 6;
    // The chased object.
    Handle<GameObject> target;
    // Speed cap while following waypoints (km/h); the car's own top speed applies when chasing.
    float cruiseSpeed = 60;
    // The chase slows down inside this distance.
    float stopDistance = 3;
    // Index of the next waypoint.
    int currentWaypoint = 0;

    // Sets the chase target and switches to chasing.
    void Chase(Transform* t);
    // The controls for this step (called by the car's controller).
    CarInputs Decide(CarController& car);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector3 lastTargetPos_;
    bool haveLast_ = false;
    float stuckTime_ = 0;
    float reverseTime_ = 0;
};

}  // namespace engine
