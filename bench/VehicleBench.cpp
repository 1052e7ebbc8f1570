// City-like scene (a road surface of triangles and a grid of static building boxes) with AI cars driving
// loops round the blocks, and with city traffic on the street grid. Measures our full step (engine frame:
// AI drivers, car controllers or the traffic logic, physics world with contact reporting) against a bare
// Bullet world of the same bodies stepped directly, in the same run, and reports the ratio.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/RoadGraph.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

namespace {

using namespace engine;

constexpr float kBlock = 40;    // street grid spacing
constexpr int kBlocks = 12;     // blocks per side
constexpr float kGround = 600;  // half size of the road surface
constexpr float kStep = 0.02f;

struct WheelSpot {
    float x, z;
    bool front;
};
constexpr WheelSpot kWheels[] = {
    {-0.8f, 1.35f, true}, {0.8f, 1.35f, true}, {-0.8f, -1.35f, false}, {0.8f, -1.35f, false}};

Vector3 CarStart(int i) {
    // Cars start on the streets between the blocks, spread over the grid.
    const int street = i % kBlocks;
    const int slot = i / kBlocks;
    return {street * kBlock - kBlocks * kBlock / 2 + kBlock / 2, 0.1f, slot * 12.0f - 200};
}

Vector3 BuildingAt(int bx, int bz) {
    return {bx * kBlock - kBlocks * kBlock / 2, 6, bz * kBlock - kBlocks * kBlock / 2};
}

// Our scene: engine, components, full frame.
struct OurScene {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;

    explicit OurScene(int cars) {
        Log::SetStderrEnabled(false);
        engine = std::make_unique<Engine>(clock);
        auto* ground = engine->CreateGameObject("Ground");
        ground->AddComponent<MeshCollider>()->SetMesh(
            {{-kGround, 0, -kGround}, {kGround, 0, -kGround}, {kGround, 0, kGround}, {-kGround, 0, kGround}},
            {0, 2, 1, 0, 3, 2});
        for (int bx = 0; bx < kBlocks; ++bx)
            for (int bz = 0; bz < kBlocks; ++bz) {
                auto* b = engine->CreateGameObject("Building");
                b->transform().SetPosition(BuildingAt(bx, bz));
                b->AddComponent<BoxCollider>()->SetSize({kBlock - 14, 12, kBlock - 14});
            }
        for (int i = 0; i < cars; ++i) {
            auto* car = engine->CreateGameObject("Car");
            const Vector3 at = CarStart(i);
            car->transform().SetPosition(at);
            auto* rb = car->AddComponent<Rigidbody>();
            rb->SetMass(1500);
            rb->SetCenterOfMass({0, 0.55f, 0});
            auto* box = car->AddComponent<BoxCollider>();
            box->SetCenter({0, 0.9f, 0});
            box->SetSize({1.8f, 0.8f, 4.2f});
            for (const WheelSpot& w : kWheels) {
                auto* go = engine->CreateGameObject("Wheel", &car->transform());
                go->transform().SetLocalPosition({w.x, 0.34f, w.z});
                auto* wc = go->AddComponent<WheelCollider>();
                wc->canSteer = w.front;
                wc->canPower = !w.front;
                wc->canHandbrake = !w.front;
            }
            car->AddComponent<CarController>()->canControl = false;
            auto* ai = car->AddComponent<AICarController>();
            ai->cruiseSpeed = 50;
            // A loop round one block.
            const float x = at.x, z = at.z;
            ai->waypoints = {
                {x, 0, z + 30}, {x + kBlock, 0, z + 30}, {x + kBlock, 0, z - 10}, {x, 0, z - 10}};
        }
        for (int i = 0; i < 100; ++i) Frame();  // settle and get going
    }
    void Frame() {
        clock->Advance(kStep);
        engine->Step();
    }
};

// The same bodies in a bare Bullet world, vehicles with Bullet's own ray caster and fixed commands.
struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btTriangleMesh mesh;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultVehicleRaycaster>> casters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

    explicit BareScene(int cars) {
        world.setGravity(btVector3(0, -9.81f, 0));
        mesh.addTriangle({-kGround, 0, -kGround}, {kGround, 0, kGround}, {kGround, 0, -kGround});
        mesh.addTriangle({-kGround, 0, -kGround}, {-kGround, 0, kGround}, {kGround, 0, kGround});
        AddStatic(std::make_unique<btBvhTriangleMeshShape>(&mesh, true), btVector3(0, 0, 0));
        for (int bx = 0; bx < kBlocks; ++bx)
            for (int bz = 0; bz < kBlocks; ++bz) {
                Vector3 p = BuildingAt(bx, bz);
                AddStatic(std::make_unique<btBoxShape>(btVector3((kBlock - 14) / 2, 6, (kBlock - 14) / 2)),
                          btVector3(p.x, p.y, p.z));
            }
        for (int i = 0; i < cars; ++i) {
            auto compound = std::make_unique<btCompoundShape>(false);
            auto box = std::make_unique<btBoxShape>(btVector3(0.9f, 0.4f, 2.1f));
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.35f, 0)),
                                    box.get());
            btVector3 inertia;
            compound->calculateLocalInertia(1500, inertia);
            Vector3 at = CarStart(i);
            btRigidBody::btRigidBodyConstructionInfo info(1500, nullptr, compound.get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y + 0.55f, at.z)));
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            auto caster = std::make_unique<btDefaultVehicleRaycaster>(&world);
            btRaycastVehicle::btVehicleTuning tuning;
            auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), caster.get());
            vehicle->setCoordinateSystem(0, 1, 2);
            for (const WheelSpot& w : kWheels) {
                tuning.m_suspensionStiffness = 35;
                tuning.m_suspensionCompression = 0.35f * 2 * std::sqrt(35.0f);
                tuning.m_suspensionDamping = 0.45f * 2 * std::sqrt(35.0f);
                tuning.m_frictionSlip = 1.6f;
                tuning.m_maxSuspensionTravelCm = 40;
                tuning.m_maxSuspensionForce = 1500 * 9.81f * 6;
                vehicle->addWheel(btVector3(w.x, -0.01f, w.z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f,
                                  0.34f, tuning, w.front);
            }
            world.addAction(vehicle.get());
            loops.push_back({btVector3(at.x, 0, at.z + 30), btVector3(at.x + kBlock, 0, at.z + 30),
                             btVector3(at.x + kBlock, 0, at.z - 10), btVector3(at.x, 0, at.z - 10)});
            next.push_back(0);
            shapes.push_back(std::move(compound));
            shapes.push_back(std::move(box));
            bodies.push_back(std::move(body));
            casters.push_back(std::move(caster));
            vehicles.push_back(std::move(vehicle));
        }
        for (int i = 0; i < 100; ++i) Step();
    }
    ~BareScene() {
        for (auto& v : vehicles) world.removeAction(v.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
    void AddStatic(std::unique_ptr<btCollisionShape> shape, const btVector3& at) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape.get());
        obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // Statics in the static group, so they are never paired with each other (as our world does).
        world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(obj));
        shapes.push_back(std::move(shape));
    }
    void Step() {
        // The least driving logic a bare world needs for the same drive: hold the cruise speed and steer
        // round the same block loop.
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            btRaycastVehicle& v = *vehicles[i];
            const float force = v.getCurrentSpeedKmHour() < 50 ? 3000.0f : 0.0f;
            v.applyEngineForce(force, 2);
            v.applyEngineForce(force, 3);
            const btTransform& t = bodies[i]->getCenterOfMassTransform();
            btVector3 target = loops[i][next[i]];
            btVector3 local = t.inverse() * target;
            local.setY(0);
            if (local.length() < 6) next[i] = (next[i] + 1) % 4;
            const float angle = std::atan2(local.x(), local.z());
            const float steer = std::clamp(angle / 0.52f, -1.0f, 1.0f) * 0.6f;
            v.setSteeringValue(steer, 0);
            v.setSteeringValue(steer, 1);
        }
        world.stepSimulation(kStep, 0, kStep);
    }
    std::vector<std::array<btVector3, 4>> loops;
    std::vector<int> next;
};

template <class F>
double SecondsPerCall(F&& f, int calls) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / calls;
}

// Both worlds in one run: the benchmark times our frame; the counters give both per-step times (measured
// back to back over the same number of steps) and their ratio.
void BM_CityStep(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    OurScene ours(cars);
    BareScene bare(cars);
    for (auto _ : state) ours.Frame();
    const int calls = 300;
    const double full = SecondsPerCall([&] { ours.Frame(); }, calls);
    const double raw = SecondsPerCall([&] { bare.Step(); }, calls);
    state.counters["full_ms"] = full * 1e3;
    state.counters["bare_ms"] = raw * 1e3;
    state.counters["ratio"] = full / raw;
    // Contact manifolds at the end, to see that both worlds carry the same load.
    state.counters["our_manifolds"] =
        PhysicsWorld::Find(ours.engine.get())->bullet()->getDispatcher()->getNumManifolds();
    state.counters["bare_manifolds"] = bare.dispatcher.getNumManifolds();
}

// City traffic: cars driven along the lane grid by the traffic logic (lane following, gaps, junctions,
// spawning and removal round the player) against the same boxes in a bare world, each simply held at
// cruise speed along its heading.
struct OurTraffic {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;
    CityTraffic* traffic = nullptr;

    explicit OurTraffic(int cars) {
        Log::SetStderrEnabled(false);
        engine = std::make_unique<Engine>(clock);
        auto* ground = engine->CreateGameObject("Ground");
        ground->AddComponent<MeshCollider>()->SetMesh(
            {{-kGround, 0, -kGround}, {kGround, 0, -kGround}, {kGround, 0, kGround}, {-kGround, 0, kGround}},
            {0, 2, 1, 0, 3, 2});
        for (int bx = 0; bx < kBlocks; ++bx)
            for (int bz = 0; bz < kBlocks; ++bz) {
                auto* b = engine->CreateGameObject("Building");
                b->transform().SetPosition(BuildingAt(bx, bz));
                b->AddComponent<BoxCollider>()->SetSize({kBlock - 14, 12, kBlock - 14});
            }
        // Streets run half a block off the buildings' centres.
        auto graph = std::make_shared<RoadGraph>();
        const int n = kBlocks;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                Vector3 c = BuildingAt(x, z);
                graph->AddNode({c.x + kBlock / 2, 0.05f, c.z + kBlock / 2});
            }
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                if (x + 1 < n) graph->AddEdge(z * n + x, z * n + x + 1);
                if (z + 1 < n) graph->AddEdge(z * n + x, (z + 1) * n + x);
            }
        auto* player = engine->CreateGameObject("Player");
        player->transform().SetPosition({20, 0, 20});
        traffic = engine->CreateGameObject("Traffic")->AddComponent<CityTraffic>();
        traffic->laneGraph = graph;
        traffic->trafficCars = {Prefab("Sedan", [](GameObject& root) {
            auto* box = root.AddComponent<BoxCollider>();
            box->SetCenter({0, 0.75f, 0});
            box->SetSize({1.8f, 1.5f, 4.2f});
            box->SetFriction(0.05f);
            root.AddComponent<Rigidbody>()->SetMass(1300);
            root.AddComponent<TrafficCar>();
        })};
        traffic->maxVehicles = cars;
        traffic->minSpawnDistance = 10;
        traffic->spawnRadius = 400;
        traffic->despawnRadius = 600;
        traffic->spawnsPerStep = cars;
        traffic->SetPlayer(&player->transform());
        for (int i = 0; i < 100; ++i) Frame();
    }
    void Frame() {
        clock->Advance(kStep);
        engine->Step();
    }
};

struct BareTraffic {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btTriangleMesh mesh;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit BareTraffic(const OurTraffic& ours) {
        world.setGravity(btVector3(0, -9.81f, 0));
        mesh.addTriangle({-kGround, 0, -kGround}, {kGround, 0, kGround}, {kGround, 0, -kGround});
        mesh.addTriangle({-kGround, 0, -kGround}, {-kGround, 0, kGround}, {kGround, 0, kGround});
        AddStatic(std::make_unique<btBvhTriangleMeshShape>(&mesh, true), btVector3(0, 0, 0));
        for (int bx = 0; bx < kBlocks; ++bx)
            for (int bz = 0; bz < kBlocks; ++bz) {
                Vector3 p = BuildingAt(bx, bz);
                AddStatic(std::make_unique<btBoxShape>(btVector3((kBlock - 14) / 2, 6, (kBlock - 14) / 2)),
                          btVector3(p.x, p.y, p.z));
            }
        // The same cars where ours stand now.
        for (TrafficCar* car : ours.traffic->activeVehicles()) {
            auto compound = std::make_unique<btCompoundShape>(false);
            auto box = std::make_unique<btBoxShape>(btVector3(0.9f, 0.75f, 2.1f));
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.75f, 0)),
                                    box.get());
            btVector3 inertia;
            compound->calculateLocalInertia(1300, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1300, nullptr, compound.get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const Vector3 p = car->transform().position();
            const Quaternion q = car->transform().rotation();
            body->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
            body->setFriction(0.05f);
            body->setAngularFactor(btVector3(0, 1, 0));
            world.addRigidBody(body.get());
            shapes.push_back(std::move(compound));
            shapes.push_back(std::move(box));
            bodies.push_back(std::move(body));
        }
    }
    ~BareTraffic() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
    void AddStatic(std::unique_ptr<btCollisionShape> shape, const btVector3& at) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape.get());
        obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(obj));
        shapes.push_back(std::move(shape));
    }
    void Step() {
        for (auto& b : bodies) {
            btVector3 fwd = b->getWorldTransform().getBasis().getColumn(2);
            btVector3 v = b->getLinearVelocity();
            b->setLinearVelocity(btVector3(fwd.x() * 11, v.y(), fwd.z() * 11));
            b->activate();
        }
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_TrafficStep(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    OurTraffic ours(cars);
    BareTraffic bare(ours);
    for (auto _ : state) ours.Frame();
    const int calls = 300;
    const double full = SecondsPerCall([&] { ours.Frame(); }, calls);
    const double raw = SecondsPerCall([&] { bare.Step(); }, calls);
    state.counters["cars"] = static_cast<double>(ours.traffic->activeVehicles().size());
    state.counters["full_ms"] = full * 1e3;
    state.counters["bare_ms"] = raw * 1e3;
    state.counters["ratio"] = full / raw;
}

}  // namespace

BENCHMARK(BM_CityStep)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrafficStep)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
