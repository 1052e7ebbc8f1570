// The fail screen: the consolation paid once, the skip raising the level once, each way on leaving the
// screen (and its MREC) behind, so that the next challenge's result can open.
#include <string>

#include "game/city/CarHP.h"
#include "game/city/MissionManager.h"
#include "game/screens/ChildWin.h"
#include "platform/engine/Time.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/results/ResultFixture.h"

namespace {

using results_test::ResultFixture;

class FailTest : public ResultFixture {};

// One row per challenge: the loss to report, then the title on the screen, the analytics event and
// the reason it must carry.
struct FailCase {
    MissionType type;
    LoseReason reason;
    const char* mode;
    const char* event;
    const char* reasonValue;
};

class FailCases : public ResultFixture, public testing::WithParamInterface<FailCase> {};

TEST_P(FailCases, EveryChallengeCountsTheAttemptAndPaysFourteenThirtyOnce) {
    const FailCase c = GetParam();
    Open(c.type, 3);
    // Taken after the city has opened, so the difference at the end is what the fail screen paid.
    const int coins = Coin();
    MissionManager::OpenFail(c.reason);
    ASSERT_TRUE(Up(Fail()));
    EXPECT_EQ(Fail().txtMode->text(), c.mode);
    EXPECT_EQ(Fail().txtTotalReward->text(), "1430");
    EXPECT_EQ(GoalMission(c.type), 1);
    EXPECT_FLOAT_EQ(Finished(), 1);
    const auto events = Named(TakeEvents(), c.event);
    // An assertion, because events[0] is read next and must exist.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param(events[0], "level"), "3") << "a fail does not raise the level";
    EXPECT_EQ(Param(events[0], "reason"), c.reasonValue);

    MissionManager::OpenFail(c.reason);  // a second loss while the screen is up
    // The repeated loss must not count a second attempt, so the goal stays at 1.
    EXPECT_EQ(GoalMission(c.type), 1);
    EXPECT_FALSE(Fail().claim->activeSelf()) << "the claim waits three seconds";
    // Just past the three seconds for which the claim is held back.
    Run(3.2);
    EXPECT_TRUE(Fail().claim->activeSelf());
    Fail().ClickClaim();
    Fail().ClickClaim();  // a second tap before the loading screen takes the input
    // A skip after the claim must do nothing: the level is still 3 further down, where a working
    // skip would have made it 4.
    Fail().ClickNext();
    EXPECT_TRUE(Leaving(Fail())) << "the claim takes the screen down";
    // Two losses and two claim taps pay a single 1430; a second payment would give 2860.
    EXPECT_EQ(Coin(), coins + 1430);
    EXPECT_EQ(Earned(TakeEvents()),
              (std::vector<std::pair<std::string, std::string>>{{"1430", "fail_coins"}}));
    EXPECT_EQ(Data().GetMissionLevel(c.type), 3);
    // A claim ends the challenge, so the reloaded city starts in free roam. The skip tested below
    // keeps its mission instead.
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::None);
    ASSERT_TRUE(CityReloaded());
    EXPECT_FALSE(Up(Fail())) << "the claim leaves the screen behind";
}

std::string FailName(const testing::TestParamInfo<FailCase>& info) {
    // The type alone is a unique test name because no challenge occurs twice in the list below.
    return std::string(EnumName(info.param.type));
}

INSTANTIATE_TEST_SUITE_P(Challenges, FailCases,
                         testing::Values(FailCase{MissionType::RopeBank, LoseReason::CarBroke, "Rope Bank",
                                                  "x_level_ropebank_fail", "car_broke_misson"},
                                         FailCase{MissionType::Shipper, LoseReason::TimeOut, "Taxi",
                                                  "x_level_ship_fail", "time_out"},
                                         FailCase{MissionType::Rada, LoseReason::DeadZone, "Time Trial",
                                                  "x_level_rada_fail", "dead_zone"},
                                         FailCase{MissionType::MegaRamp, LoseReason::DeadZone, "Mega Ramp",
                                                  "x_level_megaramp_fail", "dead_zone"},
                                         FailCase{MissionType::ZigZag, LoseReason::TimeOut, "Zig Zag",
                                                  "x_level_zigzac_fail", "time_out"}),
                         FailName);

TEST_F(FailTest, TheSkipRaisesTheLevelOnceAndIsRefusedWithABrokenCar) {
    Open(MissionType::Rada, 4);
    MissionManager::OpenFail(LoseReason::TimeOut);
    Run(0.5);  // the panel has come in
    GameManager::Instance->isCarBreak = true;
    // The refused tap must not use up the screen either: the same button has to work once the car
    // is whole again.
    Fail().ClickNext();
    EXPECT_EQ(Data().GetMissionLevel(MissionType::Rada), 4);
    GameManager::Instance->isCarBreak = false;
    // Time is stopped here so that the check for a scale of 1 proves the skip sets it running
    // again.
    engine::Time::SetTimeScale(0);
    // Two skips and a claim in a row: the level goes from 4 to 5, not 6, and no coins are earned.
    Fail().ClickNext();
    Fail().ClickNext();
    Fail().ClickClaim();
    EXPECT_TRUE(Leaving(Fail()));
    EXPECT_EQ(Data().GetMissionLevel(MissionType::Rada), 5) << "the skipped level pays nothing";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(Earned(TakeEvents()).empty());
    ASSERT_TRUE(CityReloaded());
    // The mission is kept across the reload, so the player goes straight on to the next level.
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::Rada);
    EXPECT_FALSE(Up(Fail()));
}

TEST_F(FailTest, ARestartLeavesTheScreenSoTheReplayedChallengeCanEnd) {
    Open(MissionType::RopeBank, 1);
    // A wrecked car is the state a bank chase is lost in; the restart has to bring it back to 100
    // before the reload.
    Car()->gameObject().GetComponent<CarHP>()->hp = 0;
    MissionManager::OpenFail(LoseReason::CarBroke);
    Run(0.5);
    Fail().ClickRestart();
    EXPECT_TRUE(Leaving(Fail())) << "a fail screen left up would block every later result";
    EXPECT_EQ(Car()->gameObject().GetComponent<CarHP>()->hp, 100)
        << "the bank chase's car comes back repaired";
    ASSERT_TRUE(CityReloaded());
    EXPECT_FALSE(Up(Fail()));
    // Unlike a skip, a restart leaves the level where it was.
    EXPECT_EQ(Data().GetMissionLevel(MissionType::RopeBank), 1);
    MissionManager::OpenWin();
    EXPECT_TRUE(Up(Win())) << "a fail screen left up would block this win";
}

TEST_F(FailTest, WithTheFirstTrialCarTheClaimGoesToTheGarageAndARestartKeepsTheCarsHealth) {
    Open(MissionType::Shipper, 0);
    // With this at 0 the claim leads to the Garage scene, where the cases above expect the city to
    // be loaded again.
    PlayerPreb::SetFirstTimeTryCar(0);
    MissionManager::OpenFail(LoseReason::TimeOut);
    Run(0.5);
    // A value between 0 and 100 would give away both a repair and a reset.
    Car()->gameObject().GetComponent<CarHP>()->hp = 40;
    Fail().ClickRestart();
    EXPECT_EQ(Car()->gameObject().GetComponent<CarHP>()->hp, 40) << "only the bank chase repairs the car";
    ASSERT_TRUE(CityReloaded());
    MissionManager::OpenFail(LoseReason::TimeOut);
    // The screen is a new one after the reload, so the wait for its claim starts over.
    Run(3.5);
    Fail().ClickClaim();
    // There may be no active scene while one is being swapped for another, so the pointer is
    // tested before its name is read.
    ASSERT_TRUE(world.RunUntil(
        [&] { return world.engine().activeScene() && world.engine().activeScene()->name() == "Garage"; },
        2000, kStep));
}

TEST_F(FailTest, TheScoreRowsCountUpOneAfterAnother) {
    Open(MissionType::Shipper, 0);
    // 65 seconds have to come out as one minute and five seconds, 00:01:05.
    UIInstance::Instance->coutTime = 65;
    UIInstance::Instance->obtacle = 3;
    UIInstance::Instance->airTime = 1.5f;
    MissionManager::OpenFail(LoseReason::TimeOut);
    Run(1.5);
    EXPECT_EQ(Fail().childWins[0]->txtDes->text(), "TIME: 00:01:05");
    // The second row stays hidden while the first one is counting, so at 1.5 s there is one line
    // to read.
    EXPECT_FALSE(Fail().childWins[1]->gameObject().activeSelf());
    // In all 6.5 s, enough for the other two rows to appear and reach their values.
    Run(5);
    EXPECT_EQ(Fail().childWins[1]->txtDes->text(), "Obstacle(s) Break: 3");
    EXPECT_EQ(Fail().childWins[2]->txtDes->text(), "Air Time: 1.50");
    for (const auto& row : Fail().childWins) EXPECT_FALSE(row->txtBest->activeSelf()) << "no badge on a loss";
}

TEST_F(FailTest, OutsideTheCityOrOverTheWinScreenNothingOpens) {
    Open(MissionType::Shipper, 0);
    MissionManager::OpenWin();
    // The win screen is already up, so this loss must be ignored, both on screen and in the goals.
    MissionManager::OpenFail(LoseReason::DeadZone);
    EXPECT_FALSE(Up(Fail()));
    EXPECT_EQ(GoalMission(MissionType::Shipper), 0) << "the win counts at its coins, the fail not at all";
}

// The fail screen's three ways on each take a tap at their own place once the claim has come in.
TEST_F(FailTest, EachWayOnTakesTapsAtItsOwnPlace) {
    Open(MissionType::ZigZag, 0);
    MissionManager::OpenFail(LoseReason::TimeOut);
    // Past the claim's delay, so that all three buttons are in place when their positions are
    // tested.
    Run(3.5);
    ASSERT_TRUE(Fail().claim->activeSelf());
    // An empty list means that no button lies under something else that would take its tap.
    EXPECT_EQ(CoveredButtons(Fail()), std::vector<std::string>{});
}

}  // namespace
