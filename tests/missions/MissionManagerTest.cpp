// The challenge managers in the built city: which level a saved level builds, the countdown and how it
// ends, what the 3-2-1-GO switches on per challenge, the play-start count and the first police intro.
#include <string>
#include <vector>

#include "game/city/CarComponent.h"
#include "game/city/DirectionArrow.h"
#include "game/city/LevelManager.h"
#include "game/city/MissionBankManager.h"
#include "game/city/UICopChase.h"
#include "platform/engine/Time.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/missions/MissionFixture.h"

namespace {

using missions_test::KindOf;
using MissionManagerTest = missions_test::MissionFixture;

// The saved value is stored before the city loads; the built one is the level expected to stand
// there afterwards.
struct WrapCase {
    MissionType type;
    int saved, built;
};

// The pairs sit on both sides of the wrap: Shipper keeps 9 but turns 10 into 0, and MegaRamp keeps
// 29 but turns 30 into 0. The ZigZag case is a value past the end.
TEST_F(MissionManagerTest, TheSavedLevelPicksTheLevelAndWrapsAfterTheLast) {
    const WrapCase cases[] = {{MissionType::Shipper, 10, 0},
                              {MissionType::Shipper, 9, 9},
                              {MissionType::MegaRamp, 29, 29},
                              {MissionType::MegaRamp, 30, 0},
                              {MissionType::ZigZag, 12, 0}};
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " saved " + std::to_string(c.saved));
        StartMission(c.type, c.saved);
        // The wrapped level is also written back to the saved data, not just used for building.
        EXPECT_EQ(Data().GetMissionLevel(c.type), c.built);
        ASSERT_TRUE(Manager() && Manager()->levelManager);
        const LevelDesign design = LevelDesigns::Design(KindOf(c.type), c.built);
        const engine::Vector3 start = Manager()->levelManager->startPos->transform().position();
        EXPECT_LT(engine::Vector3::Distance(start, design.start), 0.5f);
        // A design without a clock, as on the ramp course, sets no expectation here: the manager's
        // time is compared with itself.
        EXPECT_EQ(Manager()->time, design.time > 0 ? design.time : Manager()->time);
        // The car waits at the level's start until the 3-2-1-GO.
        ASSERT_NE(Car(), nullptr);
        EXPECT_LT(engine::Vector3::Distance(Car()->transform().position(), start), 1.0f);
        EXPECT_FALSE(Car()->canControl);
    }
}

// The four seconds are bracketed from the moment the count-in appears: at 3.9 s nothing has been
// handed over, at 4.1 s everything has.
TEST_F(MissionManagerTest, TheCountInTakesFourSecondsThenHandsTheCarAndTheButtonsOver) {
    StartMission(MissionType::Shipper, 3);
    engine::GameObject* countIn = Hud().uIStartMission.gameObject();
    // The mini-game dialogue comes first and starts the count-in.
    ASSERT_TRUE(world.RunUntil([&] { return countIn->activeSelf(); }, 1500, kStep));
    EXPECT_FALSE(Hud().btnReSpawn->activeSelf());
    EXPECT_FALSE(Hud().btnPause->activeSelf());
    world.RunFor(3.9, kStep);
    EXPECT_TRUE(countIn->activeSelf());
    EXPECT_FALSE(Car()->canControl);
    EXPECT_FALSE(Manager()->countDown);
    world.RunFor(0.2, kStep);
    EXPECT_FALSE(countIn->activeSelf());
    EXPECT_TRUE(Car()->canControl);
    EXPECT_TRUE(Manager()->countDown);
    EXPECT_TRUE(Hud().btnReSpawn->activeSelf());
    EXPECT_TRUE(Hud().btnPause->activeSelf());
}

TEST_F(MissionManagerTest, TheClockStopsAtZeroAndTheTimeOutFailsOnceWithZeroLeft) {
    StartMission(MissionType::Shipper, 0);
    ASSERT_TRUE(RunUntilGo());
    MissionManager& manager = *Manager();
    ASSERT_TRUE(manager.countDown);
    EXPECT_TRUE(Hud().time->activeSelf());
    // Read right after the GO, while the clock still shows the full time.
    EXPECT_EQ(Hud().txtTime->text(), MissionManager::TimeText(manager.time));
    // Started again with a short clock: the first count is stopped, so only one can end the run.
    manager.time = 3;
    manager.StartCountTime();
    // The first entry is taken before any time passes, then one follows each second. With 3 on the
    // clock the fourth entry is the first zero, and the two after it show that the clock goes no
    // lower.
    std::vector<std::string> shown{Hud().txtTime->text()};
    for (int s = 0; s < 5; ++s) {
        world.RunFor(1, kStep);
        shown.push_back(Hud().txtTime->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00:03", "00:00:02", "00:00:01", "00:00:00", "00:00:00",
                                               "00:00:00"}));
    // One failure although the clock was started twice: the count begun by the GO must not end the
    // run a second time.
    EXPECT_EQ(Fail().opened, 1);
    EXPECT_EQ(Fail().loseReason, LoseReason::TimeOut);
    EXPECT_EQ(UIInstance::Instance->coutTime, 0);
    EXPECT_FALSE(manager.countDown);
    // The two values lie on either side of a minute, where the seconds carry over.
    EXPECT_EQ(MissionManager::TimeText(75), "00:01:15");
    EXPECT_EQ(MissionManager::TimeText(59), "00:00:59");
}

// A clock of 2 shows zero after 2 s and fails after 3 s, so the samples at 2.9 s and 3.1 s enclose
// the moment.
TEST_F(MissionManagerTest, TheTimeOutFiresOneSecondAfterTheClockShowsZero) {
    StartMission(MissionType::ZigZag, 0);
    ASSERT_TRUE(RunUntilGo());
    Manager()->time = 2;
    Manager()->StartCountTime();
    world.RunFor(2.9, kStep);
    EXPECT_EQ(Fail().opened, 0);
    world.RunFor(0.2, kStep);
    EXPECT_EQ(Fail().opened, 1);
}

TEST_F(MissionManagerTest, TheBankChaseWinsOnTheClockWithTrafficOffAndThePoliceOn) {
    StartMission(MissionType::RopeBank, 3);
    auto& bank = *GameManager::Instance->missionBankManager;
    // Level 3 is the first with two police cars, by 1 + 3 / 3.
    ASSERT_EQ(bank.carAiList.size(), 2u);
    // The police stand with engines off through the count-in, and the GO starts them.
    for (const auto& police : bank.carAiList) EXPECT_FALSE(police->engineRunning());
    ASSERT_TRUE(RunUntilGo());
    EXPECT_FALSE(GameManager::Instance->trafficComponent->gameObject().activeSelf());
    for (const auto& police : bank.carAiList) EXPECT_TRUE(police->engineRunning());
    EXPECT_TRUE(Hud().uiCopChase->copeChase->activeSelf());
    // A clock of 1 reaches zero after one second and ends the chase a second later, just inside
    // the 2.1 s run. The time-out that fails a delivery is the win here.
    bank.time = 1;
    bank.StartCountTime();
    world.RunFor(2.1, kStep);
    EXPECT_EQ(Win().opened, 1);
    EXPECT_EQ(Fail().opened, 0);
    // The win stopped the police; a fail flow after it does not open.
    for (const auto& police : bank.carAiList) EXPECT_FALSE(police->engineRunning());
    MissionManager::OpenFail(LoseReason::CarBroke);
    EXPECT_EQ(Fail().opened, 0);
}

TEST_F(MissionManagerTest, TheDeliverySwitchesTrafficOnAndTheRampCourseStartsNoClock) {
    StartMission(MissionType::Shipper, 1);
    ASSERT_TRUE(RunUntilGo());
    EXPECT_TRUE(GameManager::Instance->trafficComponent->gameObject().activeSelf());
    EXPECT_TRUE(Manager()->countDown);

    // This loads the city a second time within the test, so the manager and the traffic are looked
    // up afresh below instead of being kept from the first load.
    StartMission(MissionType::MegaRamp, 2);
    EXPECT_TRUE(Manager()->levelManager->timeline);
    // The intro timeline ends on its signal, the mini-game dialogue follows, then the 3-2-1-GO.
    ASSERT_TRUE(RunUntilGo());
    // The ramp design has time 0, so the GO hands over the car without starting a count or showing
    // the clock.
    EXPECT_FALSE(Manager()->countDown);
    EXPECT_FALSE(Hud().time->activeSelf());
    EXPECT_FALSE(GameManager::Instance->trafficComponent->gameObject().activeSelf());
}

TEST_F(MissionManagerTest, TheFirstTenStartsAreCountedAndLoggedWithTheLevel) {
    // Analytics must be running before StartMission, because the events checked below are logged
    // while the city loads and in its first frame.
    GameRootFirst();
    StartAnalytics();
    PlayerPreb::SetPlayerSession(0);
    StartMission(MissionType::ZigZag, 4);
    // The event name carries the count as it was before this start: at 0 it logs the name ending
    // in 0, then stores 1.
    EXPECT_EQ(Count("x_play_start_count_0"), 1);
    EXPECT_EQ(LastParam("x_play_start_count_0", "mission"), "zigzac_mission");
    EXPECT_EQ(PlayerPreb::PlayerSession(), 1);
    EXPECT_EQ(LastParam("x_screen_mission", "mission"), "zigzac_mission");
    EXPECT_EQ(LastParam("x_level_zigzac_start", "level"), "4");

    // At 10 the counting is over: no count event is logged and the stored value stays, while the
    // level's own start event is still sent.
    PlayerPreb::SetPlayerSession(10);
    StartMission(MissionType::Shipper, 0);
    EXPECT_EQ(Count("x_play_start_count_10"), 0);
    EXPECT_EQ(PlayerPreb::PlayerSession(), 10);
    EXPECT_EQ(LastParam("x_level_ship_start", "level"), "0");
}

// StartMission marks the police intro as seen, so the first half repeats its steps by hand with
// that flag at 0. The flag must be set before the city loads.
TEST_F(MissionManagerTest, TheFirstBankChasePlaysThePoliceIntroTheNextGoesStraightToTheCount) {
    GameRootFirst();
    PlayerPreb::SetFirstTimeOpenGame(1);
    AddCatalogues();
    UIInstance::Instance->currentMission = MissionType::RopeBank;
    PlayerPreb::SetFirstWanted(0);
    StartCity();
    world.Frame(kStep);
    EXPECT_FALSE(Hud().uIStartMission.gameObject()->activeSelf());
    // By now the intro has begun: it has marked itself as seen and set the cut-scene type.
    world.RunFor(2.5, kStep);
    EXPECT_EQ(PlayerPreb::FirstWanted(), 1);
    EXPECT_EQ(GameManager::Instance->cutSceneType, CutSceneType::PoliceWanted);

    StartMission(MissionType::RopeBank, 0);
    // With the intro seen, the count-in is already up after the first frame, with no dialogue
    // before it.
    EXPECT_TRUE(Hud().uIStartMission.gameObject()->activeSelf());
}

TEST_F(MissionManagerTest, TimeTrialCheckpointsShowOneAtATimeAndTheArrowFollowsThem) {
    StartMission(MissionType::Rada, 2);
    LevelManager& level = *Manager()->levelManager;
    ASSERT_GE(level.shipPos.size(), 2u);
    EXPECT_TRUE(level.shipPos[0]->activeSelf());
    for (std::size_t k = 1; k < level.shipPos.size(); ++k) EXPECT_FALSE(level.shipPos[k]->activeSelf());
    // The finish stays hidden as well while checkpoints remain.
    EXPECT_FALSE(level.endPos->activeSelf());
    ASSERT_TRUE(RunUntilGo());
    // The arrow above the car turns towards the first checkpoint.
    CarComponent* car = Car()->gameObject().GetComponent<CarComponent>();
    ASSERT_TRUE(car && car->directionArrow);
    // Gives the arrow time to turn before its heading is measured.
    world.RunFor(3, kStep);
    engine::Transform& arrow = car->directionArrow->transform();
    engine::Vector3 to = level.shipPos[0]->transform().position() - arrow.position();
    // The arrow hangs above the car, so heights are dropped from both vectors and only the heading
    // is compared.
    to.y = 0;
    engine::Vector3 forward = arrow.forward();
    forward.y = 0;
    // The dot product of two unit vectors is the cosine of the angle between them; above 0.95
    // means within about 18 degrees.
    EXPECT_GT(engine::Vector3::Dot(to.Normalized(), forward.Normalized()), 0.95f);
}

}  // namespace
