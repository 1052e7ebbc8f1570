// Driving cars in a city-like scene (a road surface of triangles and a grid of static building boxes),
// ours against bare Bullet, in the same run:
// - ours: the car template the game builds (Rigidbody, box, four WheelColliders, CarController) driven by
//   an AICarController, stepped as full engine frames (AI, car logic, physics world, contact reporting);
// - bare: the same bodies and wheels as Bullet ray-cast vehicles in a bare Bullet world, driven by the
//   least logic that follows the same waypoints, stepped directly.
// Every car laps its own block in the lane by the kerb, so cars never meet. Each side is checked to drive
// (cars on their wheels, moving, reaching waypoints) over the measured steps; a side that does not makes
// the run fail. Reported: CPU per vehicle per physics step for both, and their ratio.
//
// City traffic (cars pushed along the lane grid by the traffic logic) is measured the same way against
// the same boxes in a bare world, each simply held at cruise speed along its heading.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <time.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/CheckedRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/nav/RoadGraph.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159265f;

// The city: blocks on a grid, a building box on each, streets between them.
constexpr float kBlock = 64;          // grid spacing
constexpr float kHouse = 18;          // half size of a building's footprint
constexpr int kBlocks = 12;           // blocks per side
constexpr float kGround = 450;        // half size of the road surface
constexpr float kLane = 24;           // a lap's lane: this far from its block's centre (6 m off the wall)
constexpr float kCorner = 10;         // corner radius of a lap
constexpr float kCruise = 40;         // km/h
constexpr float kWaypointRadius = 3;  // a waypoint counts as reached this close

// The car, the same on both sides.
constexpr float kMass = 1500;
constexpr float kComY = 0.55f;  // centre of mass above the object's origin
constexpr float kBoxY = 0.9f;   // chassis box centre above the origin
constexpr float kBoxHalf[3] = {0.9f, 0.4f, 2.1f};
constexpr float kWheelY = 0.34f;  // wheel centre at rest above the origin (= tyre radius)
struct WheelSpot {
    float x, z;
    bool front;
};
constexpr WheelSpot kWheels[] = {
    {-0.8f, 1.35f, true}, {0.8f, 1.35f, true}, {-0.8f, -1.35f, false}, {0.8f, -1.35f, false}};
// WheelCollider defaults, spelt out for the bare side.
constexpr float kRadius = 0.34f, kTravel = 0.2f, kStiffness = 35, kCompression = 0.35f, kRelaxation = 0.45f,
                kGrip = 1.6f, kRoll = 0.08f;
// CarController defaults the bare driver copies: full-throttle drive force, brake force, lock.
constexpr float kDriveForce = 300 * 30;
constexpr float kBrakeForce = 3800;
constexpr float kLock = 35, kHighSpeedLock = 10, kHighSpeedLockAt = 120;

Vector3 BlockCentre(int bx, int bz) {
    return {(bx - kBlocks / 2.0f + 0.5f) * kBlock, 0, (bz - kBlocks / 2.0f + 0.5f) * kBlock};
}

// The block car i laps; cars fill the grid row by row, leaving the outer ring of blocks free.
Vector3 CarBlock(int i) {
    const int inner = kBlocks - 2;
    return BlockCentre(1 + i % inner, 1 + (i / inner) % inner);
}

// A lap round a block, anticlockwise seen from above: straight sides in the lane, corners on arcs. The car
// starts halfway up the east side heading +Z, so waypoint 0 is the start of the first corner.
std::vector<Vector3> Lap(const Vector3& c) {
    std::vector<Vector3> points;
    const float k = kLane - kCorner;
    const float centres[4][2] = {{k, k}, {-k, k}, {-k, -k}, {k, -k}};
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= 3; ++step) {
            const float a = (90.0f * corner + 30.0f * step) * kPi / 180.0f;
            points.push_back({c.x + centres[corner][0] + kCorner * std::cos(a), 0,
                              c.z + centres[corner][1] + kCorner * std::sin(a)});
        }
    return points;
}

Vector3 CarStart(int i) {
    const Vector3 c = CarBlock(i);
    return {c.x + kLane, 0.05f, c.z};
}

// What a side's cars did over the checked steps.
struct DrivingCheck {
    int cars = 0;
    long long samples = 0, groundedSamples = 0;
    std::vector<int> reached;
    std::vector<float> travelled;
    std::vector<Vector3> last;
    double speedSum = 0;

    void Start(const std::vector<Vector3>& positions) {
        cars = static_cast<int>(positions.size());
        reached.assign(positions.size(), 0);
        travelled.assign(positions.size(), 0);
        last = positions;
    }
    // passed: waypoints passed since the car's last sample.
    void Sample(int car, const Vector3& at, bool grounded, float kmh, int passed) {
        ++samples;
        groundedSamples += grounded;
        speedSum += kmh;
        travelled[car] += Vector3::Distance(at, last[car]);
        last[car] = at;
        reached[car] += passed;
    }
    float groundedShare() const { return samples ? static_cast<float>(groundedSamples) / samples : 0; }
    float meanKmh() const { return samples ? static_cast<float>(speedSum / samples) : 0; }
    int fewestWaypoints() const {
        return reached.empty() ? 0 : *std::min_element(reached.begin(), reached.end());
    }
    float shortestRun() const {
        return travelled.empty() ? 0 : *std::min_element(travelled.begin(), travelled.end());
    }
    // Empty when every car drove; else what went wrong. Over steps of kStep: a car lapping at cruise
    // speed passes a waypoint every few metres of its 175 m lap.
    std::string Failure(const char* side, int steps) const {
        const float seconds = steps * kStep;
        char buf[256];
        if (groundedShare() < 0.98f) {
            std::snprintf(buf, sizeof buf, "%s: cars on their wheels %.0f%% of the time (want 98%%)", side,
                          groundedShare() * 100);
            return buf;
        }
        if (meanKmh() < kCruise * 0.5f) {
            std::snprintf(buf, sizeof buf, "%s: mean speed %.1f km/h (want %.0f)", side, meanKmh(),
                          kCruise * 0.5f);
            return buf;
        }
        if (shortestRun() < seconds * 4) {
            std::snprintf(buf, sizeof buf, "%s: a car covered only %.1f m in %.0f s", side, shortestRun(),
                          seconds);
            return buf;
        }
        if (fewestWaypoints() < static_cast<int>(seconds / 2)) {
            std::snprintf(buf, sizeof buf, "%s: a car reached only %d waypoints in %.0f s", side,
                          fewestWaypoints(), seconds);
            return buf;
        }
        return {};
    }
};

bool g_failed = false;

void Fail(benchmark::State& state, const char* bench, const std::string& why) {
    g_failed = true;
    std::fprintf(stderr, "FAILED %s/%d: %s\n", bench, static_cast<int>(state.range(0)), why.c_str());
    state.SkipWithError(why.c_str());
}

void AddCity(Engine& engine) {
    auto* ground = engine.CreateGameObject("Ground");
    ground->AddComponent<MeshCollider>()->SetMesh(
        {{-kGround, 0, -kGround}, {kGround, 0, -kGround}, {kGround, 0, kGround}, {-kGround, 0, kGround}},
        {0, 2, 1, 0, 3, 2});
    for (int bx = 0; bx < kBlocks; ++bx)
        for (int bz = 0; bz < kBlocks; ++bz) {
            auto* b = engine.CreateGameObject("Building");
            b->transform().SetPosition(BlockCentre(bx, bz) + Vector3(0, 6, 0));
            b->AddComponent<BoxCollider>()->SetSize({2 * kHouse, 12, 2 * kHouse});
        }
}

// Our side: the car as a template, as the game's scenes build theirs.
Prefab CarTemplate() {
    return Prefab("Car", [](GameObject& root) {
        auto* rb = root.AddComponent<Rigidbody>();
        rb->SetMass(kMass);
        rb->SetCenterOfMass({0, kComY, 0});
        auto* box = root.AddComponent<BoxCollider>();
        box->SetCenter({0, kBoxY, 0});
        box->SetSize({2 * kBoxHalf[0], 2 * kBoxHalf[1], 2 * kBoxHalf[2]});
        root.AddComponent<CarController>()->canControl = false;
        for (const WheelSpot& w : kWheels) {
            auto* go = root.engine().CreateGameObject("Wheel", &root.transform());
            go->transform().SetLocalPosition({w.x, kWheelY, w.z});
            auto* wc = go->AddComponent<WheelCollider>();
            wc->canSteer = w.front;
            wc->canPower = !w.front;
            wc->canHandbrake = !w.front;
        }
        auto* ai = root.AddComponent<AICarController>();
        ai->cruiseSpeed = kCruise;
        ai->waypointRadius = kWaypointRadius;
    });
}

struct OurCars {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;
    std::vector<CarController*> cars;
    std::vector<AICarController*> drivers;
    std::vector<int> lastWaypoint;

    explicit OurCars(int count) {
        Log::SetStderrEnabled(false);
        engine = std::make_unique<Engine>(clock);
        AddCity(*engine);
        const Prefab car = CarTemplate();
        for (int i = 0; i < count; ++i) {
            GameObject* go = engine->Instantiate(car, CarStart(i), Quaternion::identity());
            auto* ai = go->GetComponent<AICarController>();
            ai->waypoints = Lap(CarBlock(i));
            cars.push_back(go->GetComponent<CarController>());
            drivers.push_back(ai);
            lastWaypoint.push_back(0);
        }
    }
    void Step() {
        clock->Advance(kStep);
        engine->Step();
    }
    std::vector<Vector3> Positions() const {
        std::vector<Vector3> out;
        for (CarController* c : cars) out.push_back(c->transform().position());
        return out;
    }
    void Sample(DrivingCheck& check) {
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const int wp = drivers[i]->currentWaypoint;
            const int n = static_cast<int>(drivers[i]->waypoints.size());
            check.Sample(static_cast<int>(i), cars[i]->transform().position(), cars[i]->isGrounded,
                         cars[i]->speed, (wp - lastWaypoint[i] + n) % n);
            lastWaypoint[i] = wp;
        }
    }
};

// Wheel rays that skip the car's own chassis (Bullet's default caster would hit it: the mounts sit inside
// the chassis box).
struct SkipSelfCaster : btVehicleRaycaster {
    btDynamicsWorld* world;
    const btCollisionObject* self;
    SkipSelfCaster(btDynamicsWorld* w, const btCollisionObject* s) : world(w), self(s) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Callback(const btVector3& f, const btVector3& t, const btCollisionObject* s)
                : ClosestRayResultCallback(f, t), self(s) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
            }
        } cb(from, to, self);
        world->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        if (auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject)))
            if (!body->isStaticObject()) return body;
        return &btTypedConstraint::getFixedBody();
    }
};

struct BareCars {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btTriangleMesh mesh;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btVehicleRaycaster>> casters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<std::vector<Vector3>> laps;
    std::vector<int> next;
    std::vector<float> steer;

    explicit BareCars(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        mesh.addTriangle({-kGround, 0, -kGround}, {kGround, 0, kGround}, {kGround, 0, -kGround});
        mesh.addTriangle({-kGround, 0, -kGround}, {-kGround, 0, kGround}, {kGround, 0, kGround});
        AddStatic(std::make_unique<btBvhTriangleMeshShape>(&mesh, true), btVector3(0, 0, 0));
        for (int bx = 0; bx < kBlocks; ++bx)
            for (int bz = 0; bz < kBlocks; ++bz) {
                const Vector3 p = BlockCentre(bx, bz);
                AddStatic(std::make_unique<btBoxShape>(btVector3(kHouse, 6, kHouse)), btVector3(p.x, 6, p.z));
            }
        for (int i = 0; i < count; ++i) {
            // Body frame at the centre of mass; the chassis box above it as a compound child, as ours has.
            auto compound = std::make_unique<btCompoundShape>(false);
            auto box = std::make_unique<btBoxShape>(btVector3(kBoxHalf[0], kBoxHalf[1], kBoxHalf[2]));
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, kBoxY - kComY, 0)),
                                    box.get());
            btVector3 inertia;
            compound->calculateLocalInertia(kMass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, compound.get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const Vector3 at = CarStart(i);
            body->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y + kComY, at.z)));
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            auto caster = std::make_unique<SkipSelfCaster>(&world, body.get());
            btRaycastVehicle::btVehicleTuning tuning;
            tuning.m_suspensionStiffness = kStiffness;
            tuning.m_suspensionCompression = kCompression * 2 * std::sqrt(kStiffness);
            tuning.m_suspensionDamping = kRelaxation * 2 * std::sqrt(kStiffness);
            tuning.m_frictionSlip = kGrip;
            tuning.m_maxSuspensionTravelCm = kTravel * 200;
            tuning.m_maxSuspensionForce = kMass * 9.81f * 6;
            auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), caster.get());
            vehicle->setCoordinateSystem(0, 1, 2);
            for (const WheelSpot& w : kWheels) {
                const btVector3 mount(w.x, kWheelY + kTravel - kComY, w.z);
                btWheelInfo& wheel = vehicle->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                       kTravel, kRadius, tuning, w.front);
                wheel.m_rollInfluence = kRoll;
            }
            world.addAction(vehicle.get());
            laps.push_back(Lap(CarBlock(i)));
            next.push_back(0);
            steer.push_back(0);
            shapes.push_back(std::move(compound));
            shapes.push_back(std::move(box));
            bodies.push_back(std::move(body));
            casters.push_back(std::move(caster));
            vehicles.push_back(std::move(vehicle));
        }
    }
    ~BareCars() {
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
    // The least driving the same laps need: steer at the next waypoint with the lock narrowing with speed,
    // slow for sharp turns, hold the cruise speed.
    void Step() {
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            btRaycastVehicle& v = *vehicles[i];
            const btTransform& t = bodies[i]->getCenterOfMassTransform();
            const std::vector<Vector3>& lap = laps[i];
            btVector3 target(lap[next[i]].x, t.getOrigin().y(), lap[next[i]].z);
            if ((target - t.getOrigin()).length() < kWaypointRadius) {
                next[i] = (next[i] + 1) % static_cast<int>(lap.size());
                target = btVector3(lap[next[i]].x, t.getOrigin().y(), lap[next[i]].z);
            }
            const btVector3 local = t.inverse() * target;
            const float angle = std::atan2(local.x(), local.z()) * 180.0f / kPi;
            const float kmh = std::fabs(v.getCurrentSpeedKmHour());
            const float lock = kLock + (kHighSpeedLock - kLock) * std::min(1.0f, kmh / kHighSpeedLockAt);
            const float want = std::clamp(angle / 30.0f, -1.0f, 1.0f) * lock;
            steer[i] += std::clamp(want - steer[i], -180.0f * kStep, 180.0f * kStep);
            const float cap = kCruise * std::clamp(1.0f - std::fabs(angle) / 120.0f, 0.3f, 1.0f);
            const float drive = kmh < cap - 2 ? kDriveForce * (1 - 0.55f * kmh / 180) : 0.0f;
            const float brake = kmh > cap + 8 ? 0.6f * kBrakeForce * kStep : 0.0f;
            for (int w = 0; w < 4; ++w) {
                const bool front = kWheels[w].front;
                v.applyEngineForce(front ? 0.0f : drive / 2, w);
                v.setBrake(brake, w);
                v.setSteeringValue(front ? steer[i] * kPi / 180.0f : 0.0f, w);
            }
        }
        world.stepSimulation(kStep, 0, kStep);
    }
    std::vector<Vector3> Positions() const {
        std::vector<Vector3> out;
        for (auto& b : bodies) {
            const btVector3 p = b->getCenterOfMassPosition();
            out.push_back({p.x(), p.y() - kComY, p.z()});
        }
        return out;
    }
    std::vector<int> lastNext;
    void Sample(DrivingCheck& check) {
        if (lastNext.empty()) lastNext = next;
        const std::vector<Vector3> at = Positions();
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            bool grounded = false;
            for (int w = 0; w < vehicles[i]->getNumWheels(); ++w)
                grounded = grounded || vehicles[i]->getWheelInfo(w).m_raycastInfo.m_isInContact;
            const int n = static_cast<int>(laps[i].size());
            check.Sample(static_cast<int>(i), at[i], grounded,
                         std::fabs(vehicles[i]->getCurrentSpeedKmHour()), (next[i] - lastNext[i] + n) % n);
            lastNext[i] = next[i];
        }
    }
};

// CPU seconds of this thread spent in f (a busy machine's other work does not count).
template <class F>
double Seconds(F&& f) {
    auto now = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    };
    const double t0 = now();
    f();
    return now() - t0;
}

// Both sides in one run. After a few seconds to settle and get going, both step the same number of
// physics steps in alternating blocks (so both see the same machine), checked as they go; the benchmark's
// own timing is our step. Counters: microseconds of CPU per vehicle per physics step on each side, their
// ratio, and what the checks saw.
void BM_DrivingCars(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    OurCars ours(count);
    BareCars bare(count);
    for (int i = 0; i < 150; ++i) {
        ours.Step();
        bare.Step();
    }
    DrivingCheck ourCheck, bareCheck;
    ourCheck.Start(ours.Positions());
    bareCheck.Start(bare.Positions());
    double ourTime = 0, bareTime = 0;
    constexpr int kBlockSteps = 50, kBlocksTimed = 12;
    for (int b = 0; b < kBlocksTimed; ++b) {
        // Timed steps, then a sample of the state outside the timing.
        ourTime += Seconds([&] {
            for (int i = 0; i < kBlockSteps; ++i) ours.Step();
        });
        bareTime += Seconds([&] {
            for (int i = 0; i < kBlockSteps; ++i) bare.Step();
        });
        for (int i = 0; i < kBlockSteps; i += 10) {
            ours.Step();
            bare.Step();
            ours.Sample(ourCheck);
            bare.Sample(bareCheck);
        }
    }
    for (auto _ : state) ours.Step();

    const int steps = kBlockSteps * kBlocksTimed;
    const double ourUs = ourTime / steps / count * 1e6, bareUs = bareTime / steps / count * 1e6;
    state.counters["our_us_per_car_step"] = ourUs;
    state.counters["bare_us_per_car_step"] = bareUs;
    state.counters["ratio"] = ourUs / bareUs;
    state.counters["our_grounded_pct"] = ourCheck.groundedShare() * 100;
    state.counters["bare_grounded_pct"] = bareCheck.groundedShare() * 100;
    state.counters["our_kmh"] = ourCheck.meanKmh();
    state.counters["bare_kmh"] = bareCheck.meanKmh();
    state.counters["our_min_waypoints"] = ourCheck.fewestWaypoints();
    state.counters["bare_min_waypoints"] = bareCheck.fewestWaypoints();
    const int checkedSteps = steps + kBlocksTimed * kBlockSteps / 10;
    for (const std::string& why :
         {ourCheck.Failure("ours", checkedSteps), bareCheck.Failure("bare", checkedSteps)})
        if (!why.empty()) return Fail(state, "BM_DrivingCars", why);
}

// City traffic: cars driven along the lane grid by the traffic logic (lane following, gaps, junctions,
// spawning and removal round the player) against the same boxes in a bare world.
struct OurTraffic {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;
    CityTraffic* traffic = nullptr;

    explicit OurTraffic(int cars) {
        Log::SetStderrEnabled(false);
        engine = std::make_unique<Engine>(clock);
        AddCity(*engine);
        // Streets run half a block off the buildings' centres.
        auto graph = std::make_shared<RoadGraph>();
        const int n = kBlocks;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                Vector3 c = BlockCentre(x, z);
                graph->AddNode({c.x + kBlock / 2, 0.05f, c.z + kBlock / 2});
            }
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                if (x + 1 < n) graph->AddEdge(z * n + x, z * n + x + 1);
                if (z + 1 < n) graph->AddEdge(z * n + x, (z + 1) * n + x);
            }
        auto* player = engine->CreateGameObject("Player");
        player->transform().SetPosition({kBlock / 2, 0, kBlock / 2});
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
        for (int i = 0; i < 100; ++i) Step();
    }
    void Step() {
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
                const Vector3 p = BlockCentre(bx, bz);
                AddStatic(std::make_unique<btBoxShape>(btVector3(kHouse, 6, kHouse)), btVector3(p.x, 6, p.z));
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
    const int active = static_cast<int>(ours.traffic->activeVehicles().size());
    if (active < cars * 9 / 10)
        return Fail(state, "BM_TrafficStep",
                    "only " + std::to_string(active) + " traffic cars out of " + std::to_string(cars));
    for (auto _ : state) ours.Step();
    const int steps = 300;
    const double full = Seconds([&] {
        for (int i = 0; i < steps; ++i) ours.Step();
    });
    const double raw = Seconds([&] {
        for (int i = 0; i < steps; ++i) bare.Step();
    });
    double kmh = 0;
    for (TrafficCar* car : ours.traffic->activeVehicles()) kmh += car->speed();
    kmh /= std::max<std::size_t>(1, ours.traffic->activeVehicles().size());
    state.counters["cars"] = static_cast<double>(ours.traffic->activeVehicles().size());
    state.counters["our_kmh"] = kmh;
    state.counters["our_us_per_car_step"] = full / steps / active * 1e6;
    state.counters["bare_us_per_car_step"] = raw / steps / active * 1e6;
    state.counters["ratio"] = full / raw;
    if (kmh < 10)
        Fail(state, "BM_TrafficStep", "traffic cars crawl at " + std::to_string(kmh) + " km/h on average");
}

}  // namespace

BENCHMARK(BM_DrivingCars)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrafficStep)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

// A check that fails makes the whole run fail, not just print a line among the figures.
int main(int argc, char** argv) {
    return RunCheckedBenchmarks(argc, argv, g_failed, "vehicle benchmark: a check failed (see FAILED above)");
}
