// The scripted player's hands on the wheel in the built city: a wait at the kerb leaves the traffic's lane
// free (the traffic does not see the player's car and runs into one standing in its lane).
#include <cmath>
#include <memory>

#include "autoplay/AutoplayDriver.h"
#include "platform/app/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/city/CityLayout.h"
#include "tests/city_world/CityFixture.h"

using namespace engine;

namespace {

// The city without its traffic, so nothing but the driver moves the car.
class AutoplayDriverTest : public city_test::CityFixture {
  protected:
    CityBuilder::Options options() const override {
        CityBuilder::Options o;
        o.trafficCars = 0;
        return o;
    }
    void TearDown() override { CarSceneManager::SetInputOverride(nullptr); }
};

TEST_F(AutoplayDriverTest, PullOverStopsAtTheKerbOnTheSideOfTheStreetTheCarStandsOn) {
    // An east-west street between two junctions, the car heading east in either lane: the kerb it makes
    // for is the one beyond the lane it stands in (the right-hand lane's own, or across the centre line
    // from the oncoming lane).
    const float line = CityLayout::StreetLine(3);
    const float x0 = CityLayout::StreetLine(4) + 10;
    struct Case {
        const char* name;
        float offset;  // metres from the street's line, + north
    };
    for (const Case& c : {Case{"right-hand lane", -CityLayout::kLaneOffset},
                          Case{"oncoming lane", CityLayout::kLaneOffset}}) {
        SCOPED_TRACE(c.name);
        CarController* car = CarSceneManager::Spawn(CarTemplates::PlayerCar(Catalogue().playerCar[0]),
                                                    {x0, 0.05f, line + c.offset}, Quaternion::Euler(0, 90, 0),
                                                    true, true, true);
        ASSERT_NE(car, nullptr);
        Random random(1);
        auto driver = std::make_shared<AutoplayDriver>(world.engine(), random);
        CarSceneManager::SetInputOverride(driver);
        driver->PullOver();
        Seconds(0.5);
        EXPECT_FALSE(driver->AtKerb());
        Seconds(11.5);
        EXPECT_TRUE(driver->AtKerb());
        const Vector3 parked = car->transform().position();
        const float off = parked.z - line;
        // Clear of the lane: a traffic car's side keeps within a metre of its lane's middle, 2 m off the
        // line.
        EXPECT_GT(std::fabs(off), CityLayout::kLaneOffset + 2.2f);
        EXPECT_LT(std::fabs(off), CityLayout::kRoadWidth / 2 + 1);
        EXPECT_EQ(off > 0, c.offset > 0);
        // A little way on along the street, not off round a corner, and standing there.
        EXPECT_GT(parked.x, x0);
        EXPECT_LT(parked.x, x0 + 30);
        Seconds(3);
        EXPECT_LT(Vector3::Distance(car->transform().position(), parked), 0.2f);
        EXPECT_LT(car->speed, 1);
        CarSceneManager::SetInputOverride(nullptr);
        driver.reset();
        world.engine().Destroy(&car->gameObject());
        Steps(1);
    }
}

// A car pinned nose to nose by something that pushes it back down the street (a traffic car in its lane,
// which does not see it) moves, but not forwards: the driver takes it as stuck and backs off, steering
// out of the way, as it does when the car stands still.
TEST_F(AutoplayDriverTest, ACarPushedBackDownTheStreetBacksOffAsAStuckOneDoes) {
    const float line = CityLayout::StreetLine(3);
    const float x0 = CityLayout::StreetLine(4) + 10;
    CarController* car =
        CarSceneManager::Spawn(CarTemplates::PlayerCar(Catalogue().playerCar[0]), {x0, 0.05f, line},
                               Quaternion::Euler(0, 90, 0), true, true, true);
    ASSERT_NE(car, nullptr);
    Random random(1);
    auto driver = std::make_shared<AutoplayDriver>(world.engine(), random);
    CarSceneManager::SetInputOverride(driver);
    driver->Toward({CityLayout::StreetLine(5) - 10, 0, line});
    Seconds(1);
    // A heavy wall across the street just ahead, moved back toward the car at a jogging pace.
    GameObject* wall = world.Create("Pusher");
    auto* box = wall->AddComponent<BoxCollider>();
    box->SetSize({1, 3, 10});
    auto* body = wall->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    float wallX = car->transform().position().x + 4;
    wall->transform().SetPosition({wallX, 1.5f, line});
    bool backedOff = false;
    float metresPushed = 0;
    const float start = car->transform().position().x;
    for (int i = 0; i < 500 && !backedOff; ++i) {
        wallX -= 3.0f * static_cast<float>(kStep);
        body->MovePosition({wallX, 1.5f, line});
        Steps(1);
        metresPushed = start - car->transform().position().x;
        backedOff = car->brakeInput == 1 && car->throttleInput == 0 && std::fabs(car->steerInput) == 1;
    }
    EXPECT_GT(metresPushed, 4);  // moved far enough to pass as moving
    EXPECT_TRUE(backedOff);
}

}  // namespace
