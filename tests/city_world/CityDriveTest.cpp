// Driving in the built city: the garage spots place a car clear of its doorway, the route line finds the
// roads to every mission marker, and the ramp park's big ramp launches a car that lands on the ground.
#include <cmath>
#include <string>
#include <vector>

#include "game/data/CarItemData.h"
#include "platform/nav/RouteLineDrawer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/cars/CarRig.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/city/CityLayout.h"
#include "tests/city_world/CityFixture.h"

using namespace engine;

namespace {

using CityDriveTest = city_test::CityFixture;

// True when a point lies inside a box collider's volume.
bool Inside(const BoxCollider& box, const Vector3& world) {
    const Vector3 local = box.transform().InverseTransformPoint(world) - box.center();
    const Vector3 half = box.size() * 0.5f;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
}

TEST_F(CityDriveTest, CarsPlacedAtEachGarageStandClearOfTheDoorway) {
    const Prefab car = CarTemplates::PlayerCar(Catalogue().playerCar[10]);
    for (std::size_t id = 0; id < city.garaPos.size(); ++id) {
        SCOPED_TRACE(id);
        Transform* spot = city.garaPos[id];
        CarController* c = CarSceneManager::Spawn(car, spot->position(), spot->rotation(), true, false, true);
        ASSERT_NE(c, nullptr);
        c->Stop();
        Seconds(1);
        EXPECT_TRUE(c->isGrounded);
        EXPECT_NEAR(c->transform().position().y, 0, 0.15f);
        // Nowhere near the entrance's trigger, so a car placed there is not sent straight back.
        const auto* zone = city.garageEntrances[id]->GetComponent<BoxCollider>();
        ASSERT_NE(zone, nullptr);
        for (float dz : {-2.5f, 0.0f, 2.5f})
            EXPECT_FALSE(Inside(*zone, c->transform().TransformPoint({0, 1, dz})));
        world.engine().Destroy(&c->gameObject());
        Steps(1);
    }
}

TEST_F(CityDriveTest, RouteLineLeadsOverTheRoadsToEveryMissionMarker) {
    Transform* spot = city.garaPos[0];
    CarController* car = CarSceneManager::Spawn(CarTemplates::PlayerCar(Catalogue().playerCar[0]),
                                                spot->position(), spot->rotation(), true, false, true);
    RouteLineDrawer* line = CarRig::Of(car->gameObject())->parts.routeLine.get();
    ASSERT_NE(line, nullptr);
    for (GameObject* marker : city.suggestMission) {
        line->SetDestination(&marker->transform());
        line->Draw();
        Steps(1);
        ASSERT_GE(line->points().size(), 3u) << marker->name();
        EXPECT_LT(Vector3::Distance(line->points().back(), marker->transform().position()), 1.0f)
            << marker->name();
    }
}

TEST_F(CityDriveTest, BigRampLaunchesACarThatLandsOnTheGround) {
    CityLayout layout;
    const CityLayout::Ramp& big = layout.ramps().back();
    ASSERT_GE(big.height, 8);
    // On the street south of the ramp park, heading north at the ramp at 90 km/h.
    const Vector3 start = big.foot.position - Vector3(0, 0, 10) + Vector3(0, 0.05f, 0);
    CarController* car = CarSceneManager::Spawn(CarTemplates::PlayerCar(Catalogue().playerCar[12]), start,
                                                Quaternion::Euler(0, big.foot.yaw, 0), true, false, true);
    Steps(2);
    car->body()->SetVelocity({0, 0, 25});
    car->throttleInput = 1;
    float highest = 0;
    bool flew = false;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        const float y = car->transform().position().y;
        highest = std::max(highest, y);
        if (!car->isGrounded && y > big.height * 0.6f) flew = true;
        // A hard landing may sink the body onto the ground for a moment; lower than that is falling through.
        ASSERT_GT(y, -0.8f) << "fell through at step " << i;
    }
    EXPECT_TRUE(flew);
    EXPECT_GT(highest, big.height * 0.8f);
    // Back on its wheels on the ground beyond the ramp.
    car->Stop();
    Seconds(2);
    EXPECT_TRUE(car->isGrounded);
    EXPECT_NEAR(car->transform().position().y, 0, 0.3f);
    EXPECT_GT(car->transform().position().z, big.foot.position.z + big.length);
}

// Journals which objects' bodies enter the trigger it sits on, as the city's trigger components see them.
class EntryLog : public engine::Component {
  public:
    std::vector<std::string> tags;

  protected:
    void OnTriggerEnter(engine::Collider& other) override {
        engine::Rigidbody* body = other.attachedRigidbody();
        tags.push_back(body ? body->gameObject().tag() : other.gameObject().tag());
        colliderTags.push_back(other.gameObject().tag());
    }

  public:
    std::vector<std::string> colliderTags;  // the tag of the collider's own object
};

TEST_F(CityDriveTest, DrivingDownTheDockRoadEntersTheDockZoneThenTheHarbour) {
    auto* dock = city.dockZone->AddComponent<EntryLog>();
    auto* water = city.deathZones[0]->AddComponent<EntryLog>();
    CityLayout layout;
    // From the ring's southern middle down the dock road's southbound lane, on past its end and the quay.
    const auto spot = layout.LaneSpot(layout.ringNodes()[3], layout.dockNode(), 0.05f);
    CarController* car = CarSceneManager::Spawn(CarTemplates::PlayerCar(Catalogue().playerCar[4]),
                                                spot.position + Vector3(0, 0.05f, 0),
                                                Quaternion::Euler(0, spot.yaw, 0), true, false, true);
    ASSERT_NE(car, nullptr);
    car->throttleInput = 1;
    ASSERT_TRUE(world.RunUntil([&] { return !water->tags.empty(); }, 1000, kStep))
        << "never reached the water";
    ASSERT_FALSE(dock->tags.empty());
    EXPECT_EQ(dock->tags.front(), "Player");
    EXPECT_EQ(dock->colliderTags.front(), "Player");
    EXPECT_EQ(water->tags.front(), "Player");
}

TEST_F(CityDriveTest, RetaggingAPoliceTrafficCarRetagsTheCollidersTriggersHear) {
    GameObject* go = world.engine().Instantiate(CarTemplates::PoliceTrafficCar(0), Vector3(0, -500, 0),
                                                Quaternion::identity());
    CarTemplates::SetCarTag(*go, "Police");
    EXPECT_EQ(go->tag(), "Police");
    for (Collider* c : go->GetComponentsInChildren<Collider>(true)) {
        const std::string& name = c->gameObject().name();
        if (name == "CabinShape" || name == "Skid") EXPECT_EQ(c->gameObject().tag(), "Police") << name;
    }
}

}  // namespace
