// The player car: stats from the catalogue and upgrades, health and damage, break-down, nitro, distance,
// cosmetics and the hand-over of control.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/GameStateManager.h"
#include "game/city/CarCustomManager.h"
#include "game/city/LevelManager.h"
#include "game/city/MissionShipperManager.h"
#include "game/city/ScoreTitleChild.h"
#include "game/city/UIScoreTitle.h"
#include "game/city/UISpeedDetail.h"
#include "game/city/WantedStars.h"
#include "game/screens/UIFail.h"
#include "game/ui/UIInstance.h"
#include "platform/physics/Collision.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/city/CityWorld.h"

namespace {

using city_test::CityWorld;

// Lets a test hand a contact to a car's health as the physics would.
class HitProbe : public CarHP {
  public:
    using CarHP::OnCollisionEnter;
};

// Adds to the city fixture a way to deal a contact of known strength and a meter that counts
// offences.
class CarTest : public CityWorld {
  protected:
    // A contact of that strength with an object of that tag (a body of that mass when mass > 0).
    void Hit(CarHP& health, const std::string& tag, float impact, float mass = 0) {
        // A new object for each contact, because a hit can change the tag of the object that was
        // struck.
        engine::GameObject* other = world.Create("Other");
        other->SetTag(tag);
        engine::Collision c;
        c.collider = other->AddComponent<engine::BoxCollider>();
        if (mass > 0) {
            auto* body = other->AddComponent<engine::Rigidbody>();
            body->SetMass(mass);
            c.rigidbody = body;
            // ImpactStrength multiplies by mass / 1000, so the impulse is divided by it beforehand
            // and the strength arrives as asked: 1.5 with mass 2000 becomes 0.75, and the rule
            // doubles it back to 1.5.
            impact = impact * 1000 / mass;
        }
        // An impulse of 10000 makes a strength of 1 when no body takes part.
        c.impulse = {impact * 10000, 0, 0};
        static_cast<HitProbe&>(health).OnCollisionEnter(c);
    }
    // A wanted meter on the HUD past its start delay: each offence it counts shows in the count toward the
    // next star.
    void CountOffences() {
        engine::GameObject* go = world.Create("WantedStars");
        go->transform().SetParent(&Hud().transform());
        WantedStars* meter = go->AddComponent<WantedStars>();
        meter->startCheckWanted = true;
        Hud().wantedStars = meter;
    }
    float Offences() const { return UIInstance::Instance->countForWantedStar; }
};

TEST_F(CarTest, StatsFollowTheCatalogueAndTheUpgradeLevels) {
    LoadCity();
    CarItemData& record = GameDataManager::Instance->carGameData.playerCar[CarId()];
    record.speed = 200;
    record.accel = 300;
    record.handling = 50;
    record.nitro = 2;
    engine::CarController& car = *Car();
    Component().GetCarData(CarId());
    // Top speed is half the catalogue's 200, torque is taken as it is, handling 50 becomes 0.5 for
    // both strengths, and nitro 2 becomes 2/6.
    EXPECT_FLOAT_EQ(car.maxspeed, 100);
    EXPECT_FLOAT_EQ(car.maxEngineTorque, 300);
    EXPECT_FLOAT_EQ(car.ESPStrength, 0.5f);
    EXPECT_FLOAT_EQ(car.TCSStrength, 0.5f);
    EXPECT_FLOAT_EQ(car.nitroUsingTime, 1.0f / 3);
    // Five levels of each kind add 5 to top speed, 50 to torque, 0.25 to both strengths and 5/6 to
    // the nitro time, which goes from 2/6 to 7/6.
    for (UpgradeType type :
         {UpgradeType::Speed, UpgradeType::Accel, UpgradeType::Handling, UpgradeType::Nitro})
        for (int i = 0; i < 5; ++i) Data().SetCarUpgrade(type, CarId());
    Component().GetCarData(CarId());
    EXPECT_FLOAT_EQ(car.maxspeed, 105);
    EXPECT_FLOAT_EQ(car.maxEngineTorque, 350);
    EXPECT_FLOAT_EQ(car.ESPStrength, 0.75f);
    EXPECT_FLOAT_EQ(car.TCSStrength, 0.75f);
    EXPECT_FLOAT_EQ(car.nitroUsingTime, 7.0f / 6);
    Component().GetCarData(999);
    EXPECT_FLOAT_EQ(car.maxspeed, 105) << "an id outside the catalogue leaves the tuning";
}

TEST_F(CarTest, TheImpactRuleScalesByTheOtherBodysMass) {
    engine::Collision c;
    // The length counts, not one axis: sides of 30000 and 40000 give 50000, a strength of 5. The
    // body of mass 2000 then doubles it to 10.
    c.impulse = {0, 30000, 40000};
    EXPECT_FLOAT_EQ(CarHP::ImpactStrength(c), 5);
    engine::GameObject* other = world.Create("Truck");
    auto* body = other->AddComponent<engine::Rigidbody>();
    body->SetMass(2000);
    c.rigidbody = body;
    EXPECT_FLOAT_EQ(CarHP::ImpactStrength(c), 10);
}

TEST_F(CarTest, EachKindOfHitCostsItsHealth) {
    NotFirstVisit();
    LoadCity();
    world.Frame();
    HitProbe* health = world.Create("Probe")->AddComponent<HitProbe>();
    CountOffences();
    // Damage rises in steps above a threshold: an untagged object costs nothing at 0.8 but 5 at
    // 0.9, traffic starts between 0.2 and 0.3, and police contact, at 25, is the dearest. Traffic
    // is the one kind in this table that counts as an offence.
    const struct {
        const char* tag;
        float impact;
        int cost;
        int offences;
    } hits[] = {{"Untagged", 1.5f, 8, 0}, {"Untagged", 2.5f, 10, 0}, {"Untagged", 0.9f, 5, 0},
                {"Untagged", 0.8f, 0, 0}, {"Traffic", 0.3f, 2, 1},   {"Traffic", 0.2f, 0, 0},
                {"Police", 0.9f, 25, 0},  {"Police", 0.2f, 0, 0}};
    for (const auto& h : hits) {
        // Health and count are reset for each row, so neither the costs nor the offences add up
        // across rows.
        health->hp = 100;
        UIInstance::Instance->countForWantedStar = 0;
        Hit(*health, h.tag, h.impact);
        EXPECT_EQ(100 - health->hp, h.cost) << h.tag << " at " << h.impact;
        EXPECT_EQ(Offences(), h.offences) << h.tag << " at " << h.impact;
    }
    health->hp = 100;
    Hit(*health, "Untagged", 1.5f, 2000);
    EXPECT_EQ(health->hp, 92) << "the same strength through a heavy body";

    UIInstance::Instance->stopBreakCar = true;
    health->hp = 100;
    Hit(*health, "Police", 3);
    EXPECT_EQ(health->hp, 100) << "no damage while the result screens hold it off";
}

TEST_F(CarTest, AnObstacleCountsOnceWhateverTheStrengthAndEvenWithDamageOff) {
    NotFirstVisit();
    LoadCity();
    world.Frame();
    HitProbe* health = world.Create("Probe")->AddComponent<HitProbe>();
    UIInstance::Instance->stopBreakCar = true;
    CountOffences();
    engine::GameObject* cone = world.Create("Cone");
    cone->SetTag("Obstacle");
    // Built by hand rather than through Hit, because both contacts have to come from the same
    // cone. No impulse is set, so the count does not depend on strength.
    engine::Collision c;
    c.collider = cone->AddComponent<engine::BoxCollider>();
    static_cast<HitProbe*>(health)->OnCollisionEnter(c);
    static_cast<HitProbe*>(health)->OnCollisionEnter(c);
    EXPECT_EQ(Offences(), 1);
    // The first contact takes the Obstacle tag away, and that is why the second is not counted
    // again. Code that looks for obstacles by tag will no longer find this one.
    EXPECT_EQ(cone->tag(), "Untagged");
    EXPECT_FLOAT_EQ(PlayerPreb::GetDailyAchievement(static_cast<int>(AchievementType::CrashObstacles)), 1);
    EXPECT_EQ(Hud().uIScoreTitle->scoreObstacleCount->value, 1);
}

TEST_F(CarTest, StoredHealthShowsOnTheSpawnedCar) {
    NotFirstVisit();
    AddCatalogues();
    GameRootFirst();
    // Health has to be stored before LoadCity, because the car picks it up when it spawns.
    Data().SetCarHp(Data().GetCurrentItemUserUse(ItemType::Car), 45);
    LoadCity();
    world.Frame();
    EXPECT_EQ(Health().hp, 45);
    EXPECT_FALSE(Health().glass->activeSelf());
    for (const auto& part : Health().detachParts) EXPECT_FALSE(part->gameObject().activeSelf());
    EXPECT_FALSE(City().isCarBreak);
}

TEST_F(CarTest, ABreakDownOpensTheFlowOfTheVisit) {
    // In free roam the wanted stars decide: 5 open fine, 4 open crash. RopeBank at the same 5
    // stars opens the fail screen with reason 2 instead, so the mission outranks the stars.
    const struct {
        MissionType mission;
        int stars;
        const char* flow;
    } cases[] = {{MissionType::None, 5, "fine"},
                 {MissionType::None, 4, "crash"},
                 {MissionType::RopeBank, 5, "fail2"},
                 {MissionType::Shipper, 0, "crash"}};
    NotFirstVisit();
    withPopups = true;
    LoadCity();
    world.Frame();
    // Each Opened() call reports what opened since the last one, so this call throws away the
    // popups of the start.
    Opened();
    for (const auto& c : cases) {
        UIInstance::Instance->currentMission = c.mission;
        PlayerPreb::SetWantedStars(c.stars);
        Health().ShowBreakDownFlow();
        std::vector<std::string> opened = Opened();
        // The fail screen is the real one on the UI root.
        if (UIFail* fail = UIInstance::Instance->uiFail.get(); fail && fail->gameObject().activeSelf()) {
            // Put into the same list with its reason as a number, so that one comparison covers
            // both ways of opening. It is then closed, or the next case would find it still
            // active.
            opened.push_back("fail" + std::to_string(int(fail->loseReason)));
            fail->Close();
        }
        EXPECT_EQ(opened, std::vector<std::string>{c.flow})
            << int(c.mission) << " at " << c.stars << " stars";
    }
}

TEST_F(CarTest, ACarStoredBrokenBreaksDownAtSpawnWithoutTheExplosion) {
    NotFirstVisit();
    AddCatalogues();
    GameRootFirst();
    // Zero stored before the load makes the spawn itself the moment of break-down; no contact has
    // taken place.
    Data().SetCarHp(Data().GetCurrentItemUserUse(ItemType::Car), 0);
    withPopups = true;
    LoadCity();
    world.Frame();
    EXPECT_TRUE(City().isCarBreak);
    EXPECT_FALSE(Car()->canControl);
    EXPECT_EQ(Opened(), std::vector<std::string>{"crash"});
    EXPECT_FALSE(Health().exploVFX->isPlaying());
    EXPECT_TRUE(Health().fireVFX->isPlaying());
    EXPECT_TRUE(Car()->wheels().empty()) << "the wheels are off";

    HitProbe& health = static_cast<HitProbe&>(Health());
    Hit(health, "Police", 5);
    EXPECT_EQ(health.hp, 0) << "a broken car ignores contacts";
}

TEST_F(CarTest, TheCountdownNeverGivesABrokenCarControlInAChallenge) {
    NotFirstVisit();
    AddCatalogues();
    GameRootFirst();
    UIInstance::Instance->currentMission = MissionType::Shipper;
    Data().SetCarHp(Data().GetCurrentItemUserUse(ItemType::Car), 0);
    withPopups = true;
    LoadCity();
    // The running delivery's level, asleep, with only its start point.
    engine::GameObject* manager = world.Create("MissionShipperManager");
    manager->SetActive(false);
    City().missionShipperManager = manager->AddComponent<MissionShipperManager>();
    City().missionShipperManager->levelManager = world.Create("Level")->AddComponent<LevelManager>();
    City().missionShipperManager->levelManager->startPos = world.Create("LevelStart");
    City().SpawnCarInMission();
    ASSERT_NE(Car(), nullptr);
    EXPECT_FALSE(Car()->canControl) << "a mission car starts without control";
    world.Frame();
    EXPECT_EQ(Opened(), std::vector<std::string>{"crash"});

    // GiveControl reports whether control was given. On a broken car it refuses and opens the
    // break-down flow again.
    EXPECT_FALSE(Component().GiveControl()) << "the 3-2-1-GO";
    EXPECT_FALSE(Car()->canControl);
    EXPECT_EQ(Opened(), std::vector<std::string>{"crash"}) << "the break-down flow shows again";

    Health().hp = 100;
    City().isCarBreak = false;
    EXPECT_TRUE(Component().GiveControl());
    EXPECT_TRUE(Car()->canControl);
}

TEST_F(CarTest, NitroRaisesTheTopSpeedByThirtyAndCountsOncePerPress) {
    NotFirstVisit();
    LoadCity();
    engine::CarController& car = *Car();
    car.canControl = false;  // the test sets the inputs
    // Taken once at the start, so the second press is measured against the same base: a boost that
    // piled up would show as 60.
    const float top = Component().defaultSpeed;
    auto presses = [] { return PlayerPreb::GetDailyGoal(static_cast<int>(GoalType::UseNitro)); };
    for (int press = 1; press <= 2; ++press) {
        car.boostInput = 1;
        // Ten frames with the input held must count as one press; after the release below, the
        // next press counts anew.
        world.Frames(10, 0.02);
        EXPECT_FLOAT_EQ(car.maxspeed, top + 30);
        EXPECT_TRUE(Hud().uIScoreTitle->isNitroTime);
        car.boostInput = 0;
        world.Frames(3, 0.02);
        EXPECT_FLOAT_EQ(car.maxspeed, top);
        EXPECT_FALSE(Hud().uIScoreTitle->isNitroTime);
        EXPECT_FLOAT_EQ(presses(), press);
        EXPECT_FLOAT_EQ(PlayerPreb::GetDailyAchievement(static_cast<int>(AchievementType::UseNitro)), press);
    }
}

TEST_F(CarTest, DistanceCountsOnlyInFreeRoamAtEightHundredUnitsAKilometre) {
    NotFirstVisit();
    LoadCity();
    CarComponent& car = Component();
    UISpeedDetail& speed = *Hud().uISpeedDetail;
    speed.totalDistance = 0;
    // Places the last recorded point 800 units back, so one call measures one kilometre without
    // driving.
    car.previousLoc = car.transform().position() - engine::Vector3(800, 0, 0);
    car.RecordDistance();
    EXPECT_NEAR(speed.totalDistance, 1, 1e-4);
    UIInstance::Instance->currentMission = MissionType::Shipper;
    car.previousLoc = car.transform().position() - engine::Vector3(800, 0, 0);
    car.RecordDistance();
    EXPECT_NEAR(speed.totalDistance, 1, 1e-4);
}

TEST_F(CarTest, ASkinOfIdZeroRemovesTheDecalAndAnUnknownIdChangesNothing) {
    NotFirstVisit();
    LoadCity();
    CarCustomManager& custom = *Car()->gameObject().GetComponent<CarCustomManager>();
    // The shared material is fetched once and read again after each change, so CustomCar has to
    // alter it in place rather than swap in another.
    auto material = custom.bodyMesh->sharedMaterial();
    const auto& skins = GameDataManager::Instance->garaCustomData.skin;
    ASSERT_GE(skins.size(), 2u);
    // The decal is switched on first; without that, finding it off after id 0 would prove nothing.
    custom.CustomCar(ItemType::Skin, skins[1].id);
    EXPECT_FLOAT_EQ(material->GetFloat(CarCustomManager::kUseDecal), 1);
    custom.CustomCar(ItemType::Skin, 0);
    EXPECT_FLOAT_EQ(material->GetFloat(CarCustomManager::kUseDecal), 0);
    custom.CustomCar(ItemType::Skin, 9999);
    EXPECT_FLOAT_EQ(material->GetFloat(CarCustomManager::kUseDecal), 0);

    const auto& colours = GameDataManager::Instance->garaCustomData.color;
    ASSERT_FALSE(colours.empty());
    custom.CustomCar(ItemType::Color, colours.back().id);
    EXPECT_EQ(material->color(), colours.back().color);
}

}  // namespace
