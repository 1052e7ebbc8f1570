// Configuration defaults and the properties that repair or refuse out-of-range values.
#include <gtest/gtest.h>

#include "framework/base/GameConfigBase.h"

namespace {

// Exposes the stored fields, as a derived configuration would see them.
class StoredConfig : public GameConfigBase {
  public:
    // These references go around the properties: writing through them skips the setter's refusal,
    // and reading through them skips the getter's repair.
    int& storedRewardLevel() { return _rewardLevel; }
    float& storedRewardLevelScale() { return _rewardLevelScale; }
    int& storedReviceCountDown() { return _reviceCountDown; }
    int& storedReviceCountMax() { return _reviceCountMax; }
    int& storedAdShowFromLevel() { return _adShowFromLevel; }
    int& storedReviceNoThank() { return _reviceNoThankCountDown; }
};

TEST(GameConfigBaseTest, ANewRecordHasTheDefaults) {
    // The values are literals on purpose, so a changed default shows up here.
    GameConfigBase c;
    EXPECT_EQ(c.bundleVersion, 999999999);
    EXPECT_EQ(c.forceVersion, "0.0.0");
    EXPECT_EQ(c.FTUE_Character(), "masarati");
    EXPECT_FLOAT_EQ(c.timeToWaitOpenAd(), 8.6f);
    EXPECT_EQ(c.rewardLevel(), 50);
    EXPECT_EQ(c.rewardByAd(), 500);
    EXPECT_FLOAT_EQ(c.rewardLevelScale(), 0.05f);
    EXPECT_EQ(c.reviceCountMax(), 3);
    EXPECT_EQ(c.reviceType(), CurrencyType::Level);
    EXPECT_TRUE(c.adUseNativeClickReLoad);
}

TEST(GameConfigBaseTest, OutOfRangeValuesAreRepairedWhenReadAndTheRepairIsKept) {
    StoredConfig c;
    c.SetReviceCountDown(-1);
    // The property is read before the stored field. The order matters, because the second check
    // shows that the read left the repaired value behind.
    EXPECT_EQ(c.reviceCountDown(), 5);
    EXPECT_EQ(c.storedReviceCountDown(), 5);

    // The field is written directly because SetRewardLevel refuses 0. The repair gives 10, which
    // is not the default of 50.
    c.storedRewardLevel() = 0;
    EXPECT_EQ(c.rewardLevel(), 10);
    c.storedRewardLevelScale() = 0;
    EXPECT_FLOAT_EQ(c.rewardLevelScale(), 0.05f);
    c.SetReviceCountMax(-2);
    EXPECT_EQ(c.reviceCountMax(), 0);
    c.SetAdShowFromLevel(-4);
    EXPECT_EQ(c.adShowFromLevel(), 0);
    EXPECT_EQ(c.storedAdShowFromLevel(), 0);
    c.SetReviceNoThankCountDown(-1);
    EXPECT_EQ(c.reviceNoThankCountDown(), 2);
    // The lower limit itself must pass unchanged, as only negative counts are replaced.
    c.SetReviceCountMax(0);
    EXPECT_EQ(c.reviceCountMax(), 0) << "0 is in range";
}

TEST(GameConfigBaseTest, RewardWritesOfZeroOrLessAreRefused) {
    GameConfigBase c;
    // A refused write keeps the value held before, here the default, and raises no error.
    c.SetRewardByAd(0);
    EXPECT_EQ(c.rewardByAd(), 500);
    c.SetRewardByAd(200);
    EXPECT_EQ(c.rewardByAd(), 200);
    c.SetRewardLevel(-3);
    EXPECT_EQ(c.rewardLevel(), 50);
    c.SetRewardLevelScale(0);
    EXPECT_FLOAT_EQ(c.rewardLevelScale(), 0.05f);
    c.SetRewardLevelScale(0.2f);
    EXPECT_FLOAT_EQ(c.rewardLevelScale(), 0.2f);
}

}  // namespace
