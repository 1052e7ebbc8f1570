#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Prefab.h"
#include "scenes/cars/CarParts.h"
#include "scenes/cars/TrafficCarParts.h"

struct CarItemData;
struct CarGameData;
struct CarDesign;

namespace engine {
class CarController;
class GameObject;
}  // namespace engine

// The car templates every scene spawns from: the 24 player cars (city and garage), the city traffic's
// civilian and police-flagged cars, the bank chase's police driver and the police car of the wanted cut
// scene. Shapes are flat-coloured boxes and cylinders on the vehicle package's controller.
//
// Adding components at spawn: every template takes a decorator, run at the end of each copy's build with
// the copy's parts, before any callback of the copy runs (Engine::Instantiate holds them back). Add the
// game's components there and wire them from the parts:
//
//     Prefab car = CarTemplates::PlayerCar(record, [](GameObject& go, const CarParts& parts) {
//         auto* c = go.AddComponent<CarComponent>();
//         c->brakeLight = parts.brakeLight;
//     });
//     CarSceneManager::Spawn(car, pos, rot, true, true, true);
//
// The parts are also kept on each copy (CarRig, TrafficCarRig) for code that only gets the object.
class CarTemplates {
  public:
    CarTemplates() = delete;

    // Runs on a player-car copy (or the bank chase's police car) after its build.
    using CarDecorator = std::function<void(engine::GameObject& car, const CarParts& parts)>;
    // Runs on a traffic-car copy after its build.
    using TrafficDecorator = std::function<void(engine::GameObject& car, const TrafficCarParts& parts)>;

    // Number of player cars (car ids 0..kPlayerCars-1).
    static constexpr int kPlayerCars = 24;
    // Tags the templates give their roots.
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kTrafficTag = "Traffic";
    static constexpr const char* kPoliceTag = "Police";
    // Object names of the parts (children of the car's object), for lookups by name.
    static constexpr const char* kSeat = "Seat";
    static constexpr const char* kBrakeLight = "BrakeLight";
    static constexpr const char* kCamWin = "CamWin";
    static constexpr const char* kDirectionArrow = "DirectionArrow";
    // The win camera's animator state.
    static constexpr const char* kCamWinState = "CamWin";

    // A player car from its catalogue record: the look of car record.id, the record's stats at upgrade
    // level 0 (the game applies the upgrades). An id without a design gives an empty template.
    static engine::Prefab PlayerCar(const CarItemData& record, CarDecorator decorate = {});
    // The player car of a catalogue resource name (CarItemData::itemObject, "Cars/Player/Car_10_Tempest");
    // an empty template when no record of the catalogue has that name.
    static engine::Prefab ByResourceName(const CarGameData& catalogue, const std::string& itemObject,
                                         CarDecorator decorate = {});
    // Every player car of the catalogue, indexed by car id.
    static std::vector<engine::Prefab> PlayerCars(const CarGameData& catalogue, CarDecorator decorate = {});

    // The civilian traffic cars (index 0..TrafficCarCount()-1).
    static int TrafficCarCount();
    static engine::Prefab TrafficCar(int index, TrafficDecorator decorate = {});
    // A police-flagged traffic car in one of the two police looks (0 patrol cruiser, 1 pursuit SUV).
    static engine::Prefab PoliceTrafficCar(int look, TrafficDecorator decorate = {});
    // The templates the city traffic draws from: every civilian car, and the two police cars, in a mix
    // that makes about one car in five a police car.
    static std::vector<engine::Prefab> TrafficPool(TrafficDecorator decorate = {});

    // The bank chase's police car: a driven car in the interceptor look with an AI driver set to chase,
    // tagged "Police", with the stats of a police record of the catalogue (CarGameData::policeCar).
    static engine::Prefab PoliceChaseCar(const CarItemData& record, CarDecorator decorate = {});
    // The police car shown in the wanted cut scene: the cruiser's police look only, no physics.
    static engine::Prefab PoliceCutsceneCar();

    // Re-tags a car: its object and the solid pieces that carry its tag (the cabin's shape, a traffic car's
    // skid), so whichever of its colliders a trigger or a contact reports shows the new tag. Detachable
    // parts keep no tag: once off they are debris.
    static void SetCarTag(engine::GameObject& car, const std::string& tag);

    // The catalogue stats at upgrade level 0: top speed 0.5 x speed, torque accel, ESP and TCS
    // handling / 100, nitro refill nitro / 6.
    static void ApplyBaseStats(engine::CarController& car, const CarItemData& record);
    // Applies a design's chassis tuning (brakes, steering, downforce, nitro drain).
    static void ApplyTuning(engine::CarController& car, const CarDesign& design);
};
