#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "platform/nav/RoadGraph.h"
#include "platform/physics/BoxCollider.h"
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

Prefab TrafficTemplate(bool police) {
    return Prefab(police ? "Police" : "Sedan", [police](GameObject& root) {
        auto* box = root.AddComponent<BoxCollider>();
        box->SetCenter({0, 0.75f, 0});
        box->SetSize({1.8f, 1.5f, 4.2f});
        box->SetFriction(0.05f);
        root.AddComponent<Rigidbody>()->SetMass(1300);
        root.AddComponent<TrafficCar>()->isPolice = police;
        root.AddComponent<LifeCount>();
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
        auto* ground = world.Create("Ground");
        const float s = 2000;
        ground->AddComponent<MeshCollider>()->SetMesh({{-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}},
                                                      {0, 2, 1, 0, 3, 2});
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
    for (TrafficCar* car : world.engine().FindObjectsOfType<TrafficCar>(true))
        reused += car->gameObject().GetComponent<LifeCount>()->enables > 1;
    EXPECT_GT(reused, 0);
}

TEST_F(CityTrafficTest, CarsFollowTheirLanesWithoutPilingUp) {
    auto* player = world.Create("Player");
    player->transform().SetPosition({330, 0, 330});
    auto* traffic = MakeTraffic(player, 16);
    world.RunFor(1, 0.02);
    std::map<TrafficCar*, Vector3> start;
    for (TrafficCar* c : traffic->activeVehicles()) start[c] = c->transform().position();
    world.RunFor(20, 0.02);
    int moved = 0;
    for (auto& [car, p] : start)
        if (car->gameObject().activeSelf() && Vector3::Distance(car->transform().position(), p) > 40) ++moved;
    EXPECT_GE(moved, static_cast<int>(start.size()) * 3 / 4);
    const auto& cars = traffic->activeVehicles();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Vector3 p = cars[i]->transform().position();
        // On a street (its lane is 2 m right of the centre line), upright.
        const float offX = std::fabs(p.x / kSpacing - std::round(p.x / kSpacing)) * kSpacing;
        const float offZ = std::fabs(p.z / kSpacing - std::round(p.z / kSpacing)) * kSpacing;
        EXPECT_LT(std::min(offX, offZ), 4.0f) << cars[i]->name();
        EXPECT_GT(cars[i]->transform().up().y, 0.95f);
        for (std::size_t j = i + 1; j < cars.size(); ++j)
            EXPECT_GT(Vector3::Distance(p, cars[j]->transform().position()), 3.0f);
    }
}

TEST_F(CityTrafficTest, SwitchingTheObjectOffTakesTheTrafficAwayAndOnBringsItBack) {
    auto* player = world.Create("Player");
    player->transform().SetPosition({300, 0, 300});
    auto* traffic = MakeTraffic(player, 8);
    world.RunFor(1, 0.02);
    ASSERT_EQ(traffic->activeVehicles().size(), 8u);
    std::vector<TrafficCar*> cars = traffic->activeVehicles();
    traffic->gameObject().SetActive(false);
    EXPECT_TRUE(traffic->activeVehicles().empty());
    for (TrafficCar* c : cars) {
        EXPECT_FALSE(c->gameObject().activeSelf());
        EXPECT_EQ(c->gameObject().GetComponent<LifeCount>()->disables, 1);
    }
    world.RunFor(1, 0.02);
    traffic->gameObject().SetActive(true);
    world.RunFor(1, 0.02);
    EXPECT_EQ(traffic->activeVehicles().size(), 8u);
    EXPECT_EQ(traffic->pooledCount(), 8u);  // all from the pool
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
    traffic->StopDriving(police);
    EXPECT_FALSE(police->isDriving());
    EXPECT_TRUE(police->gameObject().activeSelf());
    EXPECT_EQ(std::count(traffic->activeVehicles().begin(), traffic->activeVehicles().end(), police), 0);
    traffic->RemoveVehicle(police);
    EXPECT_FALSE(police->gameObject().activeSelf());
    // The new player car becomes the centre of the traffic.
    auto* newCar = world.Create("NewCar");
    newCar->transform().SetPosition({0, 0, 0});
    traffic->ChangeNewPlayerCar(&newCar->transform());
    EXPECT_EQ(traffic->player(), &newCar->transform());
    world.RunFor(2, 0.02);
    for (TrafficCar* c : traffic->activeVehicles())
        EXPECT_LE(Vector3::Distance(c->transform().position(), {0, 0, 0}), 180.5f);
}

}  // namespace
