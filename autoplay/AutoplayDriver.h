#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"
#include "platform/vehicle/CarInputSource.h"

namespace engine {
class AICarController;
class CarController;
class Engine;
class GameObject;
class Random;
class RoadGraph;
}  // namespace engine

// The scripted player's hands on the wheel: the player car's input source, whose readings come from the
// vehicle package's AI driver. It follows road-graph routes to destinations drawn from the seeded random
// source, or aims at a traffic car when asked to ram. It only reads controls: the car still obeys the
// game's own rules on when the player may drive.
class AutoplayDriver : public engine::CarInputSource {
  public:
    AutoplayDriver(engine::Engine& engine, engine::Random& random);
    ~AutoplayDriver() override;
    // A getaway goes flat out while a police car is close and brakes early and gently with one on its tail;
    // off, it keeps its usual cap and braking (the drive the game benchmark times its chase on).
    bool chaseTactics = true;

    // Drive along the roads from wherever the car is.
    void Cruise();
    // The speed a ram holds at most (km/h).
    static constexpr float kRamSpeed = 60;
    // Aim at the nearest live car tagged as traffic, at up to `speed` km/h (a car of less weight must hit
    // faster for the hit to count as an offence).
    void Ram(float speed = kRamSpeed);
    // Drive to a point: over the roads, or straight along the given points when `lane` is not empty (a
    // course the road graph does not know, such as a ramp); `fast` at the car's top speed (a straight dash).
    // Called again with each new target.
    void Toward(const engine::Vector3& point, std::vector<engine::Vector3> lane = {}, bool fast = false);
    // Stand still with the handbrake on.
    void Hold();
    // Wait at the kerb: a little way on along the street, out of the traffic's lane, then stand still with
    // the handbrake on. The traffic does not see the player's car; one that comes up behind a car standing
    // in its lane runs into it and pushes it along, and wrecks itself on it in the end.
    void PullOver();
    // True once a wait at the kerb has got there (or given up trying) and stands.
    bool AtKerb() const { return mode_ == Mode::PullOver && pullOverUntil_ == 0; }
    // Outrun a chase: on along the roads at speed (flat out while a chaser is near), junction by junction,
    // straight on where the street goes on and away from the nearest chaser where it turns, never back
    // toward one; braking in time for each corner ahead (gently and early with a chaser on the tail), and
    // burning nitro on a straight while a chaser is close. Called again each frame with where the chasers
    // are.
    void Getaway(std::vector<engine::Vector3> chasers);
    // The controls for this frame.
    engine::CarInputs Read() override;

  private:
    void NewRoute(engine::CarController& car);
    engine::CarInputs CruiseInputs(engine::CarController& car);
    engine::CarInputs TowardInputs(engine::CarController& car);
    void PassMissedWaypoint(engine::CarController& car);
    // Off the pedal, braking, when the route turns sharply a little way ahead and the car is too fast.
    engine::CarInputs SlowForCorner(engine::CarController& car, engine::CarInputs in) const;
    engine::GameObject* NearestTraffic(engine::CarController& car) const;
    engine::CarInputs GetawayInputs(engine::CarController& car);
    engine::CarInputs PullOverInputs(engine::CarController& car);
    // The next junction of a getaway after `node` (reached from `from`, -1 for the car's own heading);
    // straight on where the street goes on unless `mayTurn`.
    int NextGetawayNode(int from, int node, const engine::Vector3& heading, bool mayTurn) const;
    // The junction the car is heading for on the street it drives, -1 when it faces no junction.
    int NodeAhead(engine::CarController& car) const;
    // Off the pedal and braking when a corner of the getaway lies within the car's braking distance.
    bool MustBrakeForCorner(engine::CarController& car) const;
    // Metres to the nearest chaser, a very large number when none.
    float NearestChaser(const engine::Vector3& at) const;

    engine::Engine& engine_;
    engine::Random& random_;
    engine::Handle<engine::GameObject> brainObject_;
    engine::Handle<engine::AICarController> brain_;
    std::shared_ptr<engine::RoadGraph> graph_;
    enum class Mode { Cruise, Ram, Toward, Hold, Getaway, PullOver };
    float ramSpeed_ = kRamSpeed;
    Mode mode_ = Mode::Cruise;
    engine::Vector3 toward_;
    std::vector<engine::Vector3> lane_;
    bool routed_ = false;  // the waypoints lead to toward_
    bool fast_ = false;
    engine::Handle<engine::GameObject> ramTarget_;
    double retargetAt_ = 0;
    double rerouteAt_ = 0;
    double watchAt_ = 0;
    engine::Vector3 watchedFrom_;
    // Metres driven forwards since the last look, and where the car was at the last frame.
    float forwardMetres_ = 0;
    engine::Vector3 lastAt_;
    bool haveLastAt_ = false;
    double backOffUntil_ = 0;
    double pushingSince_ = -1;  // when the ram came nose to tail with its target, or -1
    // The getaway: the chasers' positions and the junctions ahead, the first the next one reached; the
    // junction last passed (-1 when none).
    std::vector<engine::Vector3> chasers_;
    std::vector<int> getawayPath_;
    int getawayFrom_ = -1;
    float backOffSteer_ = 0;
    // Pulling over: the street's line and its way (the car's), the offset from it the car makes for (its
    // sign the side), and when the car gives up and stands where it is; -1 until planned.
    engine::Vector3 kerbLine_, kerbAlong_;
    float kerbOffset_ = 0;
    double pullOverUntil_ = -1;
};
