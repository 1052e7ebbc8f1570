#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Vector3.h"

namespace engine {

class RoadGraph;
class TrafficCar;
class GameObject;
class Transform;

// The city's traffic: keeps about maxVehicles cars on the lanes around the player, spawning them out of
// sight (between minSpawnDistance and spawnRadius) and taking back the ones that fall beyond
// despawnRadius. Cars come from a pool of copies of the templates. Switching the component's object off
// takes every car away; switching it on brings traffic back.
class CityTraffic : public Component {
  public:
    // Templates of the traffic cars (each with a TrafficCar and a Rigidbody).
    std::vector<Prefab> trafficCars;
    // The lanes; the scene's road network when not set.
    std::shared_ptr<RoadGraph> laneGraph;
    int maxVehicles = 20;
    float minSpawnDistance = 60;
    float spawnRadius = 150;
    float despawnRadius = 200;
    // Distance of a lane from its road's centre line (traffic keeps right).
    float laneOffset = 2;
    // New cars per physics step at most (spreads the cost of a refill).
    int spawnsPerStep = 2;
    // Cars this close to the player (metres) are whole physics bodies; farther ones rest on their lane
    // (see TrafficCar) until something knocks them.
    float fullBodyRadius = 40;
    // Friction of the road under a car's skid; a resting car feels it from the traffic instead.
    float roadFriction = 0.6f;
    // Random source in [0, 1) (deterministic by default).
    std::function<float()> random;

    // The object the traffic is kept around.
    Transform* player() const;
    void SetPlayer(Transform* player);
    // Hands the traffic a new player car: it becomes `player` and the one object traffic is kept around.
    void ChangeNewPlayerCar(Transform* player);

    // Cars on the road now, in the order they were placed.
    const std::vector<TrafficCar*>& activeVehicles() const { return active_; }
    // Cars made so far (active and pooled).
    std::size_t pooledCount() const { return pool_.size(); }
    // The traffic lets go of a car: it stays where it is and is no longer driven or counted as traffic.
    void StopDriving(TrafficCar* car);
    // Takes a car off the road back into the pool.
    void RemoveVehicle(TrafficCar* car);

    // Junction right of way: true when the car may cross the node now.
    bool RequestCrossing(TrafficCar* car, int node);
    void ReleaseCrossing(TrafficCar* car, int node);
    // The nearest car ahead of a car on the road within range (nullptr when none), and its distance.
    TrafficCar* CarAhead(const TrafficCar* car, float range, float* distance) const;
    // The same, from where the cars stood at the first such question of this physics step (cars placed or
    // taken off meanwhile counted): each car asks once a step, and during the step the traffic drives its
    // cars by velocity, so one list serves every car's question.
    TrafficCar* CarAheadThisStep(const TrafficCar* car, float range, float* distance) const;
    float Random01();
    // True when a point lies within this distance of the player (or another object traffic is kept around).
    bool NearTargets(const Vector3& point, float distance) const;
    // A point along the lane from one node to the next, on its side of the road.
    Vector3 LanePoint(int from, int to, float along) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

  private:
    // A car and where it stood.
    struct Placed {
        TrafficCar* car;
        Vector3 position;
    };

    void Despawn();
    void Spawn();
    TrafficCar* TakeFromPool(int templateIndex);
    std::vector<Transform*> Targets() const;
    // The list of active cars changed (placed, taken off, let go).
    void ChangedCars() { ++carsRevision_; }
    const std::vector<Placed>& PlacedThisStep() const;
    TrafficCar* NearestAhead(const TrafficCar* car, float range, float* distance,
                             const std::vector<Placed>& cars) const;

    Handle<GameObject> player_;
    std::vector<Handle<GameObject>> targets_;
    std::vector<TrafficCar*> active_;
    std::uint64_t carsRevision_ = 1;
    // The active cars where they stood at this step's first question for the car ahead, and which step
    // and which list of cars that was.
    mutable std::vector<Placed> placed_;
    mutable double placedAt_ = -1;
    mutable std::uint64_t placedRevision_ = 0;
    std::vector<Handle<TrafficCar>> pool_;
    std::map<int, std::pair<Handle<TrafficCar>, float>> crossings_;  // node -> holder, time held
    std::uint32_t seed_ = 12345;
};

}  // namespace engine
