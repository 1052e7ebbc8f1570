#include "platform/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/RoadGraph.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/CityTraffic.h"

namespace engine {

namespace {
// Distance from a junction at which a car asks for right of way, and stops when refused.
constexpr float kJunctionAsk = 14;
constexpr float kJunctionStop = 8;
// A car refused for this long goes anyway: better a nudge than a jam that never clears.
constexpr float kMaxWait = 4;
// A whole car rests again after this many steps on its lane, level and untouched.
constexpr int kSettleSteps = 25;
// How far (metres) and how fast (m/s) up or down a settling car may move.
constexpr float kSettledBand = 0.1f;
constexpr float kSettledClimb = 1.5f;
constexpr float kGravity = 9.81f;
}  // namespace

float TrafficCar::speed() const {
    Rigidbody* rb = body_.get();
    return rb ? rb->velocity().Magnitude() * 3.6f : 0.0f;
}

void TrafficCar::OnEnable() {
    body_ = gameObject().GetComponent<Rigidbody>();
    waitTime_ = 0;
    settledSteps_ = 0;
}

void TrafficCar::OnDisable() {
    // A pooled car comes back whole, whoever takes it next.
    Rest(false);
    // Switched off or destroyed by anyone but the traffic: it leaves the traffic now, so the traffic's list
    // of cars never holds one that is gone.
    if (!driving_) return;
    if (CityTraffic* t = traffic_.get())
        t->StopDriving(this);
    else
        driving_ = false;
}

void TrafficCar::PlaceOnLane(CityTraffic& owner, int from, int to, float along) {
    traffic_ = &owner;
    RoadGraph* g = owner.laneGraph.get();
    from_ = from;
    to_ = to;
    driving_ = true;
    Vector3 a = g->position(from), b = g->position(to);
    Vector3 dir = (b - a).Normalized();
    Vector3 p = owner.LanePoint(from, to, along);
    transform().SetPositionAndRotation(p, Quaternion::LookRotation(dir));
    if (Rigidbody* rb = gameObject().GetComponent<Rigidbody>()) {
        body_ = rb;
        rb->SetAngularFactor({0, 1, 0});  // driven traffic stays upright
        rb->SetVelocity(dir * (cruiseSpeed / 3.6f));
        rb->SetAngularVelocity(Vector3::zero());
    }
}

void TrafficCar::LetGo() {
    Rest(false);
    driving_ = false;
    if (CityTraffic* t = traffic_.get()) t->ReleaseCrossing(this, to_);
    if (Rigidbody* rb = body_.get()) rb->SetAngularFactor({1, 1, 1});
}

void TrafficCar::Rest(bool on) {
    settledSteps_ = 0;
    if (resting_ == on) return;
    resting_ = on;
    restHeight_ = transform().position().y;
    if (Rigidbody* rb = body_.get()) {
        rb->SetUseGravity(!on);
        rb->SetStaticMeshContacts(!on);
    }
}

void TrafficCar::UpdateRest(CityTraffic& owner, Rigidbody& rb) {
    if (owner.NearTargets(transform().position(), owner.fullBodyRadius)) {
        Rest(false);
        return;
    }
    if (resting_) return;
    // Settled: on the ground for a while, its height within a hand's breadth of where the while began
    // (the contacts jitter a car by a centimetre or two; a car in the air is far off within the while).
    const float y = transform().position().y;
    if (settledSteps_ > 0 && std::fabs(y - settleHeight_) < kSettledBand &&
        std::fabs(rb.velocity().y) < kSettledClimb) {
        ++settledSteps_;
    } else {
        settledSteps_ = 1;
        settleHeight_ = y;
    }
    if (settledSteps_ >= kSettleSteps) Rest(true);
}

void TrafficCar::Knocked(const Collision& collision) {
    Rigidbody* other = collision.rigidbody;
    if (!other || other->isKinematic()) return;  // scenery, or a body moved by code
    if (TrafficCar* car = other->gameObject().GetComponent<TrafficCar>(); car && car->resting_) return;
    Rest(false);
}

void TrafficCar::OnCollisionEnter(const Collision& collision) {
    Knocked(collision);
}

void TrafficCar::OnCollisionStay(const Collision& collision) {
    Knocked(collision);
}

void TrafficCar::PickNextLane() {
    CityTraffic* t = traffic_.get();
    RoadGraph* g = t ? t->laneGraph.get() : nullptr;
    if (!g) return;
    const std::vector<int>& next = g->next(to_);
    std::vector<int> choices;
    for (int n : next)
        if (n != from_) choices.push_back(n);
    if (choices.empty()) choices = next;  // a dead end: turn round
    if (choices.empty()) return;
    t->ReleaseCrossing(this, to_);
    int pick = choices[std::min<int>(static_cast<int>(t->Random01() * choices.size()), choices.size() - 1)];
    from_ = to_;
    to_ = pick;
    waitTime_ = 0;
}

void TrafficCar::FixedUpdate() {
    CityTraffic* t = traffic_.get();
    Rigidbody* rb = body_.get();
    if (!driving_ || !t || !rb || !t->laneGraph) return;
    RoadGraph& g = *t->laneGraph;
    const float dt = gameObject().engine().time().fixedDeltaTime;
    UpdateRest(*t, *rb);
    const Vector3 pos = transform().position();
    Vector3 target = t->LanePoint(from_, to_, 1);
    Vector3 flat = target - pos;
    flat.y = 0;
    float toNode = flat.Magnitude();
    if (toNode < 3.0f) {
        PickNextLane();
        target = t->LanePoint(from_, to_, 1);
        flat = target - pos;
        flat.y = 0;
        toNode = flat.Magnitude();
    }
    // Aim a little ahead along the lane rather than at its end, so the car holds the lane's line.
    {
        const Vector3 start = t->LanePoint(from_, to_, 0);
        Vector3 lane = target - start;
        lane.y = 0;
        const float len = lane.Magnitude();
        if (len > 1e-3f) {
            const Vector3 ldir = lane / len;
            float s = Vector3::Dot(pos - start, ldir);
            s = std::clamp(s + 10.0f, 0.0f, len);
            Vector3 aim = start + ldir * s;
            flat = aim - pos;
            flat.y = 0;
        }
    }
    float wanted = cruiseSpeed / 3.6f;

    // Keep the gap to the car ahead.
    float gap = 0;
    if (t->CarAheadThisStep(this, followDistance * 3, &gap))
        wanted *= std::clamp((gap - followDistance) / (followDistance * 2), 0.0f, 1.0f);

    // Give way at junctions.
    if (g.degree(to_) > 2 && toNode < kJunctionAsk) {
        if (!t->RequestCrossing(this, to_)) {
            waitTime_ += dt;
            if (waitTime_ < kMaxWait && toNode < kJunctionStop + 4)
                wanted *= std::clamp((toNode - kJunctionStop) / 4, 0.0f, 1.0f);
        }
    }

    // Steer along the lane: velocity towards the node, yaw turning to face it.
    const Vector3 dir = flat.Normalized();
    Vector3 fwd = transform().forward();
    fwd.y = 0;
    fwd = fwd.Normalized();
    float yawErr = std::atan2(Vector3::Cross(fwd, dir).y, Vector3::Dot(fwd, dir));
    Vector3 v = rb->velocity();
    Vector3 horizontal{v.x, 0, v.z};
    Vector3 goal = fwd * wanted;
    // Ease the velocity towards the goal: quick enough to follow lanes, soft enough to be pushed by a hit.
    Vector3 next = Vector3::Lerp(horizontal, goal, std::min(1.0f, 4.0f * dt));
    float climb = v.y;
    if (resting_) {
        // What the road would do: the skid's friction slows the slide (never reversing it), and the car
        // keeps to the lane's height.
        const float speedNow = next.Magnitude();
        if (speedNow > 1e-4f) {
            const float mu =
                rb->attachedColliders().empty() ? 0.0f : rb->attachedColliders().front()->friction();
            const float slow = std::min(speedNow, mu * t->roadFriction * kGravity * dt);
            next = next * ((speedNow - slow) / speedNow);
        }
        climb = (restHeight_ - pos.y) / dt;
    }
    rb->SetVelocity({next.x, climb, next.z});
    rb->SetAngularVelocity({0, yawErr * 3.0f, 0});
}

}  // namespace engine
