// The whole city stepped headless: the built city world, the player's car driving a loop round the middle
// blocks, the traffic's 40 cars round it and 5 police cars chasing it. Reports simulated seconds per wall
// second of our full frame, and its cost against a bare Bullet world holding the same collision objects
// (ground, buildings, ramps, triggers, car bodies) with the same vehicles, stepped directly with the least
// driving logic. Before and after timing it checks that the cars stand on the ground and move; a check
// that fails ends the program with an error, so a broken scene cannot pass as a fast one.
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

#include "game/data/CarGameData.h"
#include "game/data/CatalogueLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/nav/RoadGraph.h"
#include "platform/nav/RoadNetwork.h"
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

// How the benchmark's police find the player: along the roads while it is far (the road graph's route,
// planned again each second), straight at it once close; the AI driver only steers at what it is given.
class RoadChase : public Component {
  public:
    Handle<GameObject> target;
    std::shared_ptr<RoadGraph> roads;

  protected:
    void FixedUpdate() override {
        sinceReplan_ += Time::fixedDeltaTime();
        if (sinceReplan_ < 3) return;
        sinceReplan_ = 0;
        auto* ai = gameObject().GetComponent<AICarController>();
        GameObject* t = target.get();
        if (!ai || !t || !roads) return;
        const Vector3 from = transform().position(), to = t->transform().position();
        if (Vector3::Distance(from, to) < 25) {
            ai->Chase(&t->transform());
            return;
        }
        std::vector<Vector3> route = roads->FindRoute(from, to);
        if (route.size() < 2) return;
        route.erase(route.begin());
        // A first node behind the car would turn it round: head for the next one.
        Vector3 ahead = route[0] - from;
        ahead.y = 0;
        if (route.size() > 1 && (Vector3::Dot(ahead, transform().forward()) < 0 || ahead.Magnitude() < 8))
            route.erase(route.begin());
        ai->mode = AICarController::Mode::FollowWaypoints;
        ai->waypoints = route;
        ai->loop = false;
        ai->currentWaypoint = 0;
    }

  private:
    float sinceReplan_ = 3;
};

// The player's loop: round the four blocks in the middle of the grid, on the lanes.
std::vector<Vector3> PlayerLoop() {
    const CityLayout layout;
    const int corners[][2] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    std::vector<Vector3> points;
    for (int k = 0; k < 4; ++k) {
        const auto* a = corners[k];
        const auto* b = corners[(k + 1) % 4];
        const int from = CityLayout::Junction(a[0], a[1]), to = CityLayout::Junction(b[0], b[1]);
        for (float t : {0.15f, 0.5f, 0.85f}) points.push_back(layout.LaneSpot(from, to, t).position);
    }
    return points;
}

// Our city: the scene as the game builds it, every car through the engine's frame.
struct OurCity {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;
    CityAnchors city;
    CarController* player = nullptr;
    std::vector<CarController*> police;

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
        // The police start on the lanes round the loop's start and chase the player.
        const CityLayout layout;
        const int starts[kPolice][2] = {{1, 2}, {2, 1}, {3, 3}, {1, 4}, {4, 1}};
        for (const auto& s : starts) {
            const auto spot =
                layout.LaneSpot(CityLayout::Junction(s[0], s[1]), CityLayout::Junction(s[0] + 1, s[1]), 0.5f);
            CarController* car =
                CarSceneManager::Spawn(CarTemplates::PoliceChaseCar(catalogue.policeCar.at(1)), spot.position,
                                       Quaternion::Euler(0, spot.yaw, 0), false, false, true);
            auto* ai = car->gameObject().GetComponent<AICarController>();
            ai->Chase(&player->transform());
            ai->cruiseSpeed = 45;
            auto* chase = car->gameObject().AddComponent<RoadChase>();
            chase->target = &player->gameObject();
            chase->roads = city.roads->graph;
            police.push_back(car);
        }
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
        std::vector<btVector3> loop;  // waypoints (the player); empty: chase the player
        std::size_t next = 0;
    };
    std::vector<Driven> cars;
    btRigidBody* playerBody = nullptr;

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
        for (CarController* car : driven)
            AddVehicle(*car, copies[car->body()->bulletBody()], car == ours.player);
        playerBody = cars.front().body;
    }
    ~BareCity() {
        for (auto& c : cars) world.removeAction(c.vehicle.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void AddVehicle(CarController& car, btRigidBody* body, bool isPlayer) {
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
        if (isPlayer)
            for (const Vector3& p : PlayerLoop()) d.loop.emplace_back(p.x, p.y, p.z);
        cars.push_back(std::move(d));
    }
    void Step() {
        // The least driving logic: hold a cruise speed and steer at the next point (the player's loop or
        // the player itself).
        for (Driven& d : cars) {
            btRaycastVehicle& v = *d.vehicle;
            const float force = v.getCurrentSpeedKmHour() < 55 ? 6000.0f : 0.0f;
            for (int w : d.driven) v.applyEngineForce(force, w);
            const btTransform& t = d.body->getCenterOfMassTransform();
            btVector3 target = d.loop.empty() ? playerBody->getCenterOfMassPosition() : d.loop[d.next];
            btVector3 local = t.inverse() * target;
            local.setY(0);
            if (!d.loop.empty() && local.length() < 6) d.next = (d.next + 1) % d.loop.size();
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_failed) {
        std::fprintf(stderr,
                     "CityBench: the city did not run as measured; the figures above are not valid\n");
        return 1;
    }
    return 0;
}
