#include "autoplay/AutoplayDriver.h"

#include <algorithm>
#include <limits>

#include "platform/app/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/RoadGraph.h"
#include "platform/nav/RoadNetwork.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

namespace {

// Seconds the ram keeps one target, and how near a traffic car must be to be rammed (metres).
constexpr double kSecondsPerTarget = 4;
constexpr float kRamReach = 80;
// Within this distance (metres) the ram goes straight at its target; further off it takes the roads.
constexpr float kDirectReach = 15;
// Seconds between two routes to a moving target.
constexpr double kSecondsPerRoute = 1;
// Seconds between two looks at how far the car has come, the distance (metres) under which it counts as
// stuck, and how long it then backs off.
constexpr double kWatchSeconds = 4;
constexpr float kStuckMetres = 4;
constexpr double kBackOffSeconds = 2;
// The speed the ram holds at most, the cruise speed along the roads and a straight course, and the speed of
// a route to a point (km/h).
constexpr float kRamSpeed = 60;
constexpr float kCruiseSpeed = 70;
constexpr float kRouteSpeed = 45;
// The speed of a getaway: as fast as the car goes, up to what the streets' corners allow (km/h).
constexpr float kFastSpeed = 110;
// A corner within this many metres whose turn is sharper than 45 degrees is taken at no more than this
// speed (km/h).
constexpr float kCornerReach = 25;
constexpr float kSharpTurnCos = 0.7f;
constexpr float kCornerSpeed = 30;

}  // namespace

AutoplayDriver::AutoplayDriver(engine::Engine& engine, engine::Random& random)
    : engine_(engine), random_(random) {}

AutoplayDriver::~AutoplayDriver() {
    if (engine::GameObject* go = brainObject_.get()) engine_.Destroy(go);
}

void AutoplayDriver::Cruise() {
    mode_ = Mode::Cruise;
    if (auto* ai = brain_.get()) {
        ai->mode = engine::AICarController::Mode::FollowWaypoints;
        ai->waypoints.clear();
    }
}

void AutoplayDriver::Ram() {
    mode_ = Mode::Ram;
}

void AutoplayDriver::Toward(const engine::Vector3& point, std::vector<engine::Vector3> lane, bool fast) {
    // A target that stays where it was keeps its route; a new one is routed on the next reading.
    if (mode_ == Mode::Toward && (point - toward_).Magnitude() < 1 && lane == lane_ && fast == fast_) return;
    mode_ = Mode::Toward;
    fast_ = fast;
    toward_ = point;
    lane_ = std::move(lane);
    routed_ = false;
}

void AutoplayDriver::Hold() {
    mode_ = Mode::Hold;
}

void AutoplayDriver::Getaway() {
    if (mode_ == Mode::Getaway) return;
    Cruise();
    mode_ = Mode::Getaway;
}

engine::GameObject* AutoplayDriver::NearestTraffic(engine::CarController& car) const {
    auto* traffic = engine_.FindObjectOfType<engine::CityTraffic>();
    if (!traffic) return nullptr;
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const engine::Vector3 at = car.transform().position();
    for (engine::TrafficCar* other : traffic->activeVehicles()) {
        if (!other || !other->gameObject().activeInHierarchy()) continue;
        const float d = (other->transform().position() - at).Magnitude();
        if (d < bestDistance) bestDistance = d, best = &other->gameObject();
    }
    return best;
}

void AutoplayDriver::NewRoute(engine::CarController& car) {
    auto* ai = brain_.get();
    if (!graph_ || graph_->nodeCount() == 0) return;
    // A destination some way off, so the route runs through a few junctions.
    const engine::Vector3 at = car.transform().position();
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int node = random_.Range(0, graph_->nodeCount());
        if ((graph_->position(node) - at).Magnitude() < 80 && attempt < 7) continue;
        std::vector<engine::Vector3> route = graph_->FindRoute(at, graph_->position(node));
        if (route.size() < 2) continue;
        ai->waypoints = std::move(route);
        ai->currentWaypoint = 1;
        return;
    }
}

engine::CarInputs AutoplayDriver::Read() {
    engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
    if (!car) return {};
    if (!brain_) {
        // The driver's brain lives on an object of its own, so the car keeps reading the player's input
        // source (and the game's rules on when it may be driven) rather than being taken over by an AI.
        engine::GameObject* go = engine_.CreateGameObject("AutoplayDriver");
        engine_.DontDestroyOnLoad(go);
        brainObject_ = engine::Handle<engine::GameObject>(go);
        brain_ = engine::Handle<engine::AICarController>(go->AddComponent<engine::AICarController>());
        brain_->loop = false;
        brain_->cruiseSpeed = kCruiseSpeed;
    }
    engine::AICarController& ai = *brain_;
    // Over the roads to a point the car must turn at the right junctions, and a turn taken fast runs it
    // into the kerb; a straight course (gates, a ramp) is driven at the cruise speed.
    ai.cruiseSpeed = mode_ == Mode::Toward && lane_.empty() ? kRouteSpeed : kCruiseSpeed;
    if (mode_ == Mode::Hold) {
        engine::CarInputs hold;
        hold.handbrake = 1;
        return hold;
    }
    // A car that has hardly moved for a while is stuck (pinned in a corner, against a wall): it backs off
    // for a moment, then takes a new route and a new target.
    const double clockNow = engine_.time().time;
    const engine::Vector3 at = car->transform().position();
    if (clockNow >= watchAt_) {
        if (watchAt_ > 0 && (at - watchedFrom_).Magnitude() < kStuckMetres) {
            backOffUntil_ = clockNow + kBackOffSeconds;
            backOffSteer_ = car->steerInput > 0 ? -1.0f : 1.0f;
            ai.waypoints.clear();
            ramTarget_ = {};
            routed_ = false;
        }
        watchedFrom_ = at;
        watchAt_ = clockNow + kWatchSeconds;
    }
    if (clockNow < backOffUntil_) {
        engine::CarInputs back;
        back.brake = 1;  // held at a standstill it reverses
        back.steer = backOffSteer_;
        return back;
    }
    if (mode_ == Mode::Toward) {
        if (fast_) ai.cruiseSpeed = car->maxspeed;  // a dash down a straight street
        return TowardInputs(*car);
    }
    if (mode_ == Mode::Getaway) {
        // As fast as the car goes and the streets' corners allow.
        ai.cruiseSpeed = std::min(car->maxspeed, kFastSpeed);
        return SlowForCorner(*car, CruiseInputs(*car));
    }
    if (mode_ == Mode::Ram) {
        // One target for a few seconds (a new nearest car every step would have the wheel swing between
        // them), then the nearest again; a car too far off is left for the roads to bring closer.
        const double now = engine_.time().time;
        engine::GameObject* target = ramTarget_.get();
        if (!target || !target->activeInHierarchy() || now >= retargetAt_) {
            target = NearestTraffic(*car);
            ramTarget_ = engine::Handle<engine::GameObject>(target);
            retargetAt_ = now + kSecondsPerTarget;
        }
        const float distance =
            target ? (target->transform().position() - car->transform().position()).Magnitude() : 1e9f;
        if (!graph_) graph_ = engine::RoadNetwork::Find();
        engine::CarInputs in;
        if (distance < kDirectReach) {
            // Close enough to go straight at it.
            ai.stopDistance = -kRamReach;  // no slowing down near it: a hit must hurt to count
            ai.Chase(&target->transform());
            in = ai.Decide(*car);
        } else if (distance < kRamReach && graph_) {
            // Further off, along the roads to it (straight at it would meet the buildings first); the
            // route follows the target as it drives.
            if (now >= rerouteAt_) {
                std::vector<engine::Vector3> route =
                    graph_->FindRoute(car->transform().position(), target->transform().position());
                if (route.size() >= 2) {
                    ai.waypoints = std::move(route);
                    ai.currentWaypoint = 1;
                }
                rerouteAt_ = now + kSecondsPerRoute;
            }
            ai.mode = engine::AICarController::Mode::FollowWaypoints;
            in = ai.Decide(*car);
        } else {
            return CruiseInputs(*car);
        }
        // Off the pedal above ramming speed: a traffic car counts whatever the speed, and a wall met on the
        // way hurts the car less.
        if (car->speed > kRamSpeed) in.throttle = 0;
        return in;
    }
    return CruiseInputs(*car);
}

engine::CarInputs AutoplayDriver::CruiseInputs(engine::CarController& car) {
    engine::AICarController& ai = *brain_;
    ai.mode = engine::AICarController::Mode::FollowWaypoints;
    if (!graph_) graph_ = engine::RoadNetwork::Find();
    const bool arrived =
        !ai.waypoints.empty() && ai.currentWaypoint + 1 >= static_cast<int>(ai.waypoints.size()) &&
        (ai.waypoints.back() - car.transform().position()).Magnitude() < 2 * ai.waypointRadius;
    if (ai.waypoints.empty() || arrived) NewRoute(car);
    if (ai.waypoints.empty()) return {};
    return ai.Decide(car);
}

engine::CarInputs AutoplayDriver::TowardInputs(engine::CarController& car) {
    engine::AICarController& ai = *brain_;
    ai.mode = engine::AICarController::Mode::FollowWaypoints;
    if (!graph_) graph_ = engine::RoadNetwork::Find();
    if (!routed_) {
        std::vector<engine::Vector3> route;
        if (!lane_.empty()) {
            route = lane_;
            route.insert(route.begin(), car.transform().position());
        } else if (graph_) {
            route = graph_->FindRoute(car.transform().position(), toward_);
        }
        if (route.size() < 2) route = {car.transform().position(), toward_};
        ai.waypoints = std::move(route);
        ai.currentWaypoint = 1;
        routed_ = true;
    }
    return lane_.empty() ? SlowForCorner(car, ai.Decide(car)) : ai.Decide(car);
}

engine::CarInputs AutoplayDriver::SlowForCorner(engine::CarController& car, engine::CarInputs in) const {
    const engine::AICarController* ai = brain_.get();
    if (!ai) return in;
    const int next = ai->currentWaypoint;
    if (next < 0 || next + 1 >= static_cast<int>(ai->waypoints.size())) return in;
    engine::Vector3 to = ai->waypoints[next] - car.transform().position();
    engine::Vector3 after = ai->waypoints[next + 1] - ai->waypoints[next];
    to.y = after.y = 0;
    if (to.Magnitude() > kCornerReach || to.Magnitude() < 1e-3f || after.Magnitude() < 1e-3f) return in;
    const float turn = engine::Vector3::Dot(to.Normalized(), after.Normalized());  // cos of the turn
    if (turn < kSharpTurnCos && car.speed > kCornerSpeed) {
        in.throttle = 0;
        in.brake = 0.6f;
    }
    return in;
}
