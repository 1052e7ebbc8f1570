#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {

class CityTraffic;
class Rigidbody;

// One car of the city traffic. While the traffic drives it, it follows its lane on the road graph at its
// cruise speed, keeps its distance to the car ahead and gives way at junctions. The traffic reuses cars
// from a pool, so a reused car is disabled and enabled again like a fresh one.
//
// A driven car away from the player rests on its lane: no gravity and no contact with the ground meshes,
// its height held and the skid's friction on the road applied here. The car slides on a skid whatever
// happens, so the ground only ever held it up and slowed it, and the city's grounds were most of the
// physics' cost. It still meets every other body and trigger; the first touch of a body that is not
// resting traffic (the player, a chasing police car, a loose prop) makes it whole again at once, as does
// coming within the traffic's fullBodyRadius of the player. It rests again once it is far off and has
// settled on its lane.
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
    // True while the car rests on its lane (see above).
    bool isResting() const { return resting_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

  private:
    friend class CityTraffic;
    void PlaceOnLane(CityTraffic& owner, int from, int to, float along);
    void LetGo();
    void PickNextLane();
    void Rest(bool on);
    void UpdateRest(CityTraffic& owner, Rigidbody& body);
    void Knocked(const Collision& collision);

    Handle<CityTraffic> traffic_;
    Handle<Rigidbody> body_;
    int from_ = -1, to_ = -1;
    bool driving_ = false;
    int templateIndex_ = 0;
    float waitTime_ = 0;
    bool resting_ = false;
    float restHeight_ = 0;  // the height the car settled at on the ground
    int settledSteps_ = 0;
    float settleHeight_ = 0;  // the height the settling began at
};

}  // namespace engine
