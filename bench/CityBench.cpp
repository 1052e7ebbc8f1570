// The whole city stepped headless: the built city world, the player's car driving a loop round the middle
// blocks, the traffic's 40 cars round it and 5 police cars on loops that cross the player's. Reports
// simulated seconds per wall second of our full frame, and its cost against a bare Bullet world holding the
// same collision objects (ground, buildings, ramps, triggers, car bodies) with the same vehicles, stepped
// directly with the least driving logic. Before and after timing it checks that the cars stand on the ground
// and move; a check that fails ends the program with an error, so a broken scene cannot pass as a fast one.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/CheckedRun.h"
#include "game/data/CarGameData.h"
#include "game/data/CatalogueLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "platform/vehicle/WheelCollider.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityLayout.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kTraffic = 40;
constexpr int kPolice = 5;

bool g_failed = false;

void Fail(benchmark::State& state, const std::string& why) {
    std::fprintf(stderr, "CityBench: %s\n", why.c_str());
    g_failed = true;
    state.SkipWithError(why.c_str());
}

// A loop on the lanes round the rectangle of grid junctions (i0, j0) to (i1, j1), anticlockwise.
std::vector<Vector3> LaneLoop(int i0, int j0, int i1, int j1) {
    const CityLayout layout;
    const int corners[][2] = {{i0, j0}, {i1, j0}, {i1, j1}, {i0, j1}};
    std::vector<Vector3> points;
    for (int k = 0; k < 4; ++k) {
        const auto* a = corners[k];
        const auto* b = corners[(k + 1) % 4];
        // A point on every stretch between junctions, and two either side of each junction.
        const int steps = std::abs(b[0] - a[0]) + std::abs(b[1] - a[1]);
        const int di = (b[0] > a[0]) - (b[0] < a[0]), dj = (b[1] > a[1]) - (b[1] < a[1]);
        for (int s = 0; s < steps; ++s) {
            const int from = CityLayout::Junction(a[0] + di * s, a[1] + dj * s);
            const int to = CityLayout::Junction(a[0] + di * (s + 1), a[1] + dj * (s + 1));
            for (float t : {0.2f, 0.5f, 0.85f}) points.push_back(layout.LaneSpot(from, to, t).position);
        }
    }
    return points;
}

// The player's loop round the four blocks in the middle; the police's round other parts of the grid, so
// their paths cross the player's and each other's.
std::vector<Vector3> PlayerLoop() {
    return LaneLoop(2, 2, 6, 6);
}
std::vector<Vector3> PoliceLoop(int k) {
    const int rects[kPolice][4] = {{1, 1, 4, 4}, {4, 1, 7, 4}, {1, 4, 4, 7}, {4, 4, 7, 7}, {0, 0, 8, 8}};
    return LaneLoop(rects[k][0], rects[k][1], rects[k][2], rects[k][3]);
}

// Our city: the scene as the game builds it, every car through the engine's frame.
struct OurCity {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;
    CityAnchors city;
    CarController* player = nullptr;
    std::vector<CarController*> police;
    std::vector<std::vector<Vector3>>
        loops;  // each driven car's route: the player's first, then the police's

    OurCity() {
        Log::SetStderrEnabled(false);
        engine = std::make_unique<Engine>(clock);
        city = CityBuilder::Build(*engine);
        const CarGameData catalogue = CatalogueLoader::LoadCarGameData();
        const std::vector<Vector3> loop = PlayerLoop();
        player = CarSceneManager::Spawn(CarTemplates::PlayerCar(catalogue.playerCar.at(10)), loop[0],
                                        Quaternion::Euler(0, 90, 0), true, false, true);
        // The player drives the loop by itself (as a scripted player would).
        auto* driver = player->gameObject().AddComponent<AICarController>();
        driver->waypoints = loop;
        driver->cruiseSpeed = 55;
        city.traffic->SetPlayer(&player->transform());
        city.traffic->maxVehicles = kTraffic;
        city.traffic->gameObject().SetActive(true);
        // The police drive their own loops, each starting at its loop's first point.
        for (int k = 0; k < kPolice; ++k) {
            const std::vector<Vector3> route = PoliceLoop(k);
            Vector3 dir = route[1] - route[0];
            CarController* car =
                CarSceneManager::Spawn(CarTemplates::PoliceChaseCar(catalogue.policeCar.at(1)), route[0],
                                       Quaternion::LookRotation(dir.Normalized()), false, false, true);
            auto* ai = car->gameObject().GetComponent<AICarController>();
            ai->mode = AICarController::Mode::FollowWaypoints;
            ai->waypoints = route;
            ai->loop = true;
            ai->cruiseSpeed = 50;
            police.push_back(car);
            loops.push_back(route);
        }
        loops.insert(loops.begin(), loop);
    }
    void Frame() {
        clock->Advance(kStep);
        engine->Step();
    }
    PhysicsWorld& physics() const { return *PhysicsWorld::Find(engine.get()); }
};

// What the checks read: every car's place and speed.
struct Census {
    int traffic = 0, trafficFallen = 0;
    std::map<const TrafficCar*, Vector3> trafficAt;
    int driven = 0, drivenGrounded = 0;
    Vector3 player;
    std::vector<Vector3> police;
};

Census Count(const OurCity& c) {
    Census n;
    for (TrafficCar* car : c.city.traffic->activeVehicles()) {
        ++n.traffic;
        const float y = car->transform().position().y;
        if (y < -0.5f || y > 1.5f) ++n.trafficFallen;
        n.trafficAt[car] = car->transform().position();
    }
    std::vector<CarController*> driven = c.police;
    driven.push_back(c.player);
    for (CarController* car : driven) {
        ++n.driven;
        const float y = car->transform().position().y;
        if (car->isGrounded && y > -0.5f && y < 1.5f) ++n.drivenGrounded;
    }
    n.player = c.player->transform().position();
    for (CarController* p : c.police) n.police.push_back(p->transform().position());
    return n;
}

// Checks that the scene is what the figures claim to measure.
bool CheckGroundedAndMoving(benchmark::State& state, const Census& before, const Census& after,
                            const char* when) {
    const std::string at = std::string(" (") + when + ")";
    if (after.traffic < kTraffic)
        return Fail(state, "only " + std::to_string(after.traffic) + " traffic cars" + at), false;
    if (after.trafficFallen > 0)
        return Fail(state, std::to_string(after.trafficFallen) + " traffic cars off the ground" + at), false;
    if (after.drivenGrounded < after.driven)
        return Fail(state, std::to_string(after.driven - after.drivenGrounded) +
                               " driven cars not on their wheels" + at),
               false;
    // Moving: of the cars on the road all along, most got somewhere (some wait at junctions a while).
    int stayed = 0, moved = 0;
    for (const auto& [car, p] : after.trafficAt)
        if (auto it = before.trafficAt.find(car); it != before.trafficAt.end()) {
            ++stayed;
            moved += Vector3::Distance(it->second, p) > 5;
        }
    if (moved * 4 < stayed * 3)
        return Fail(state, "only " + std::to_string(moved) + " of " + std::to_string(stayed) +
                               " traffic cars moving" + at),
               false;
    if (Vector3::Distance(before.player, after.player) < 20)
        return Fail(state, "the player's car is not moving" + at), false;
    int policeMoving = 0;
    for (std::size_t i = 0; i < after.police.size(); ++i) {
        policeMoving += Vector3::Distance(before.police[i], after.police[i]) > 10;
    }
    if (policeMoving < kPolice)
        return Fail(state, "only " + std::to_string(policeMoving) + " police cars moving" + at), false;
    return true;
}

// The same collision objects in a bare Bullet world: static shapes and triggers as objects, car bodies as
// bodies with their mass, inertia and velocity, the driven cars' ray-cast vehicles rebuilt from their
// wheels. Shapes are shared with our world, which outlives this one.
struct BareCity {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> trafficBodies;
    struct Driven {
        btRigidBody* body = nullptr;
        std::unique_ptr<btDefaultVehicleRaycaster> caster;
        std::unique_ptr<btRaycastVehicle> vehicle;
        std::vector<int> driven;
        std::vector<btVector3> loop;  // the car's route
        std::size_t next = 0;
    };
    std::vector<Driven> cars;

    explicit BareCity(const OurCity& ours) {
        world.setGravity(btVector3(0, -9.81f, 0));
        btDiscreteDynamicsWorld& src = *ours.physics().bullet();
        std::map<const btCollisionObject*, btRigidBody*> copies;
        for (int i = 0; i < src.getNumCollisionObjects(); ++i) {
            const btCollisionObject* o = src.getCollisionObjectArray()[i];
            if (const btRigidBody* rb = btRigidBody::upcast(o); rb && rb->getInvMass() > 0) {
                const float mass = 1.0f / rb->getInvMass();
                btVector3 inertia(0, 0, 0);
                rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
                btRigidBody::btRigidBodyConstructionInfo info(
                    mass, nullptr, const_cast<btCollisionShape*>(rb->getCollisionShape()), inertia);
                auto body = std::make_unique<btRigidBody>(info);
                body->setWorldTransform(rb->getWorldTransform());
                body->setLinearVelocity(rb->getLinearVelocity());
                body->setAngularVelocity(rb->getAngularVelocity());
                body->setFriction(rb->getFriction());
                body->setDamping(rb->getLinearDamping(), rb->getAngularDamping());
                body->setAngularFactor(rb->getAngularFactor());
                body->setActivationState(DISABLE_DEACTIVATION);
                world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
                copies[o] = body.get();
                bodies.push_back(std::move(body));
                continue;
            }
            auto copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
            copy->setWorldTransform(o->getWorldTransform());
            copy->setCollisionFlags(o->getCollisionFlags());
            copy->setFriction(o->getFriction());
            const bool trigger = !o->hasContactResponse();
            // Pairs as ours: statics never meet statics or triggers; triggers meet moving bodies only.
            if (trigger)
                world.addCollisionObject(copy.get(), btBroadphaseProxy::SensorTrigger,
                                         btBroadphaseProxy::DefaultFilter);
            else
                world.addCollisionObject(copy.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(copy));
        }
        for (TrafficCar* car : ours.city.traffic->activeVehicles())
            if (Rigidbody* rb = car->gameObject().GetComponent<Rigidbody>())
                trafficBodies.push_back(copies[rb->bulletBody()]);
        std::vector<CarController*> driven = ours.police;
        driven.insert(driven.begin(), ours.player);
        for (std::size_t k = 0; k < driven.size(); ++k)
            AddVehicle(*driven[k], copies[driven[k]->body()->bulletBody()], ours.loops[k]);
    }
    ~BareCity() {
        for (auto& c : cars) world.removeAction(c.vehicle.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void AddVehicle(CarController& car, btRigidBody* body, const std::vector<Vector3>& loop) {
        Driven d;
        d.body = body;
        d.caster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        btRaycastVehicle::btVehicleTuning tuning;
        d.vehicle = std::make_unique<btRaycastVehicle>(tuning, body, d.caster.get());
        d.vehicle->setCoordinateSystem(0, 1, 2);
        Rigidbody* rb = car.body();
        const Quaternion inv = rb->transform().rotation().Inverse();
        const Vector3 com = rb->worldCenterOfMass();
        int index = 0;
        for (WheelCollider* w : car.wheels()) {
            const Vector3 centre = inv * (w->transform().position() - com);
            btRaycastVehicle::btVehicleTuning t;
            t.m_suspensionStiffness = w->suspensionStiffness;
            const float critical = 2.0f * std::sqrt(w->suspensionStiffness);
            t.m_suspensionCompression = w->dampingCompression * critical;
            t.m_suspensionDamping = w->dampingRelaxation * critical;
            t.m_maxSuspensionTravelCm = w->suspensionDistance * 200;
            t.m_frictionSlip = w->grip;
            t.m_maxSuspensionForce = rb->mass() * 9.81f * 6;
            d.vehicle->addWheel(btVector3(centre.x, centre.y + w->suspensionDistance, centre.z),
                                btVector3(0, -1, 0), btVector3(-1, 0, 0), w->suspensionDistance, w->radius, t,
                                w->canSteer);
            if (w->canPower) d.driven.push_back(index);
            ++index;
        }
        world.addAction(d.vehicle.get());
        for (const Vector3& p : loop) d.loop.emplace_back(p.x, p.y, p.z);
        cars.push_back(std::move(d));
    }
    void Step() {
        // The least driving logic: hold a cruise speed and steer at the next point of the car's loop.
        for (Driven& d : cars) {
            btRaycastVehicle& v = *d.vehicle;
            const float force = v.getCurrentSpeedKmHour() < 55 ? 6000.0f : 0.0f;
            for (int w : d.driven) v.applyEngineForce(force, w);
            const btTransform& t = d.body->getCenterOfMassTransform();
            btVector3 local = t.inverse() * d.loop[d.next];
            local.setY(0);
            if (local.length() < 6) d.next = (d.next + 1) % d.loop.size();
            const float steer = std::clamp(std::atan2(local.x(), local.z()) / 0.6f, -1.0f, 1.0f) * 0.55f;
            for (int w = 0; w < 2; ++w) v.setSteeringValue(steer, w);
        }
        // Traffic held at its cruise speed along its heading.
        for (btRigidBody* b : trafficBodies) {
            const btVector3 fwd = b->getWorldTransform().getBasis().getColumn(2);
            const btVector3 v = b->getLinearVelocity();
            b->setLinearVelocity(btVector3(fwd.x() * 11.7f, v.y(), fwd.z() * 11.7f));
        }
        world.stepSimulation(kStep, 0, kStep);
    }
};

template <class F>
double SecondsPerCall(F&& f, int calls) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / calls;
}

void BM_CityFrame(benchmark::State& state) {
    OurCity ours;
    // Ten seconds for the traffic to fill round the player and everything to settle and get going.
    const Census start = Count(ours);
    for (int i = 0; i < 500; ++i) ours.Frame();
    const Census warm = Count(ours);
    if (!CheckGroundedAndMoving(state, start, warm, "after warm-up")) return;

    for (auto _ : state) ours.Frame();
    // The bare world first, built from where our world stands now and gone before ours steps again: it
    // shares our shapes, which our world may replace as the traffic's cars come and go.
    const int calls = 500;
    double raw = 0;
    {
        BareCity bare(ours);
        if (bare.trafficBodies.size() < static_cast<std::size_t>(kTraffic) || bare.cars.size() != 1 + kPolice)
            return Fail(state, "the bare world lacks cars");
        raw = SecondsPerCall([&] { bare.Step(); }, calls);
    }
    const Census before = Count(ours);
    const double full = SecondsPerCall([&] { ours.Frame(); }, calls);
    const Census after = Count(ours);
    if (!CheckGroundedAndMoving(state, before, after, "while timed")) return;

    state.counters["traffic"] = after.traffic;
    state.counters["police"] = kPolice;
    state.counters["objects"] = ours.physics().bullet()->getNumCollisionObjects();
    state.counters["sim_s_per_wall_s"] = kStep / full;
    state.counters["full_ms"] = full * 1e3;
    state.counters["bare_ms"] = raw * 1e3;
    state.counters["overhead"] = full / raw;
}

}  // namespace

// One run of a fixed length: the city is built once and every figure comes from the same drive.
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond)->Iterations(500);

int main(int argc, char** argv) {
    // The car catalogue comes from the source tree's content unless the environment names another.
    if (const char* env = std::getenv("BIGCITY_CONTENT_DIR"); !env || !*env)
        engine::Resources::SetContentFolder(BIGCITY_CONTENT_DIR);
    return RunCheckedBenchmarks(
        argc, argv, g_failed, "CityBench: the city did not run as measured; the figures above are not valid");
}
