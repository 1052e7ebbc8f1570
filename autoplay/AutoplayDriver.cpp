#include "autoplay/AutoplayDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/app/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/RoadGraph.h"
#include "platform/nav/RoadNetwork.h"
#include "platform/physics/Rigidbody.h"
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
// A ram that ends up pushing its target along (nose to tail, the same speed) hurts it no more: after this
// long that close the car drops back for a moment and rams again.
constexpr float kPushMetres = 7;
constexpr double kPushSeconds = 1;
constexpr double kDropBackSeconds = 0.8;
// A route's junction this close (metres) and this far off the car's heading (the cosine) is missed.
constexpr float kMissedReach = 10;
constexpr float kMissedCos = 0.3f;
// The cruise speed along the roads and a straight course, and the speed of a route to a point (km/h).
constexpr float kCruiseSpeed = 70;
constexpr float kRouteSpeed = 45;
// The speed of a getaway (km/h) with no chaser near: faster pushes the car into the walls when a police car
// rams it from behind. With a chaser within kChasedReach metres the car drives at its top speed instead: the
// police are faster still, and a car held back lets them close in and ram it by the whole difference.
constexpr float kFastSpeed = 110;
constexpr float kChasedReach = 80;
// A getaway plans this many junctions ahead, further than the car needs to brake from the end of its dash;
// a junction within this many metres counts as reached.
constexpr std::size_t kGetawayJunctions = 6;
constexpr float kJunctionReach = 6;
// Braking for a getaway's corner: the deceleration counted on (m/s^2, less than full brakes give), the
// metres kept in hand, and the speeds (km/h) of a square turn and of a gentler one (a ring road's cut
// corner); a turn whose cosine is above kStraightCos needs no slowing.
constexpr float kBrakeDecel = 6;
// With a chaser on the car's tail (within this many metres), which only slows to the car's speed once close
// behind it, the car brakes for a corner gently and from further off (m/s^2, and the pedal), so the chaser
// slows with it rather than running into it.
constexpr float kTailReach = 30;
constexpr float kTailDecel = 3;
constexpr float kTailBrake = 0.4f;
constexpr float kBrakeMargin = 8;
constexpr float kSquareTurnSpeed = 30;
constexpr float kGentleTurnSpeed = 50;
constexpr float kStraightCos = 0.95f;
constexpr float kGentleTurnCos = 0.6f;
// How much a junction's way on is worth for being straight (a turn costs time and a chaser gains on it),
// in metres of distance gained from the nearest chaser; a dead end is never taken while there is another.
constexpr float kStraightWorth = 40;
constexpr float kDeadEndCost = 1000;
// Nitro burns on a straight while a chaser is within this many metres.
constexpr float kNitroReach = 50;
// Pulling over: the car's centre this many metres from the street's line (the kerb is 5 m off it, the
// traffic's lane 2 m), at a walking pace (km/h), giving up after this many seconds; within this many metres
// of that offset it is there.
constexpr float kKerbOffset = 5.0f;
constexpr float kPullOverSpeed = 12;
constexpr double kPullOverSeconds = 8;
constexpr float kKerbTolerance = 0.3f;
// The distance given when there is no chaser (metres).
constexpr float kNoChaser = 1e6f;

engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0;
    return v;
}

// Metres the car needs to slow from `speed` to `corner` (both km/h), with the margin.
float BrakingMetres(float speed, float corner, float decel = kBrakeDecel) {
    const float v = speed / 3.6f, c = corner / 3.6f;
    return v <= c ? 0 : (v * v - c * c) / (2 * decel) + kBrakeMargin;
}

// The speed (km/h) a turn from `in` to `out` is taken at, or a negative number for no slowing.
float TurnSpeed(const engine::Vector3& in, const engine::Vector3& out) {
    const float cos = engine::Vector3::Dot(Flat(in).Normalized(), Flat(out).Normalized());
    if (cos > kStraightCos) return -1;
    return cos > kGentleTurnCos ? kGentleTurnSpeed : kSquareTurnSpeed;
}
// A corner within this many metres whose turn is sharper than 45 degrees is taken at no more than this
// speed (km/h).
constexpr float kCornerReach = 25;
constexpr float kSharpTurnCos = 0.7f;
constexpr float kCornerSpeed = 30;

// A route starts at the road node nearest the car, which can lie behind it, on the street the route then
// takes: the car would turn round to reach it and come back. It goes straight on instead.
void SkipNodeBehind(std::vector<engine::Vector3>& route) {
    if (route.size() < 4) return;  // the car, the nearest node, another node, the destination
    const engine::Vector3 street = Flat(route[2] - route[1]);
    const float length = street.Magnitude();
    if (length < 1e-3f) return;
    const engine::Vector3 along = street / length;
    const engine::Vector3 fromNode = Flat(route[0] - route[1]);
    const float s = engine::Vector3::Dot(fromNode, along);
    const float aside = (fromNode - along * s).Magnitude();
    constexpr float kOnStreet = 8;  // metres off the street's line, within its width
    if (s > 0 && s < length && aside < kOnStreet) route.erase(route.begin() + 1);
}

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

void AutoplayDriver::Ram(float speed) {
    mode_ = Mode::Ram;
    ramSpeed_ = speed;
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

void AutoplayDriver::PullOver() {
    if (mode_ == Mode::PullOver) return;
    mode_ = Mode::PullOver;
    pullOverUntil_ = -1;
}

engine::CarInputs AutoplayDriver::PullOverInputs(engine::CarController& car) {
    engine::CarInputs hold;
    hold.handbrake = 1;
    if (!graph_) graph_ = engine::RoadNetwork::Find();
    const double now = engine_.time().time;
    const engine::Vector3 at = Flat(car.transform().position());
    if (pullOverUntil_ < 0) {
        // Not yet under way (the level's countdown): planned once the car may drive.
        if (!car.canControl || !graph_) return hold;
        // The street the car stands on: the nearest stretch between two junctions.
        float best = std::numeric_limits<float>::max();
        for (int n = 0; n < graph_->nodeCount(); ++n)
            for (int m : graph_->next(n)) {
                const engine::Vector3 a = Flat(graph_->position(n)), street = Flat(graph_->position(m)) - a;
                const float length = street.Magnitude();
                if (length < 1e-3f) continue;
                const engine::Vector3 along = street / length;
                const float s = std::clamp(engine::Vector3::Dot(at - a, along), 0.0f, length);
                const float d = (at - (a + along * s)).Magnitude();
                if (d < best) best = d, kerbLine_ = a, kerbAlong_ = along;
            }
        if (best == std::numeric_limits<float>::max()) return hold;
        if (engine::Vector3::Dot(kerbAlong_, Flat(car.transform().forward())) < 0)
            kerbAlong_ = kerbAlong_ * -1.0f;
        // The kerb on the side the car stands, its right on the line itself.
        const engine::Vector3 right{kerbAlong_.z, 0, -kerbAlong_.x};
        const float side = engine::Vector3::Dot(at - kerbLine_, right);
        kerbOffset_ = side < 0 ? -kKerbOffset : kKerbOffset;
        pullOverUntil_ = now + kPullOverSeconds;
    }
    const engine::Vector3 right{kerbAlong_.z, 0, -kerbAlong_.x};
    const float offset = engine::Vector3::Dot(at - kerbLine_, right);
    if (now >= pullOverUntil_ || std::fabs(offset - kerbOffset_) < kKerbTolerance) {
        pullOverUntil_ = 0;  // there: it stands from now on
        return hold;
    }
    // Toward the kerb a car's length or two on along the street.
    const float s = engine::Vector3::Dot(at - kerbLine_, kerbAlong_);
    engine::AICarController& ai = *brain_;
    ai.mode = engine::AICarController::Mode::FollowWaypoints;
    ai.cruiseSpeed = kPullOverSpeed;
    ai.waypoints = {kerbLine_ + kerbAlong_ * (s + 10) + right * kerbOffset_};
    ai.currentWaypoint = 0;
    return ai.Decide(car);
}

void AutoplayDriver::Getaway(std::vector<engine::Vector3> chasers) {
    chasers_ = std::move(chasers);
    if (mode_ == Mode::Getaway) return;
    Cruise();
    mode_ = Mode::Getaway;
    getawayPath_.clear();
    getawayFrom_ = -1;
}

float AutoplayDriver::NearestChaser(const engine::Vector3& at) const {
    float best = kNoChaser;
    for (const engine::Vector3& chaser : chasers_) best = std::min(best, Flat(chaser - at).Magnitude());
    return best;
}

int AutoplayDriver::NodeAhead(engine::CarController& car) const {
    const engine::Vector3 at = car.transform().position();
    const engine::Vector3 forward = Flat(car.transform().forward()).Normalized();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int n = 0; n < graph_->nodeCount(); ++n) {
        const engine::Vector3 d = Flat(graph_->position(n) - at);
        const float along = engine::Vector3::Dot(d, forward);
        const float lateral = std::fabs(d.x * forward.z - d.z * forward.x);
        // In front, on (or near) the line the car drives.
        if (along < 2 || lateral > 0.5f * along + 8) continue;
        const float score = along + 3 * lateral;
        if (score < bestScore) bestScore = score, best = n;
    }
    return best;
}

int AutoplayDriver::NextGetawayNode(int from, int node, const engine::Vector3& heading, bool mayTurn) const {
    const engine::Vector3 here = graph_->position(node);
    const engine::Vector3 in = from >= 0 ? here - graph_->position(from) : heading;
    const float chaserHere = NearestChaser(here);
    int best = -1, straightOn = -1;
    float bestScore = -std::numeric_limits<float>::max();
    for (int next : graph_->next(node)) {
        if (next == from) continue;
        const engine::Vector3 there = graph_->position(next);
        const float straight = engine::Vector3::Dot(Flat(in).Normalized(), Flat(there - here).Normalized());
        if (straight < -0.5f) continue;  // never back the way the car came, toward its chasers
        if (TurnSpeed(in, there - here) < 0) straightOn = next;
        float score =
            kStraightWorth * straight + std::clamp(NearestChaser(there) - chaserHere, -100.0f, 100.0f);
        if (graph_->next(next).size() < 2) score -= kDeadEndCost;
        if (score > bestScore) bestScore = score, best = next;
    }
    // Too fast to make a turn there: straight on when the street goes on.
    return !mayTurn && straightOn >= 0 ? straightOn : best;
}

bool AutoplayDriver::MustBrakeForCorner(engine::CarController& car) const {
    engine::Vector3 prev = car.transform().position();
    engine::Vector3 in = car.transform().forward();
    const float decel = chaseTactics && NearestChaser(prev) < kTailReach ? kTailDecel : kBrakeDecel;
    float travelled = 0;
    for (std::size_t k = 0; k + 1 < getawayPath_.size(); ++k) {
        const engine::Vector3 node = graph_->position(getawayPath_[k]);
        travelled += Flat(node - prev).Magnitude();
        if (k > 0 || getawayFrom_ >= 0) in = node - (k > 0 ? prev : graph_->position(getawayFrom_));
        const float corner = TurnSpeed(in, graph_->position(getawayPath_[k + 1]) - node);
        if (corner > 0 && travelled < BrakingMetres(car.speed, corner, decel)) return true;
        prev = node;
    }
    return false;
}

engine::CarInputs AutoplayDriver::GetawayInputs(engine::CarController& car) {
    engine::AICarController& ai = *brain_;
    if (!graph_) graph_ = engine::RoadNetwork::Find();
    if (!graph_ || graph_->nodeCount() == 0) return CruiseInputs(car);
    const engine::Vector3 at = car.transform().position();
    // A junction reached, or left behind, is done with.
    while (!getawayPath_.empty()) {
        const engine::Vector3 node = graph_->position(getawayPath_.front());
        const engine::Vector3 to = Flat(node - at);
        const engine::Vector3 leg =
            getawayFrom_ >= 0 ? node - graph_->position(getawayFrom_) : car.transform().forward();
        if (to.Magnitude() > kJunctionReach && engine::Vector3::Dot(to, Flat(leg)) > 0) break;
        getawayFrom_ = getawayPath_.front();
        getawayPath_.erase(getawayPath_.begin());
    }
    if (getawayPath_.empty()) {
        const int ahead = NodeAhead(car);
        if (ahead < 0) return SlowForCorner(car, CruiseInputs(car));
        getawayPath_.push_back(ahead);
        getawayFrom_ = -1;
    }
    // The way on, planned junction by junction; a turn is only planned where the car can still brake for it.
    float metres = Flat(graph_->position(getawayPath_.front()) - at).Magnitude();
    while (getawayPath_.size() < kGetawayJunctions) {
        const int last = getawayPath_.back();
        const int from = getawayPath_.size() >= 2 ? getawayPath_[getawayPath_.size() - 2] : getawayFrom_;
        const bool mayTurn = metres >= BrakingMetres(car.speed, kSquareTurnSpeed);
        const int next = NextGetawayNode(from, last, car.transform().forward(), mayTurn);
        if (next < 0) break;
        metres += Flat(graph_->position(next) - graph_->position(last)).Magnitude();
        getawayPath_.push_back(next);
    }
    ai.mode = engine::AICarController::Mode::FollowWaypoints;
    ai.waypoints.clear();
    for (int node : getawayPath_) ai.waypoints.push_back(graph_->position(node));
    ai.currentWaypoint = 0;
    engine::CarInputs in = ai.Decide(car);
    if (MustBrakeForCorner(car)) {
        in.throttle = 0;
        in.brake = chaseTactics && NearestChaser(at) < kTailReach ? kTailBrake : 1;
    } else if (in.throttle > 0 && std::fabs(in.steer) < 0.3f && NearestChaser(at) < kNitroReach) {
        in.boost = 1;
    }
    return in;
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
    if (mode_ == Mode::PullOver) return PullOverInputs(*car);
    // A car that has hardly moved for a while is stuck (pinned in a corner, against a wall): it backs off
    // for a moment, then takes a new route and a new target.
    const double clockNow = engine_.time().time;
    const engine::Vector3 at = car->transform().position();
    // The way driven forwards since the last look: on its way somewhere, a car pinned nose to nose by a
    // traffic car that does not see it is pushed back down the street, which moves it but takes it
    // nowhere. (A ram backs off on purpose, and a getaway thrown about by the police it outruns drives on;
    // a look that saw a back-off counts only the distance.)
    if (haveLastAt_)
        forwardMetres_ += std::max(
            0.0f, engine::Vector3::Dot(Flat(at - lastAt_), Flat(car->transform().forward()).Normalized()));
    lastAt_ = at;
    haveLastAt_ = true;
    if (clockNow >= watchAt_) {
        const bool pushedBack = mode_ == Mode::Toward && backOffUntil_ < watchAt_ - kWatchSeconds &&
                                forwardMetres_ < kStuckMetres;
        if (watchAt_ > 0 && ((at - watchedFrom_).Magnitude() < kStuckMetres || pushedBack)) {
            backOffUntil_ = clockNow + kBackOffSeconds;
            backOffSteer_ = car->steerInput > 0 ? -1.0f : 1.0f;
            ai.waypoints.clear();
            getawayPath_.clear();
            getawayFrom_ = -1;
            ramTarget_ = {};
            routed_ = false;
        }
        watchedFrom_ = at;
        watchAt_ = clockNow + kWatchSeconds;
        forwardMetres_ = 0;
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
        // Fast, but not so fast that a police car's hit from behind throws the car into a wall; flat out
        // while the police are close.
        const bool chased = chaseTactics && NearestChaser(at) < kChasedReach;
        ai.cruiseSpeed = chased ? car->maxspeed : std::min(car->maxspeed, kFastSpeed);
        return GetawayInputs(*car);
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
        if (distance >= kPushMetres) {
            pushingSince_ = -1;
        } else if (pushingSince_ < 0) {
            pushingSince_ = now;
        } else if (now - pushingSince_ > kPushSeconds) {
            pushingSince_ = -1;
            backOffUntil_ = now + kDropBackSeconds;
            backOffSteer_ = 0;
        }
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
        if (car->speed > ramSpeed_) in.throttle = 0;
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
            SkipNodeBehind(route);
        }
        if (route.size() < 2) route = {car.transform().position(), toward_};
        ai.waypoints = std::move(route);
        ai.currentWaypoint = 1;
        routed_ = true;
    }
    PassMissedWaypoint(car);
    return lane_.empty() ? SlowForCorner(car, ai.Decide(car)) : ai.Decide(car);
}

void AutoplayDriver::PassMissedWaypoint(engine::CarController& car) {
    // A junction the car came close to but cannot turn onto any more (a knock threw it off its line) is
    // taken as passed: the car goes on to the next one rather than circling the missed one.
    engine::AICarController& ai = *brain_;
    const int next = ai.currentWaypoint;
    if (next < 0 || next + 1 >= static_cast<int>(ai.waypoints.size())) return;
    const engine::Vector3 to = Flat(ai.waypoints[next] - car.transform().position());
    const float distance = to.Magnitude();
    if (distance > kMissedReach || distance < 1e-3f) return;
    const engine::Vector3 forward = Flat(car.transform().forward()).Normalized();
    // Only while driving forwards: a car backing up faces away from where it goes.
    const engine::Rigidbody* body = car.gameObject().GetComponent<engine::Rigidbody>();
    if (!body || engine::Vector3::Dot(body->velocity(), forward) <= 0) return;
    if (engine::Vector3::Dot(to / distance, forward) < kMissedCos) ai.currentWaypoint = next + 1;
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
