// Every kind of challenge can be finished: the first level and a later one of each are played from the
// city's load to the win, with the AI driver following the level's drivable line.
#include <string>

#include "game/city/LevelManager.h"
#include "game/city/MissionBankManager.h"
#include "game/city/MissionCheckPointManager.h"
#include "game/city/UIRadaMission.h"
#include "platform/vehicle/AICarController.h"
#include "tests/missions/MissionFixture.h"

namespace {

using missions_test::KindOf;

// The level counts from 0, as LevelDesigns::Design expects.
struct DriveCase {
    MissionType type;
    int level;
};

// The array is indexed by the enum's value, so it must follow the order of MissionType. GoogleTest
// needs unique names of letters, digits and underscores; the Shipper case at level 6 becomes
// Shipper_6.
std::string CaseName(const testing::TestParamInfo<DriveCase>& info) {
    static const char* names[] = {"None", "CatchRob", "RopeBank", "Shipper", "Rada", "MegaRamp", "ZigZag"};
    return std::string(names[static_cast<int>(info.param.type)]) + "_" + std::to_string(info.param.level);
}

class LevelDriveTest : public missions_test::MissionFixture, public testing::WithParamInterface<DriveCase> {};

TEST_P(LevelDriveTest, TheAiDriverFinishesTheLevelBeforeItsClock) {
    const DriveCase c = GetParam();
    // The level must be below the kind's count: a saved level past the end wraps when the city
    // loads, and the route taken here would then belong to another level.
    const LevelDesign design = LevelDesigns::Design(KindOf(c.type), c.level);
    StartMission(c.type, c.level);
    ASSERT_TRUE(Manager());
    ASSERT_TRUE(Manager()->levelManager);
    ASSERT_TRUE(RunUntilGo()) << "the 3-2-1-GO never handed the car over";
    engine::CarController* car = Car();
    ASSERT_NE(car, nullptr);
    // Traffic is left out: the drive checks the course, not dodging.
    if (GameManager::Instance->trafficComponent)
        GameManager::Instance->trafficComponent->gameObject().SetActive(false);
    auto* ai = car->gameObject().AddComponent<engine::AICarController>();
    ai->waypoints = design.route;
    // The bank chase is won by lasting until the clock runs out, so the driver keeps circling; in
    // the other kinds it follows the line once.
    ai->loop = c.type == MissionType::RopeBank;
    ai->cruiseSpeed = c.type == MissionType::RopeBank ? 50 : 45;
    ai->waypointRadius = 5;
    // The ramp course has no clock, so 90 s stands in as its limit.
    const int clock = design.time > 0 ? design.time : 90;
    // The limit is counted in steps: a ramp run gets 95 s, about 4750 steps of 0.02 s. The 5 s
    // beyond the clock let a time-out open its popup, so that a loss is reported with its reason
    // below.
    ASSERT_TRUE(world.RunUntil([&] { return Result(); }, static_cast<int>((clock + 5) / kStep), kStep))
        << "no result; the car is at " << car->transform().position().x << ", "
        << car->transform().position().z << " after waypoint " << ai->currentWaypoint;
    EXPECT_EQ(Win().opened, 1);
    EXPECT_EQ(Fail().opened, 0) << "lost with reason " << static_cast<int>(Fail().loseReason);
    // The result stopped the clock, which never showed a negative time.
    EXPECT_FALSE(Manager()->countDown);
    EXPECT_GE(UIInstance::Instance->coutTime, 0);
    if (c.type == MissionType::Rada) {
        // The list holds the checkpoints still to be passed, so a finished run leaves it empty.
        EXPECT_TRUE(Manager()->levelManager->shipPos.empty()) << "a checkpoint was left";
        EXPECT_TRUE(Hud().uiRadaMission.gameObject()->activeSelf());
        EXPECT_GT(Hud().uiRadaMission->score, 0);
    }
    if (c.type == MissionType::RopeBank) {
        EXPECT_EQ(GameManager::Instance->missionBankManager->carAiList.size(), design.police.size());
    }
}

// The later bank level also changes the chase: level 4 has two police cars, level 0 only one.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelDriveTest,
    testing::Values(DriveCase{MissionType::Shipper, 0}, DriveCase{MissionType::Shipper, 6},
                    DriveCase{MissionType::Rada, 0}, DriveCase{MissionType::Rada, 5},
                    DriveCase{MissionType::ZigZag, 0}, DriveCase{MissionType::ZigZag, 5},
                    DriveCase{MissionType::MegaRamp, 0}, DriveCase{MissionType::MegaRamp, 7},
                    DriveCase{MissionType::RopeBank, 0}, DriveCase{MissionType::RopeBank, 4}),
    CaseName);

}  // namespace
