// The daily goals tab: the 16-hour period in the stored date form, the goal claims paid once, the
// five-step bar with its big gift, and the unlock scene that a Back plays only for a gift just claimed
// in the garage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GameStateManager.h"
#include "game/screens/GaraManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "tests/hunt/HuntFixture.h"

namespace {

using hunt_test::HuntFixture;

class DailyGoalsTest : public HuntFixture {};

// The label is read from the stored stamp, which holds whole seconds: a period that starts half a second past
// one restarts the label just under sixteen hours.
TEST_F(DailyGoalsTest, APeriodTurnsOverAtTheFirstOpeningSixteenHoursOnAndWrapsTheSetIndex) {
    const engine::DateTime start = engine::DateTime::FromCivil(2026, 3, 1, 8);
    const struct {
        int set;
        engine::DateTime opened;
        bool turns;
        int nextSet;
        const char* left;
    } cases[] = {{2, start.AddSeconds(10 * 3600), false, 2, "6H 0M"},
                 {2, start.AddSeconds(16 * 3600 + 0.5), true, 3, "15H 59M"},
                 {6, start.AddSeconds(30 * 3600), true, 0, "16H 0M"}};
    OpenHunt();
    for (const auto& c : cases) {
        const std::string at = engine::DateText::Write(c.opened);
        PlayerPreb::SetDaiLyGoals(c.set);
        clock->Set(start);
        PlayerPreb::SetTimeDailyGoal(start);
        PlayerPreb::SetDailyGoal(EnumNumber(GoalType::UseNitro), -1);
        PlayerPreb::SetGoalMission(EnumNumber(MissionType::Rada), 2);
        clock->Set(c.opened);
        Hunt().Click_DailyGoal();
        EXPECT_EQ(PlayerPreb::DaiLyGoals(), c.nextSet) << at;
        EXPECT_EQ(Goals().txtTime->text(), c.left) << at;
        EXPECT_EQ(PlayerPreb::GetDailyGoal(EnumNumber(GoalType::UseNitro)), c.turns ? 0 : -1) << at;
        EXPECT_EQ(PlayerPreb::GetGoalMission(EnumNumber(MissionType::Rada)), c.turns ? 0 : 2) << at;
        // The stamp is stored in the one invariant form and reads back as the period's start.
        const std::string stored = engine::PlayerPrefs::Current()->GetString("TimeDailyGoal");
        EXPECT_EQ(stored, engine::DateText::Write(c.turns ? c.opened : start)) << at;
        EXPECT_TRUE(engine::DateText::Parse(stored).has_value());
    }
}

TEST_F(DailyGoalsTest, AMissingOrUnreadableStampStartsAPeriodNowKeepingItsCounts) {
    OpenHunt();
    const char* stamps[] = {"", "12/26/2026 10:00:00 AM"};
    for (const char* stamp : stamps) {
        PlayerPreb::SetDaiLyGoals(1);
        PlayerPreb::SetDailyGoal(EnumNumber(GoalType::WatchAds), 2);
        engine::PlayerPrefs::Current()->SetString("TimeDailyGoal", stamp);
        Hunt().Click_DailyGoal();
        EXPECT_EQ(PlayerPreb::DaiLyGoals(), 1) << stamp;
        EXPECT_FLOAT_EQ(PlayerPreb::GetDailyGoal(EnumNumber(GoalType::WatchAds)), 2) << stamp;
        EXPECT_EQ(PlayerPreb::TimeDailyGoal(), clock->Now()) << stamp;
        EXPECT_EQ(Goals().txtTime->text(), "16H 0M") << stamp;
    }
    EXPECT_TRUE(world.log().ContainsFragment("not a stored date"));
}

TEST_F(DailyGoalsTest, AGoalPaysOnceAndItsClaimSurvivesLaterCountsUntilTheReset) {
    OpenHunt();
    PlayerPreb::SetTimeDailyGoal(clock->Now());
    Hunt().Click_DailyGoal();
    TakeEvents();
    ChildGoal& row = Row(0);
    const ::Goal goal = row.goal;
    ASSERT_NE(goal.goalType, GoalType::PassKM);
    const int coins = Data().GetUserCoin(), gems = Data().GetUserGem();
    row.Click_Claim();  // not done yet
    EXPECT_FALSE(row.isClaimed);
    CompleteSet();
    row.Click_Claim();
    row.Click_Claim();  // a second tap while the row flashes
    const int paid = (Data().GetUserCoin() - coins) + (Data().GetUserGem() - gems);
    EXPECT_EQ(paid, goal.gift.reward);
    EXPECT_TRUE(row.isClaimed);
    EXPECT_FLOAT_EQ(ChildGoal::Progress(goal), -1);
    // The counted action goes on; the claim mark stays, and the row stays claimed when shown again.
    if (goal.goalType == GoalType::PlayMission)
        PlayerPreb::SetGoalMission(EnumNumber(goal.missionType), 9);
    else
        PlayerPreb::SetDailyGoal(EnumNumber(goal.goalType), 9);
    EXPECT_FLOAT_EQ(ChildGoal::Progress(goal), -1);
    Goals().SetData();
    EXPECT_TRUE(Row(0).isClaimed);
    EXPECT_TRUE(Row(0).tick->activeSelf());
    Row(0).Click_Claim();
    EXPECT_EQ((Data().GetUserCoin() - coins) + (Data().GetUserGem() - gems), goal.gift.reward);
    const auto claims = Named(TakeEvents(), "x_daily_goal");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(Param(claims[0], "goal_combo_" + std::to_string(PlayerPreb::DaiLyGoals())), row.value);
    PlayerPreb::ResetDailyGoal();
    EXPECT_FLOAT_EQ(ChildGoal::Progress(goal), 0);
}

TEST_F(DailyGoalsTest, EveryKindOfGoalPaysOnceAcrossAReopeningOfTheHunt) {
    // Every goal kind of the shipped catalogue (each challenge kind of the mission goals apart), with
    // the set that offers it first.
    const struct {
        GoalType type;
        MissionType mission;
        int set;
    } cases[] = {
        {GoalType::UseNitro, MissionType::None, 0},        {GoalType::PlayMission, MissionType::Shipper, 0},
        {GoalType::PassKM, MissionType::None, 0},          {GoalType::UpgradeCar, MissionType::None, 0},
        {GoalType::WatchAds, MissionType::None, 0},        {GoalType::AirTime, MissionType::None, 1},
        {GoalType::PlayMission, MissionType::Rada, 1},     {GoalType::CustomizeCar, MissionType::None, 1},
        {GoalType::PlayMission, MissionType::MegaRamp, 2}, {GoalType::PlayMission, MissionType::RopeBank, 3},
        {GoalType::UnlockCar, MissionType::None, 3},       {GoalType::PlayMission, MissionType::ZigZag, 4},
    };
    OpenHunt();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " " + std::string(EnumName(c.mission)));
        PlayerPreb::ResetDailyGoal();
        PlayerPreb::SetDaiLyGoals(c.set);
        PlayerPreb::SetTimeDailyGoal(clock->Now());
        Hunt().Click_DailyGoal();
        int index = -1;
        for (std::size_t i = 0; i < Goals().childGoals.size(); ++i) {
            const ::Goal& g = Goals().childGoals[i]->goal;
            if (g.goalType == c.type && g.missionType == c.mission) {
                index = static_cast<int>(i);
                break;
            }
        }
        ASSERT_GE(index, 0) << "the set offers the goal";
        const ::Goal goal = Row(index).goal;
        CompleteSet();
        const int coins = Data().GetUserCoin(), gems = Data().GetUserGem();
        TakeEvents();
        Row(index).Click_Claim();
        ASSERT_TRUE(Row(index).isClaimed);

        // The hunt closes and opens again; the goal's counter goes on meanwhile.
        Hunt().Back();
        world.RunFor(0.6);
        if (goal.goalType == GoalType::PlayMission)
            PlayerPreb::SetGoalMission(EnumNumber(goal.missionType), static_cast<int>(goal.condition) + 5);
        else if (goal.goalType == GoalType::PassKM)
            Data().SetUserKm(goal.condition + 5);
        else
            PlayerPreb::SetDailyGoal(EnumNumber(goal.goalType), goal.condition + 5);
        Hunt().Click_DailyGoal();
        world.RunFor(0.6);
        EXPECT_TRUE(Row(index).isClaimed) << "claimed when shown again";
        Row(index).Click_Claim();

        const bool inGems = goal.gift.rewardType == RewardType::Gem;
        EXPECT_EQ(Data().GetUserCoin() - coins, inGems ? 0 : goal.gift.reward);
        EXPECT_EQ(Data().GetUserGem() - gems, inGems ? goal.gift.reward : 0);
        std::vector<std::string> claims;  // the opening's own "x_daily_goal" carries no combo
        for (const auto& e : Named(TakeEvents(), "x_daily_goal"))
            if (const std::string v = Param(e, "goal_combo_" + std::to_string(c.set)); !v.empty())
                claims.push_back(v);
        EXPECT_EQ(claims, std::vector<std::string>{Row(index).value});
    }
}

TEST_F(DailyGoalsTest, FinishedSetsStopAtFourSoTheBigGiftStaysClaimableAndPaysOnce) {
    OpenHunt();
    PlayerPreb::SetTimeDailyGoal(clock->Now());
    PlayerPreb::SetGoalComboDone(3);
    Hunt().Click_DailyGoal();
    EXPECT_FALSE(Goals().btnClaim->IsInteractable());
    EXPECT_EQ(Goals().txtnumber->text(), "4/5");
    CompleteSet();
    ClaimAll();
    EXPECT_EQ(PlayerPreb::GoalComboDone(), 4);
    EXPECT_TRUE(Goals().btnClaim->IsInteractable());
    // A fifth set finished before the claim leaves the count at four, so the gift is still there after
    // a relaunch.
    PlayerPreb::ResetDailyGoal();
    Goals().SetData();
    CompleteSet();
    ClaimAll();
    EXPECT_EQ(PlayerPreb::GoalComboDone(), 4);
    Goals().SetData();
    EXPECT_EQ(Goals().txtnumber->text(), "5/5");
    EXPECT_TRUE(Goals().btnClaim->IsInteractable());

    Goals().Click_ClaimMainReward();
    Goals().Click_ClaimMainReward();
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Car, UIDailyGoals::kGiftCar));
    EXPECT_EQ(PlayerPreb::GoalComboDone(), -1);
    EXPECT_FALSE(Goals().btnClaim->IsInteractable());
    EXPECT_EQ(Named(TakeEvents(), "x_daily_goal_biggift").size(), 1u);
    EXPECT_TRUE(Hunt().isUnlockcar);
    // Sets finished after the gift are not counted; the bar reads empty.
    PlayerPreb::ResetDailyGoal();
    Goals().SetData();
    CompleteSet();
    ClaimAll();
    Goals().SetData();
    EXPECT_EQ(PlayerPreb::GoalComboDone(), -1);
    EXPECT_EQ(Goals().txtnumber->text(), "0/5");
    EXPECT_TRUE(Goals().claimed->activeSelf());
}

TEST_F(DailyGoalsTest, ACountStoredPastFourStillOpensTheGift) {
    OpenHunt();
    PlayerPreb::SetGoalComboDone(6);
    Hunt().Click_DailyGoal();
    EXPECT_TRUE(Goals().btnClaim->IsInteractable());
    EXPECT_EQ(Goals().txtnumber->text(), "5/5");
}

TEST_F(DailyGoalsTest, EveryBackClearsTheGiftFlagAndOnlyAGarageClaimPlaysTheUnlockScene) {
    OpenHunt();
    auto garageShown = [] { return UIInstance::Instance->uiGara->gameObject().activeSelf(); };
    // Claimed in the city: the Back there returns to play and clears the flag ...
    PlayerPreb::SetGoalComboDone(4);
    GameStateManager::Play();
    Hunt().Click_DailyGoal();
    Goals().Click_ClaimMainReward();
    ASSERT_TRUE(Hunt().isUnlockcar);
    engine::Time::SetTimeScale(0);
    Hunt().Back();
    EXPECT_FALSE(Hunt().isUnlockcar);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // ... so a later Back in the garage plays no unlock scene: the garage screen stays.
    GameStateManager::Main(true);
    Hunt().Click_DailyGoal();
    world.RunFor(0.6);
    Hunt().Back();
    world.RunFor(1.0);
    EXPECT_TRUE(garageShown()) << "no unlock scene for a gift claimed in the city";
    // Claimed in the garage: the Back plays the unlock scene, which puts the garage screen away.
    PlayerPreb::SetGoalComboDone(4);
    Hunt().Click_DailyGoal();
    world.RunFor(0.6);
    Goals().Click_ClaimMainReward();
    Hunt().Back();
    EXPECT_FALSE(Hunt().isUnlockcar);
    world.RunFor(1.0);
    EXPECT_FALSE(garageShown()) << "the unlock scene plays";
}

}  // namespace
