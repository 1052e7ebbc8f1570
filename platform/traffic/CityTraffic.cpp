/*
 * Keeps a limited number of cars driving on the lane graph around the targets, or around the
 * player when no target is left. Each fixed step first removes cars that are gone or too far away,
 * then places new ones in a ring around a target, taking idle cars from a pool before making more.
 * Cars also ask here who may enter a junction and which car is ahead of them. active_ holds the
 * driving cars as plain pointers, and every change to it is followed by ChangedCars().
 */
#include "platform/traffic/CityTraffic.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/RoadGraph.h"
#include "platform/nav/RoadNetwork.h"
#include "platform/traffic/TrafficCar.h"

namespace engine {

namespace {
// A junction held longer than this is given up, so a car that was knocked away cannot block it.
constexpr float kCrossingHold = 6;
// No car is placed this close to another.
constexpr float kSpawnClearance = 12;
}  // namespace

Transform* CityTraffic::player() const {
    GameObject* go = player_.get();
    return go ? &go->transform() : nullptr;
}

// Leaves targets_ alone, so while a target is still alive the traffic keeps gathering around that
// one and not around the new player.
void CityTraffic::SetPlayer(Transform* p) {
    player_ = p ? &p->gameObject() : nullptr;
}

void CityTraffic::ChangeNewPlayerCar(Transform* p) {
    SetPlayer(p);
    targets_.clear();
    if (p) targets_.emplace_back(&p->gameObject());
}

std::vector<Transform*> CityTraffic::Targets() const {
    std::vector<Transform*> out;
    for (auto& h : targets_)
        if (GameObject* go = h.get()) out.push_back(&go->transform());
    if (out.empty())
        if (Transform* p = player()) out.push_back(p);
    return out;
}

bool CityTraffic::NearTargets(const Vector3& point, float distance) const {
    bool any = false;
    for (auto& h : targets_)
        if (GameObject* go = h.get()) {
            any = true;
            if ((go->transform().position() - point).SqrMagnitude() <= distance * distance) return true;
        }
    if (any) return false;
    const Transform* p = player();
    return p && (p->position() - point).SqrMagnitude() <= distance * distance;
}

// Returns a point on the right-hand side of the road; its height follows the straight line between
// the nodes. From (0,0,0) to (0,0,100) with along 0.25 and laneOffset 2, right is (1,0,0) and the
// result is (2,0,25).
Vector3 CityTraffic::LanePoint(int from, int to, float along) const {
    const Vector3 a = laneGraph->position(from), b = laneGraph->position(to);
    Vector3 dir = b - a;
    dir.y = 0;
    dir = dir.Normalized();
    // Keep to the right of the road's centre line.
    const Vector3 right{dir.z, 0, -dir.x};
    return Vector3::Lerp(a, b, along) + right * laneOffset;
}

// The result stays below 1, so that multiplying it by a count and cutting off the fraction gives a
// valid index. A supplied random is clamped for this. The built-in generator drops its low eight
// bits, which repeat soonest, and the 24 left fit a float exactly.
float CityTraffic::Random01() {
    if (random) return std::clamp(random(), 0.0f, 0.99999f);
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void CityTraffic::OnEnable() {
    if (!laneGraph) laneGraph = RoadNetwork::Find();
}

void CityTraffic::OnDisable() {
    // The traffic goes with its object.
    auto cars = active_;
    // Goes through a copy, because RemoveVehicle erases from active_.
    for (TrafficCar* car : cars)
        if (IsAlive(car)) RemoveVehicle(car);
    active_.clear();
    ChangedCars();
    crossings_.clear();
}

// The car leaves the traffic but its object stays switched on. It no longer counts towards
// maxVehicles, is not despawned, and the pool does not hand it out until something deactivates it.
void CityTraffic::StopDriving(TrafficCar* car) {
    if (!car) return;
    car->LetGo();
    std::erase(active_, car);
    ChangedCars();
}

void CityTraffic::RemoveVehicle(TrafficCar* car) {
    if (!car) return;
    if (car->driving_) car->LetGo();
    std::erase(active_, car);
    ChangedCars();
    if (car->gameObject().activeSelf()) car->gameObject().SetActive(false);
}

bool CityTraffic::RequestCrossing(TrafficCar* car, int node) {
    auto it = crossings_.find(node);
    const float now = static_cast<float>(gameObject().engine().time().fixedTime);
    // Asking again does not renew the holder's time. A junction taken at 10 s is refused to others
    // up to and including 16 s; after that whoever asks first gets it, which may be the old holder
    // with a new time.
    if (it == crossings_.end() || !it->second.first || !it->second.first->isDriving() ||
        now - it->second.second > kCrossingHold) {
        crossings_[node] = {Handle<TrafficCar>(car), now};
        return true;
    }
    return it->second.first.get() == car;
}

void CityTraffic::ReleaseCrossing(TrafficCar* car, int node) {
    auto it = crossings_.find(node);
    // Only the present holder can release, so a late call from a car that lost the junction does
    // not free it under the next one.
    if (it != crossings_.end() && it->second.first.get() == car) crossings_.erase(it);
}

const std::vector<CityTraffic::Placed>& CityTraffic::PlacedThisStep() const {
    const double now = gameObject().engine().time().fixedTime;
    // Positions are read once per fixed step and shared by all callers, so movement later in the
    // same step is not seen. The revision check matters because the list holds plain pointers:
    // without it a car removed during the step would still be in it.
    if (placedAt_ != now || placedRevision_ != carsRevision_) {
        placed_.clear();
        for (TrafficCar* car : active_) placed_.push_back({car, car->transform().position()});
        placedAt_ = now;
        placedRevision_ = carsRevision_;
    }
    return placed_;
}

TrafficCar* CityTraffic::CarAhead(const TrafficCar* car, float range, float* distance) const {
    std::vector<Placed> now;
    now.reserve(active_.size());
    for (TrafficCar* other : active_) now.push_back({other, other->transform().position()});
    return NearestAhead(car, range, distance, now);
}

TrafficCar* CityTraffic::CarAheadThisStep(const TrafficCar* car, float range, float* distance) const {
    return NearestAhead(car, range, distance, PlacedThisStep());
}

TrafficCar* CityTraffic::NearestAhead(const TrafficCar* car, float range, float* distance,
                                      const std::vector<Placed>& cars) const {
    const Vector3 p = car->transform().position();
    Vector3 f = car->transform().forward();
    f.y = 0;
    f = f.Normalized();
    TrafficCar* best = nullptr;
    float bestD = range;
    for (const Placed& other : cars) {
        if (other.car == car) continue;
        Vector3 d = other.position - p;
        d.y = 0;
        // Most cars are far off: a margin-wide test on the square skips them without a root.
        const float reach = bestD * 1.001f;
        if (d.SqrMagnitude() > reach * reach) continue;
        const float dist = d.Magnitude();
        // bestD starts at range, so a car exactly at range does not count. The lower bound keeps
        // the division by dist below away from zero.
        if (dist >= bestD || dist < 1e-3f) continue;
        // Ahead and roughly in our lane (a narrow cone), and going our way: oncoming cars keep their lane.
        if (Vector3::Dot(d / dist, f) < 0.85f) continue;
        // 0.3 admits headings up to about 72 degrees apart, so a car turning off ahead still
        // counts, while an oncoming one gives about -1. The 0.85 cone above reaches about 32
        // degrees to each side.
        if (Vector3::Dot(other.car->transform().forward(), f) < 0.3f) continue;
        bestD = dist;
        best = other.car;
    }
    if (best && distance) *distance = bestD;
    return best;
}

void CityTraffic::FixedUpdate() {
    if (!laneGraph) laneGraph = RoadNetwork::Find();
    // Despawn comes first because Spawn reads the position of every car in active_ without asking
    // whether it is alive. Places freed here can also be filled in the same step.
    Despawn();
    Spawn();
}

void CityTraffic::Despawn() {
    std::vector<Transform*> targets = Targets();
    auto cars = active_;
    for (TrafficCar* car : cars) {
        if (!IsAlive(car) || !car->gameObject().activeInHierarchy()) {
            std::erase(active_, car);
            ChangedCars();
            continue;
        }
        bool near = false;
        for (Transform* t : targets)
            if (Vector3::Distance(t->position(), car->transform().position()) <= despawnRadius) near = true;
        // With no target left, near stays false and all traffic is removed.
        if (!near || targets.empty()) RemoveVehicle(car);
    }
}

void CityTraffic::Spawn() {
    RoadGraph* g = laneGraph.get();
    std::vector<Transform*> targets = Targets();
    if (!g || g->nodeCount() < 2 || targets.empty() || trafficCars.empty()) return;
    int budget = spawnsPerStep;
    int attempts = 0;
    // Every failed draw uses up one of 16 attempts but no budget, so the step ends even when no
    // lane fits.
    while (static_cast<int>(active_.size()) < maxVehicles && budget > 0 && attempts < 16) {
        ++attempts;
        // A random lane whose start is in the ring around a random target.
        Transform* around = targets[std::min<std::size_t>(
            static_cast<std::size_t>(Random01() * targets.size()), targets.size() - 1)];
        const int from = std::min(g->nodeCount() - 1, static_cast<int>(Random01() * g->nodeCount()));
        const std::vector<int>& next = g->next(from);
        if (next.empty()) continue;
        const int to =
            next[std::min<std::size_t>(static_cast<std::size_t>(Random01() * next.size()), next.size() - 1)];
        const float along = 0.2f + 0.6f * Random01();
        const Vector3 at = LanePoint(from, to, along);
        const float d = Vector3::Distance(at, around->position());
        // The outer limit applies to the drawn target alone, the inner one to every target in the
        // loop below. A despawnRadius smaller than spawnRadius would let a car be placed and then
        // removed on the next step.
        if (d < minSpawnDistance || d > spawnRadius) continue;
        bool clear = true;
        for (Transform* t : targets)
            if (Vector3::Distance(at, t->position()) < minSpawnDistance) clear = false;
        for (TrafficCar* c : active_)
            if (Vector3::Distance(c->transform().position(), at) < kSpawnClearance) clear = false;
        if (!clear) continue;
        const int templ =
            std::min<int>(static_cast<int>(Random01() * trafficCars.size()), trafficCars.size() - 1);
        TrafficCar* car = TakeFromPool(templ);
        if (!car) continue;
        car->PlaceOnLane(*this, from, to, along);
        active_.push_back(car);
        ChangedCars();
        --budget;
    }
}

TrafficCar* CityTraffic::TakeFromPool(int templ) {
    // Reuse an idle car of the chosen kind, else any idle car, before making another. A reused car is
    // enabled again, so its components run their enable callbacks as if new.
    TrafficCar* idle = nullptr;
    // pool_ lists every car made here, driving or not; an inactive object marks an idle one. The
    // search stops at the first match of kind and otherwise falls back on the first idle car,
    // which keeps its own templateIndex_.
    for (auto& h : pool_) {
        TrafficCar* car = h.get();
        if (!car || car->gameObject().activeSelf()) continue;
        if (car->templateIndex_ == templ) {
            idle = car;
            break;
        }
        if (!idle) idle = car;
    }
    if (idle) {
        idle->gameObject().SetActive(true);
        return idle;
    }
    // The new car starts far below the origin and stays there until PlaceOnLane moves it.
    GameObject* go =
        gameObject().engine().Instantiate(trafficCars[templ], Vector3(0, -1000, 0), Quaternion::identity());
    TrafficCar* car = go ? go->GetComponent<TrafficCar>() : nullptr;
    if (!car) {
        if (go) gameObject().engine().Destroy(go);
        return nullptr;
    }
    car->templateIndex_ = templ;
    pool_.emplace_back(car);
    return car;
}

}  // namespace engine
