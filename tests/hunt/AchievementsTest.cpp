// The daily achievements tab: targets and gem rewards by level, one payment per claimable level however
// often the row is tapped, and the finished look from level 11.
#include <gtest/gtest.h>

#include "game/data/GameDataManager.h"
#include "platform/ui/Image.h"
#include "tests/hunt/HuntFixture.h"

namespace {

using hunt_test::HuntFixture;

// Checks the achievement rows at two levels: the static rules for targets and gem rewards, and the
// claims made by tapping a row in the open tab. Progress and level are stored before the tab is
// opened, since the rows take their state from them. A claim pays the reward of the current level,
// raises that level and sends an event, and a row at level 11 is finished.
class AchievementsTest : public HuntFixture {
  protected:
    ChildDailyAchievements& Row(AchievementType type) {
        for (const auto& row : Achievements().childDailyAchievements)
            if (row->currentAchievement.achievementType == type) return *row;
        // A missing row stops the test with an exception, because there is no row to return a
        // reference to.
        throw std::runtime_error("no row of that kind");
    }
};

TEST(AchievementRules, TargetsAndRewardsRiseWithTheLevel) {
    // Condition and reward are the catalogue's base figures, while target and gems are the results
    // expected at that level. UseNitro at level 2 needs 3 x 3 = 9, but AirTime goes from 10 to
    // just 18 at level 1 and CrashObstacles reaches 20 at level 2. Rewards also grow by kind:
    // UnlockCar goes from 5 to 9 gems by level 2, while UseNitro still pays 10.
    const struct {
        AchievementType type;
        float condition;
        int reward, level;
        float target;
        int gems;
    } cases[] = {
        {AchievementType::UseNitro, 3, 10, 0, 3, 10},
        {AchievementType::UseNitro, 3, 10, 2, 9, 10},
        {AchievementType::UnlockCar, 1, 5, 0, 1, 5},
        {AchievementType::UnlockCar, 1, 5, 2, 3, 9},
        {AchievementType::AirTime, 10, 10, 1, 18, 10},
        {AchievementType::CrashObstacles, 10, 10, 2, 20, 10},
        {AchievementType::FinishMission, 2, 10, 5, 12, 10},
        {AchievementType::WatchAds, 2, 10, 6, 14, 12},
    };
    for (const auto& c : cases) {
        Achievement a;
        a.achievementType = c.type;
        a.condition = c.condition;
        a.gift.reward = c.reward;
        EXPECT_FLOAT_EQ(ChildDailyAchievements::Target(a, c.level), c.target) << EnumNumber(c.type);
        EXPECT_EQ(ChildDailyAchievements::Reward(a, c.level), c.gems) << EnumNumber(c.type);
    }
}

TEST_F(AchievementsTest, AClaimPaysOnceRaisesTheLevelAndLevelElevenShowsFinished) {
    OpenHunt();
    const int kind = EnumNumber(AchievementType::WatchAds);
    // Far above the targets of levels 9 and 10, so both claims can follow each other without new
    // progress.
    PlayerPreb::SetDailyAchievement(kind, 1000);
    PlayerPreb::SetDailyAchievementLV(kind, 9);
    Hunt().Click_Achievements();
    TakeEvents();
    const int claimable = Achievements().canClaim;
    ChildDailyAchievements& row = Row(AchievementType::WatchAds);
    const int gems = Data().GetUserGem();
    // Both rewards are worked out before any claim, each for the level at which it will be paid.
    const int paidAt9 = ChildDailyAchievements::Reward(row.currentAchievement, 9);
    const int paidAt10 = ChildDailyAchievements::Reward(row.currentAchievement, 10);
    row.Click_Claim();
    EXPECT_EQ(PlayerPreb::GetDailyAchievementLV(kind), 10);
    row.Click_Claim();
    EXPECT_EQ(PlayerPreb::GetDailyAchievementLV(kind), 11);
    row.Click_Claim();  // finished: nothing more
    EXPECT_EQ(PlayerPreb::GetDailyAchievementLV(kind), 11);
    EXPECT_EQ(Data().GetUserGem() - gems, paidAt9 + paidAt10);
    // The stored level is 11, but the label stays at 10.
    EXPECT_EQ(row.txtlevel->text(), "LV.10");
    EXPECT_EQ(row.imgFill->sprite(), row.blue);
    EXPECT_EQ(row.btnClaim->sprite(), row.claimOff);
    // Drops by one and not two, because the row was still claimable after its first payment and
    // left the count when it finished.
    EXPECT_EQ(Achievements().canClaim, claimable - 1);
    const auto claims = Named(TakeEvents(), "x_daily_achievement");
    ASSERT_EQ(claims.size(), 2u);
    // The parameter carries the level that was claimed, from before the raise.
    EXPECT_EQ(Param(claims[0], "ads"), "9");
    EXPECT_EQ(Param(claims[1], "ads"), "10");
}

TEST_F(AchievementsTest, ARowBelowItsTargetCannotBeClaimed) {
    OpenHunt();
    const int kind = EnumNumber(AchievementType::RepairCar);
    // No progress at all keeps the row below its target, so the tap must change neither gems nor
    // level.
    PlayerPreb::SetDailyAchievement(kind, 0);
    Hunt().Click_Achievements();
    ChildDailyAchievements& row = Row(AchievementType::RepairCar);
    const int gems = Data().GetUserGem();
    row.Click_Claim();
    EXPECT_EQ(Data().GetUserGem(), gems);
    EXPECT_EQ(PlayerPreb::GetDailyAchievementLV(kind), 0);
    EXPECT_EQ(row.imgFill->sprite(), row.red);
}

}  // namespace
