#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class AICarController;
class CarController;
class GameObject;
class TrafficCar;
}  // namespace engine

class CarAiHp;

// The chaser side of a police-flagged traffic car. As ordinary traffic the car looks civilian and the
// traffic drives it; activated, it shows its police look, stands on its drivable wheels and its AI driver
// chases the player car. The traffic pools its cars, so a reused car is disabled and enabled again: an
// enabled police car joins a running chase after kJoinDelay when a slot is free, and a disabled chaser
// leaves the chase. A wrecked chaser gives its slot up at once.
class PoliceCarAI : public engine::Component {
  public:
    // Game seconds an enabled police car waits before joining a running chase.
    static constexpr float kJoinDelay = 1.5f;

    engine::Handle<engine::CarController> carController;      // disabled while ordinary traffic
    engine::Handle<engine::AICarController> aiCarController;  // the chase driver, enabled while chasing
    engine::Handle<CarAiHp> carAiHp;                          // the car's damage
    engine::Handle<engine::GameObject> wheelDriven;           // the drivable wheel set
    engine::Handle<engine::GameObject> wheelNormal;           // the ordinary look's wheels
    engine::Handle<engine::GameObject> wheelPolice;           // the police look's wheels
    engine::Handle<engine::GameObject> normalModel;           // the ordinary body
    engine::Handle<engine::GameObject> policeModel;           // the police body
    bool policeOn = false;                                    // the car is chasing
    // Re-tags the car's object and the parts that carry its tag ("Police" while chasing, "Traffic" else).
    std::function<void(engine::GameObject& car, const std::string& tag)> setCarTag;

    // Every police car of the loaded city alive, in the order they were made (chasers are no longer in the
    // traffic's list of cars, so the city controller keeps its own); none without a city.
    static std::vector<PoliceCarAI*> All();

    // Turns the car into a chaser when the chase has a free slot.
    void ActivePoliceCar();
    // Stands the chaser down and hands the car back to the traffic.
    void DeactivePoliceCar();
    // Stops the car for good (it is wrecked): both controllers off, and its chase slot is freed.
    void StopPoliceCar();
    // The wait before an enabled police car joins a running chase.
    engine::Routine OffNormalAi();
    // True once the car has been wrecked and not reused since.
    bool wrecked() const;
    // The traffic package's car on the same object.
    engine::TrafficCar* trafficCar() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StandDown(bool handBack);
    void SetLook(bool police);
    engine::Coroutine joinDelay_;
};
