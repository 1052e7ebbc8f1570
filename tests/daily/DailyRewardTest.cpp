// The daily login reward on the garage's first screen: what each claim pays and logs, that one day pays
// once whatever the taps and however late an ad's reward comes, the cells marking the stored day each time
// they are shown, and the move from the first week to the later ones.
#include "tests/daily/ScreensFixture.h"

namespace {

using daily_test::ScreensFixture;
using engine::DateTime;

// Both helpers read which objects are switched on in the cells, not the stored day, so a test can
// tell a correct number in the preferences from a correct picture on the screen.
class DailyRewardTest : public ScreensFixture {
  protected:
    // Returns the days in the order of the screen's cells. Comparing the whole list with {0}
    // therefore also proves that no other cell is outlined.
    std::vector<int> Outlined(UIDailyReward& screen) {
        std::vector<int> days;
        for (auto& cell : screen.rewardChildrens)
            if (cell->outline->activeSelf()) days.push_back(cell->day);
        return days;
    }
    std::vector<int> Covered(UIDailyReward& screen) {
        std::vector<int> days;
        for (auto& cell : screen.rewardChildrens)
            if (cell->cover->activeSelf()) days.push_back(cell->day);
        return days;
    }
};

TEST_F(DailyRewardTest, ANewDayOpensTheFirstWeekAndAPlainClaimPaysItsCoinsOnce) {
    PlayerBeforeClaim();
    Open();
    ASSERT_TRUE(Shown(FirstWeek()));
    EXPECT_FALSE(Shown(LaterWeeks()));
    EXPECT_FALSE(Shown(Gara()));
    EXPECT_EQ(Outlined(FirstWeek()), std::vector<int>{0});
    EXPECT_TRUE(Covered(FirstWeek()).empty());
    ASSERT_EQ(Cell(FirstWeek(), 0).rewardType, RewardType::Coin);
    // The amount is read from the cell, so the test holds for whatever values the screen is set up
    // with.
    const int pay = Cell(FirstWeek(), 0).value;
    const int coins = Data().GetUserCoin();
    // Empties the event log, so that Earned() below reports only what the claim itself logs.
    TakeEvents();

    FirstWeek().ClickClaim();
    // Three frames leave the closing screen still there to receive the two late taps.
    world.Frames(3);
    FirstWeek().ClickClaim();  // the screen is on its way out
    FirstWeek().ClickAds();
    world.RunFor(1);
    EXPECT_EQ(Data().GetUserCoin(), coins + pay);
    // Comparing the full list checks source and amount and also that there was exactly one event.
    EXPECT_EQ(Earned(), (Earnings{{"dailyreward_coin", pay}}));
    EXPECT_EQ(PlayerPreb::DailyReward(), 1);
    EXPECT_EQ(PlayerPreb::ShowDaily(), 1);
    EXPECT_FALSE(Shown(FirstWeek()));
    EXPECT_TRUE(Shown(Gara()));
    // The late ads tap counted no watched ad, so it was ignored altogether and did not merely fail
    // to pay.
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 0);
}

TEST_F(DailyRewardTest, ADoubledGemDayPaysTwiceItsValueOnceAndCountsTheAd) {
    PlayerBeforeClaim();
    // With ads removed the ads button pays without an ad, which is why this test needs no
    // StartAds().
    PlayerPreb::SetRemoveAds(1);
    // Stored days count from zero, so 2 is the third cell.
    PlayerPreb::SetDailyReward(2);
    Open();
    ASSERT_EQ(Cell(FirstWeek(), 2).rewardType, RewardType::Gem);
    const int pay = Cell(FirstWeek(), 2).value;
    // From zero the balance is the payout alone: a cell worth 5 must leave 10, while a second
    // double would leave 20 and a plain claim on top 15.
    SetGems(0);
    TakeEvents();
    FirstWeek().ClickAds();
    // No frame runs between the three taps, so the claim has to be closed by the first tap itself
    // and not by the screen going away.
    FirstWeek().ClickAds();
    FirstWeek().ClickClaim();
    world.RunFor(1);
    EXPECT_EQ(Data().GetUserGem(), 2 * pay);
    // A doubled claim is one event carrying the doubled amount, under a source name different from
    // the plain claim's.
    EXPECT_EQ(Earned(), (Earnings{{"x2_daily_diamon", 2 * pay}}));
    EXPECT_EQ(PlayerPreb::DailyReward(), 3);
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 1);
    EXPECT_FLOAT_EQ(Achievement(AchievementType::WatchAds), 1);
}

TEST_F(DailyRewardTest, TheAdsRewardArrivingAfterAPlainClaimPaysNothing) {
    PlayerBeforeClaim();
    Open();
    StartAds();
    const int pay = Cell(FirstWeek(), 0).value;
    const int coins = Data().GetUserCoin();
    FirstWeek().ClickAds();
    EXPECT_EQ(ShownLabel(), UIDailyReward::kAdLabel);
    FirstWeek().ClickClaim();  // while the ad plays
    // StepFor also settles the ads runtime after each frame, which world.RunFor alone is not shown
    // to do here. Five seconds are 300 frames, enough for the ad to end and its reward to arrive.
    StepFor(5);
    EXPECT_EQ(Data().GetUserCoin(), coins + pay);
    // The stored day moved from 0 to 1 and not to 2, so the late reward did not advance it either.
    EXPECT_EQ(PlayerPreb::DailyReward(), 1);
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 0);
}

TEST_F(DailyRewardTest, TwoAdsTapsPayTheDoubleOnce) {
    PlayerBeforeClaim();
    Open();
    // StartAds() discards the events logged so far, so Earned() at the end needs no TakeEvents()
    // here.
    StartAds();
    const int pay = Cell(FirstWeek(), 0).value;
    const int coins = Data().GetUserCoin();
    FirstWeek().ClickAds();
    FirstWeek().ClickAds();
    StepFor(5);
    // Paying for both taps would give four times the value.
    EXPECT_EQ(Data().GetUserCoin(), coins + 2 * pay);
    EXPECT_EQ(PlayerPreb::DailyReward(), 1);
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 1);
    EXPECT_EQ(Earned(), (Earnings{{"x2_daily_coin", 2 * pay}}));
}

TEST_F(DailyRewardTest, ADoubledCarDayGrantsTheCarOnce) {
    PlayerBeforeClaim();
    PlayerPreb::SetRemoveAds(1);
    PlayerPreb::SetDailyReward(6);
    Open();
    DailyRewardChild& day = Cell(FirstWeek(), 6);
    ASSERT_EQ(day.rewardType, RewardType::Car);
    const int coins = Data().GetUserCoin(), gems = Data().GetUserGem();
    // The car has to be locked beforehand, or finding it unlocked after the claim would prove
    // nothing.
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Car, day.value));
    FirstWeek().ClickAds();
    world.RunFor(1);
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Car, day.value));
    // A car cannot be doubled, and these two checks show that no coins or gems are paid in place
    // of a second one.
    EXPECT_EQ(Data().GetUserCoin(), coins);
    EXPECT_EQ(Data().GetUserGem(), gems);
    EXPECT_EQ(PlayerPreb::DailyReward(), 7);
}

TEST_F(DailyRewardTest, TheCellsMarkTheDayEachTimeTheScreenIsShown) {
    PlayerBeforeClaim();
    Open();
    FirstWeek().ClickClaim();
    world.RunFor(1);
    // The application goes to the background overnight, and the player comes back to the garage.
    GameDataManager::RollDailyLoginOver();
    clock->Advance(24 * 3600);
    // This only asks for the decision. The test then shows the screen itself, the same object that
    // was marked for day 0 before.
    ASSERT_EQ(Garage().DecideFirstScreen(), GaraManager::FirstScreen::DailyRewardFirstWeek);
    ScreenPanel::Show(&FirstWeek());
    world.RunFor(1);
    EXPECT_EQ(Outlined(FirstWeek()), std::vector<int>{1});
    EXPECT_EQ(Covered(FirstWeek()), std::vector<int>{0});
}

TEST_F(DailyRewardTest, TheLastFirstWeekDayLeadsToTheFiveDayScreen) {
    PlayerBeforeClaim();
    PlayerPreb::SetDailyReward(6);
    Open();
    FirstWeek().ClickClaim();
    world.RunFor(1);
    EXPECT_EQ(PlayerPreb::DailyReward(), 7);
    GameDataManager::RollDailyLoginOver();  // the application closes
    // One minute past midnight is less than 24 hours after the claim, so it is the new calendar
    // day that counts.
    clock->Set(DateTime::FromCivil(2026, 12, 27, 0, 1));
    EXPECT_EQ(Garage().DecideFirstScreen(), GaraManager::FirstScreen::DailyReward);
    ScreenPanel::Show(&LaterWeeks());
    world.RunFor(1);
    // The later screen numbers its own cells from zero: stored day 7 is its cell 0.
    EXPECT_EQ(Outlined(LaterWeeks()), std::vector<int>{0});
    EXPECT_TRUE(Covered(LaterWeeks()).empty());
    const int coins = Data().GetUserCoin();
    LaterWeeks().ClickClaim();
    // No frame runs after the tap, so the coins must be added within the click.
    EXPECT_EQ(Data().GetUserCoin(), coins + Cell(LaterWeeks(), 0).value);
}

TEST_F(DailyRewardTest, AStoredDayPastTheScreensCellsClaimsNothing) {
    PlayerBeforeClaim();
    PlayerPreb::SetDailyReward(9);
    Open();
    const int coins = Data().GetUserCoin(), gems = Data().GetUserGem();
    // The tap goes straight to the first week's screen, whichever screen Open() chose for day 9.
    FirstWeek().ClickClaim();
    EXPECT_EQ(Data().GetUserCoin(), coins);
    EXPECT_EQ(Data().GetUserGem(), gems);
    // The stored day is neither advanced nor put back to a valid one.
    EXPECT_EQ(PlayerPreb::DailyReward(), 9);
    EXPECT_TRUE(world.log().ContainsFragment("\"DailyReward\" holds 9"));
}

}  // namespace
