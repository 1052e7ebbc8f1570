#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {

class CityTraffic;
class Rigidbody;

// One car of the city traffic. While the traffic drives it, it follows its lane on the road graph at its
// cruise speed, keeps its distance to the car ahead and gives way at junctions. The traffic reuses cars
// from a pool, so a reused car is disabled and enabled again like a fresh one.
class TrafficCar : public Component {
  public:
    // A police car (the game turns it into a chaser).
    bool isPolice = false;
    // Cruise speed in km/h.
    float cruiseSpeed = 40;
    // Gap kept to the car ahead, metres.
    float followDistance = 8;

    // True while the traffic drives this car.
    bool isDriving() const { return driving_; }
    // Current speed in km/h.
    float speed() const;
    // The lane the car is on.
    int fromNode() const { return from_; }
    int toNode() const { return to_; }
    // The traffic that owns the car.
    CityTraffic* traffic() const { return traffic_.get(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

  private:
    friend class CityTraffic;
    void PlaceOnLane(CityTraffic& owner, int from, int to, float along);
    void LetGo();
    void PickNextLane();

    Handle<CityTraffic> traffic_;
    Handle<Rigidbody> body_;
    int from_ = -1, to_ = -1;
    bool driving_ = false;
    int templateIndex_ = 0;
    float waitTime_ = 0;
};

}  // namespace engine
