#include <algorithm>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "platform/nav/RoadGraph.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/traffic/TrafficCar.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Counts the enable and disable callbacks a pooled car gets.
class LifeCount : public Component {
  public:
    int enables = 0, disables = 0;

  protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Counts the touches with other traffic cars.
class BumpCount : public Component {
  public:
    int bumps = 0;

  protected:
    void OnCollisionEnter(const Collision& c) override {
        // A car also touches the ground, so only contacts with an object that has a TrafficCar
        // count.
        if (c.gameObject() && c.gameObject()->GetComponent<TrafficCar>()) ++bumps;
    }
};

// A flat ground of two triangles, as the city's road is a mesh.
void FlatGround(testing_support::TestWorld& world) {
    const float s = 2000;
    world.Create("Ground")->AddComponent<MeshCollider>()->SetMesh(
        {{-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}}, {0, 2, 1, 0, 3, 2});
}

Prefab TrafficTemplate(bool police, float cruiseSpeed = 40) {
    return Prefab(police ? "Police" : "Sedan", [police, cruiseSpeed](GameObject& root) {
        auto* box = root.AddComponent<BoxCollider>();
        // Half the 1.5 m height, so the bottom of the box lies at the object's origin and the car
        // stands on the road there.
        box->SetCenter({0, 0.75f, 0});
        box->SetSize({1.8f, 1.5f, 4.2f});
        box->SetFriction(0.05f);
        root.AddComponent<Rigidbody>()->SetMass(1300);
        auto* car = root.AddComponent<TrafficCar>();
        car->isPolice = police;
        car->cruiseSpeed = cruiseSpeed;
        root.AddComponent<LifeCount>();
        root.AddComponent<BumpCount>();
        root.SetTag(police ? "Police" : "Traffic");
    });
}

// A grid of two-way streets, 60 m apart, on a flat ground.
class CityTrafficTest : public ::testing::Test {
  protected:
    testing_support::TestWorld world;
    std::shared_ptr<RoadGraph> grid = std::make_shared<RoadGraph>();
    static constexpr int kN = 12;
    static constexpr float kSpacing = 60;

    void SetUp() override {
        FlatGround(world);
        for (int z = 0; z < kN; ++z)
            for (int x = 0; x < kN; ++x) grid->AddNode({x * kSpacing, 0.05f, z * kSpacing});
        for (int z = 0; z < kN; ++z)
            for (int x = 0; x < kN; ++x) {
                if (x + 1 < kN) grid->AddEdge(z * kN + x, z * kN + x + 1);
                if (z + 1 < kN) grid->AddEdge(z * kN + x, (z + 1) * kN + x);
            }
    }
    CityTraffic* MakeTraffic(GameObject* player, int count) {
        auto* t = world.Create("Traffic")->AddComponent<CityTraffic>();
        t->laneGraph = grid;
        t->trafficCars = {TrafficTemplate(false), TrafficTemplate(true)};
        t->maxVehicles = count;
        t->minSpawnDistance = 50;
        t->spawnRadius = 140;
        t->despawnRadius = 180;
        t->SetPlayer(&player->transform());
        return t;
    }
};

// The player goes 400 m along x and 200 m along z, from (150, 150) to (550, 350). That stays on
// the 660 m grid but leaves the first cars far behind, so the count can hold only if new ones keep
// appearing.
TEST_F(CityTrafficTest, KeepsItsCountAroundAMovingPlayerAndFreesFarCars) {
    auto* player = world.Create("Player");
    player->transform().SetPosition({150, 0, 150});
    auto* traffic = MakeTraffic(player, 14);
    world.RunFor(2, 0.02);
    EXPECT_EQ(traffic->activeVehicles().size(), 14u);
    // Drive the player across town at 72 km/h.
    int samples = 0, nearFull = 0;
    for (int i = 0; i < 1000; ++i) {
        player->transform().Translate({0.4f, 0, 0.2f});
        world.Frame(0.02);
        // One sample a second, 20 in all. Up to two of the 14 cars may be missing in a sample, as
        // freed cars take time to replace, and the check after the loop lets one sample fall lower
        // still.
        if (i % 50 == 49) {
            ++samples;
            nearFull += traffic->activeVehicles().size() >= 12;
            for (TrafficCar* car : traffic->activeVehicles())
                EXPECT_LE(Vector3::Distance(car->transform().position(), player->transform().position()),
                          180.5f);
        }
    }
    EXPECT_GE(nearFull, samples - 1);
    // Cars were freed and reused rather than made without end.
    EXPECT_LT(traffic->pooledCount(), 40u);
    int reused = 0;
    // Passing true takes in the inactive cars waiting in the pool. A car's first use enables it
    // once, so a count above one means it was put out again.
    for (TrafficCar* car : world.engine().FindObjectsOfType<TrafficCar>(true))
        reused += car->gameObject().GetComponent<LifeCount>()->enables > 1;
    EXPECT_GT(reused, 0);
}

TEST_F(CityTrafficTest, CarsKeepMovingOnTheirLanesAcrossJunctions) {
    auto* player = world.Create("Player");
    player->transform().SetPosition({330, 0, 330});
    auto* traffic = MakeTraffic(player, 16);
    world.RunFor(1, 0.02);
    std::map<TrafficCar*, Vector3> start;
    for (TrafficCar* c : traffic->activeVehicles()) start[c] = c->transform().position();
    world.RunFor(20, 0.02);
    int moved = 0;
    // Cars switched off since the start do not count as moved. The three quarters asked for below
    // leave room for them and for cars held up at junctions: 12 of 16.
    for (auto& [car, p] : start)
        if (car->gameObject().activeSelf() && Vector3::Distance(car->transform().position(), p) > 40) ++moved;
    EXPECT_GE(moved, static_cast<int>(start.size()) * 3 / 4);
    const auto& cars = traffic->activeVehicles();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Vector3 p = cars[i]->transform().position();
        // On a street (its lane is 2 m right of the centre line), upright.
        const float offX = std::fabs(p.x / kSpacing - std::round(p.x / kSpacing)) * kSpacing;
        // Distance to the nearest grid line: z = 62 gives 62 / 60 = 1.033, which is 0.033 from 1,
        // or 2 m. A car on a street is near a line on one axis only, so the smaller offset is
        // tested; 4 m allows the 2 m lane offset and some swing in turns.
        const float offZ = std::fabs(p.z / kSpacing - std::round(p.z / kSpacing)) * kSpacing;
        EXPECT_LT(std::min(offX, offZ), 4.0f) << cars[i]->name();
        EXPECT_GT(cars[i]->transform().up().y, 0.95f);
        for (std::size_t j = i + 1; j < cars.size(); ++j)
            EXPECT_GT(Vector3::Distance(p, cars[j]->transform().position()), 3.0f);
    }
}

TEST_F(CityTrafficTest, CarsFollowTheirLanesWithoutPilingUp) {
    // A one-way ring road (gentle bends, no junctions) with slow and fast cars: the fast ones catch up and
    // must queue behind the slow ones at their following distance instead of running into them.
    auto ring = std::make_shared<RoadGraph>();
    // The player stands still at the centre, so every part of the ring stays about 200 m away.
    // That is inside the 150 to 260 m where cars appear and short of the 320 m where they are
    // freed, so the same 14 cars can be followed throughout.
    const Vector3 centre{330, 0, 330};
    const int nodes = 24;
    const float radius = 200;
    for (int i = 0; i < nodes; ++i) {
        // Steps of 15 degrees, which makes each road piece about 52 m long.
        const float a = 6.2831853f * static_cast<float>(i) / nodes;
        ring->AddNode(centre + Vector3(radius * std::cos(a), 0.05f, radius * std::sin(a)));
    }
    // The remainder closes the ring by joining node 23 to node 0; false makes the edge one-way.
    for (int i = 0; i < nodes; ++i) ring->AddEdge(i, (i + 1) % nodes, false);
    auto* player = world.Create("Player");
    player->transform().SetPosition(centre);
    auto* traffic = MakeTraffic(player, 14);
    traffic->laneGraph = ring;
    const float slow = 18, fast = 54;
    traffic->trafficCars = {TrafficTemplate(false, slow), TrafficTemplate(false, fast)};
    traffic->minSpawnDistance = 150;
    traffic->spawnRadius = 260;
    traffic->despawnRadius = 320;
    world.RunFor(1, 0.02);
    // A copy, so the cars compared at the end are those noted here, whatever happens to the live
    // list.
    const std::vector<TrafficCar*> cars = traffic->activeVehicles();
    ASSERT_EQ(cars.size(), 14u);
    const auto fastCars =
        std::count_if(cars.begin(), cars.end(), [&](TrafficCar* c) { return c->cruiseSpeed == fast; });
    // At least three fast and three slow cars are needed, or there would be little catching up to
    // test.
    ASSERT_GT(fastCars, 2);
    ASSERT_LT(fastCars, 12);
    std::map<TrafficCar*, Vector3> start;
    for (TrafficCar* c : cars) start[c] = c->transform().position();

    float closest = 1e9f;
    int heldUp = 0;
    for (int step = 0; step < 1500; ++step) {
        world.Frame(0.02);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            for (std::size_t j = i + 1; j < cars.size(); ++j)
                closest = std::min(closest, Vector3::Distance(cars[i]->transform().position(),
                                                              cars[j]->transform().position()));
            // A fast car down to the slow pace with a car just ahead is queueing.
            if (cars[i]->cruiseSpeed == fast && cars[i]->speed() < slow * 1.5f &&
                traffic->CarAhead(cars[i], cars[i]->followDistance * 3, nullptr))
                ++heldUp;
        }
    }
    // The fast cars did catch up (so the gaps below were tested), queued, and never touched.
    EXPECT_GT(heldUp, 500);
    // Measured between the cars' origins, over every pair and every frame, not just at the end.
    EXPECT_GT(closest, cars[0]->followDistance);
    for (TrafficCar* c : cars) {
        EXPECT_EQ(c->gameObject().GetComponent<BumpCount>()->bumps, 0) << c->name();
        // Still on its lane, upright, and well along the ring.
        const Vector3 p = c->transform().position();
        const Vector3 a = traffic->LanePoint(c->fromNode(), c->toNode(), 0);
        const Vector3 b = traffic->LanePoint(c->fromNode(), c->toNode(), 1);
        const Vector3 ab = b - a;
        // How far along the lane piece the car's nearest point lies, from 0 at a to 1 at b. The
        // clamp measures a car just past an end from that end, not from the line drawn on beyond
        // it.
        const float t = std::clamp(Vector3::Dot(p - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
        Vector3 off = p - (a + ab * t);
        // Only sideways drift matters here; the height of the car's origin against the lane does
        // not.
        off.y = 0;
        EXPECT_LT(off.Magnitude(), 2.0f) << c->name();
        EXPECT_GT(c->transform().up().y, 0.95f);
        EXPECT_GT(Vector3::Distance(p, start[c]), 60) << c->name();
    }
}

TEST_F(CityTrafficTest, SwitchingTheObjectOffTakesTheTrafficAwayAndOnBringsItBack) {
    auto* player = world.Create("Player");
    player->transform().SetPosition({300, 0, 300});
    auto* traffic = MakeTraffic(player, 8);
    world.RunFor(1, 0.02);
    ASSERT_EQ(traffic->activeVehicles().size(), 8u);
    // Copied because switching off empties the live list, and the cars themselves are still to be
    // checked.
    std::vector<TrafficCar*> cars = traffic->activeVehicles();
    traffic->gameObject().SetActive(false);
    EXPECT_TRUE(traffic->activeVehicles().empty());
    for (TrafficCar* c : cars) {
        // activeSelf is the car's own switch, so this shows that each car was put away itself, not
        // just hidden under an inactive parent.
        EXPECT_FALSE(c->gameObject().activeSelf());
        EXPECT_EQ(c->gameObject().GetComponent<LifeCount>()->disables, 1);
    }
    world.RunFor(1, 0.02);
    traffic->gameObject().SetActive(true);
    world.RunFor(1, 0.02);
    EXPECT_EQ(traffic->activeVehicles().size(), 8u);
    // The count includes cars out on the road: with all 8 driving it is still 8, so none was made
    // anew.
    EXPECT_EQ(traffic->pooledCount(), 8u);  // all from the pool
}

TEST_F(CityTrafficTest, ACarDestroyedByTheGameLeavesTheTrafficAtOnce) {
    auto* player = world.Create("Player");
    player->transform().SetPosition({300, 0, 300});
    auto* traffic = MakeTraffic(player, 6);
    world.RunFor(1, 0.02);
    ASSERT_EQ(traffic->activeVehicles().size(), 6u);
    TrafficCar* wreck = traffic->activeVehicles()[2];
    world.engine().Destroy(&wreck->gameObject());
    // Gives the engine a frame to carry out the destruction. From here on wreck is only compared
    // as a pointer, never read through.
    world.Frame(0.02);
    for (TrafficCar* c : traffic->activeVehicles()) EXPECT_NE(c, wreck);
    world.RunFor(1, 0.02);  // the others drive on and the traffic fills up again
    EXPECT_EQ(traffic->activeVehicles().size(), 6u);
    for (TrafficCar* c : traffic->activeVehicles()) EXPECT_TRUE(c->isDriving());
}

TEST_F(CityTrafficTest, StopDrivingLetsGoAndRemoveTakesBack) {
    auto* player = world.Create("Player");
    player->transform().SetPosition({300, 0, 300});
    auto* traffic = MakeTraffic(player, 6);
    world.RunFor(1, 0.02);
    TrafficCar* police = nullptr;
    for (TrafficCar* c : traffic->activeVehicles())
        if (c->isPolice) police = c;
    ASSERT_NE(police, nullptr);
    // Letting go takes the car off the list but leaves its object active in the scene; only
    // RemoveVehicle below switches it off.
    traffic->StopDriving(police);
    EXPECT_FALSE(police->isDriving());
    EXPECT_TRUE(police->gameObject().activeSelf());
    EXPECT_EQ(std::count(traffic->activeVehicles().begin(), traffic->activeVehicles().end(), police), 0);
    traffic->RemoveVehicle(police);
    EXPECT_FALSE(police->gameObject().activeSelf());
    // The new player car becomes the centre of the traffic.
    auto* newCar = world.Create("NewCar");
    newCar->transform().SetPosition({0, 0, 0});
    // The old centre is about 424 m from the new one, so cars kept within 180 m of it are at least
    // 244 m away and must all be gone by the last check.
    traffic->ChangeNewPlayerCar(&newCar->transform());
    EXPECT_EQ(traffic->player(), &newCar->transform());
    world.RunFor(2, 0.02);
    for (TrafficCar* c : traffic->activeVehicles())
        EXPECT_LE(Vector3::Distance(c->transform().position(), {0, 0, 0}), 180.5f);
}

// Within a step the cars answer from where they stood at the step's first question, but a car taken off
// the road meanwhile is never the car ahead, and a car moved since the step is seen where it is now; the
// plain question always looks at the cars as they are.
TEST_F(CityTrafficTest, TheCarAheadOfAStepForgetsACarTakenOffAndTheNextStepSeesCarsMoved) {
    auto* player = world.Create("Player");
    player->transform().SetPosition({300, 0, 300});
    auto* traffic = MakeTraffic(player, 6);
    world.RunFor(1, 0.02);
    ASSERT_GE(traffic->activeVehicles().size(), 3u);
    TrafficCar* follower = traffic->activeVehicles()[0];
    TrafficCar* leader = traffic->activeVehicles()[1];
    TrafficCar* other = traffic->activeVehicles()[2];
    const Transform& f = follower->transform();
    auto placeAhead = [&](TrafficCar* car, float metres) {
        car->transform().SetPositionAndRotation(f.position() + f.forward() * metres, f.rotation());
    };
    placeAhead(leader, 10);
    float gap = 0;
    EXPECT_EQ(traffic->CarAhead(follower, 30, &gap), leader);
    EXPECT_NEAR(gap, 10, 1e-3f);

    // A step later the step's list has the leader where it was put.
    world.Frame(0.02);
    placeAhead(leader, 10);
    placeAhead(other, 20);
    world.Frame(0.02);
    EXPECT_EQ(traffic->CarAheadThisStep(follower, 30, &gap), leader);
    traffic->RemoveVehicle(leader);
    EXPECT_EQ(traffic->CarAheadThisStep(follower, 30, &gap), other);
    EXPECT_EQ(traffic->CarAhead(follower, 30, &gap), other);
    // Moved off the lane between steps: the plain question sees it at once, the step's list next step.
    other->transform().SetPosition(f.position() - f.forward() * 20);
    EXPECT_EQ(traffic->CarAhead(follower, 30, &gap), nullptr);
    world.Frame(0.02);
    EXPECT_NE(traffic->CarAheadThisStep(follower, 30, &gap), other);
}

// Away from the player a driven car rests on its lane: no gravity, no contact with the ground mesh, its
// height held. Near the player, and the step after the player comes near, it is a whole body.
TEST_F(CityTrafficTest, CarsAwayFromThePlayerRestOnTheirLanesAndNearItAreWhole) {
    auto* player = world.Create("Player");
    player->transform().SetPosition({330, 0, 330});
    auto* traffic = MakeTraffic(player, 16);
    traffic->minSpawnDistance = 20;  // some cars start within the whole-body radius
    world.RunFor(3, 0.02);
    int farOff = 0, resting = 0;
    TrafficCar* far = nullptr;
    for (TrafficCar* car : traffic->activeVehicles()) {
        Rigidbody* body = car->gameObject().GetComponent<Rigidbody>();
        const float d = Vector3::Distance(car->transform().position(), player->transform().position());
        // A resting car has neither gravity nor the ground; a whole one has both.
        EXPECT_EQ(body->useGravity(), !car->isResting());
        EXPECT_EQ(body->staticMeshContacts(), !car->isResting());
        if (d > traffic->fullBodyRadius + 1) {
            ++farOff;
            if (car->isResting()) ++resting, far = car;
        } else if (d < traffic->fullBodyRadius - 1) {
            EXPECT_FALSE(car->isResting()) << d;
        }
    }
    // Most far cars rest by now (a car placed or jostled in the last half second is still settling).
    EXPECT_GE(resting, farOff * 3 / 4);
    ASSERT_NE(far, nullptr);
    // They keep to the road while they drive on, neither sinking through it nor floating off.
    world.RunFor(6, 0.02);
    for (TrafficCar* car : traffic->activeVehicles())
        if (car->isResting()) EXPECT_NEAR(car->transform().position().y, 0, 0.1f);
    // The player comes up to a resting car: it is whole from the next step on.
    for (TrafficCar* car : traffic->activeVehicles())
        if (car->isResting()) far = car;
    player->transform().SetPosition(far->transform().position() + Vector3{0, 0, 6});
    world.Frame(0.02);
    EXPECT_FALSE(far->isResting());
    EXPECT_TRUE(far->gameObject().GetComponent<Rigidbody>()->useGravity());
    EXPECT_TRUE(far->gameObject().GetComponent<Rigidbody>()->staticMeshContacts());
}

// A body that is not resting traffic knocks a resting car loose at its first touch, wherever the player is;
// settled again and still far off, it rests again.
TEST_F(CityTrafficTest, AKnockMakesARestingCarWholeAtOnceAndItRestsAgainOnceSettled) {
    auto* player = world.Create("Player");
    player->transform().SetPosition({330, 0, 330});
    auto* traffic = MakeTraffic(player, 8);
    world.RunFor(3, 0.02);
    TrafficCar* car = nullptr;
    for (TrafficCar* c : traffic->activeVehicles())
        if (c->isResting()) car = c;
    ASSERT_NE(car, nullptr);
    auto* crate = world.Create("Crate");
    crate->transform().SetPosition(car->transform().position() + Vector3{0, 3, 0});
    crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    crate->AddComponent<Rigidbody>()->SetMass(200);
    crate->GetComponent<Rigidbody>()->SetVelocity(car->gameObject().GetComponent<Rigidbody>()->velocity() +
                                                  Vector3{0, -6, 0});
    bool knocked = false;
    for (int i = 0; i < 50 && !knocked; ++i) {
        world.Frame(0.02);
        knocked = !car->isResting();
    }
    EXPECT_TRUE(knocked) << "the crate's touch makes the car whole";
    EXPECT_TRUE(car->gameObject().GetComponent<Rigidbody>()->useGravity());
    crate->SetActive(false);
    world.RunFor(3, 0.02);
    EXPECT_TRUE(car->isResting()) << "settled on its lane and far from the player";
}

// The road's friction that a resting car feels from the traffic matches what the ground gives a whole one:
// the same car on the same lane drives at the same speed either way.
TEST(TrafficRest, ARestingCarDrivesAtTheSpeedOfAWholeOne) {
    auto meanSpeed = [](float fullBodyRadius) {
        testing_support::TestWorld world;
        FlatGround(world);
        auto lane = std::make_shared<RoadGraph>();
        lane->AddNode({0, 0, 0});
        lane->AddNode({0, 0, 1500});
        lane->AddEdge(0, 1);
        auto* player = world.Create("Player");
        player->transform().SetPosition({0, 0, -100});
        auto* traffic = world.Create("Traffic")->AddComponent<CityTraffic>();
        traffic->laneGraph = lane;
        traffic->trafficCars = {Prefab("Sedan", [](GameObject& root) {
            auto* box = root.AddComponent<BoxCollider>();
            box->SetCenter({0, 0.75f, 0});
            box->SetSize({1.8f, 1.5f, 4.2f});
            root.AddComponent<Rigidbody>()->SetMass(1300);
            root.AddComponent<TrafficCar>()->cruiseSpeed = 50;
        })};
        traffic->maxVehicles = 1;
        traffic->minSpawnDistance = 0;
        traffic->spawnRadius = 2000;
        traffic->despawnRadius = 3000;
        traffic->fullBodyRadius = fullBodyRadius;
        traffic->SetPlayer(&player->transform());
        world.RunFor(3, 0.02);
        TrafficCar* car = traffic->activeVehicles().empty() ? nullptr : traffic->activeVehicles().front();
        if (!car) return 0.0f;
        EXPECT_EQ(car->isResting(), fullBodyRadius < 1);
        const Vector3 from = car->transform().position();
        world.RunFor(4, 0.02);
        return Vector3::Distance(car->transform().position(), from) / 4;
    };
    const float whole = meanSpeed(1e6f), resting = meanSpeed(0);
    ASSERT_GT(whole, 10);                        // 50 km/h less the road's drag
    EXPECT_NEAR(resting, whole, whole * 0.03f);  // without the road's drag it would run 9% faster
}

}  // namespace
