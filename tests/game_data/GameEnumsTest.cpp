/*
 * Pins the count, numbers and names of the shared enumerations. Each test passes tables of values
 * and names to one template helper, which takes a row's position as its expected number and checks
 * the conversions in both directions. The letters are checked by a loop instead, since their names
 * can be computed. Nothing is shared between the tests, so they can run in any order.
 */
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/GameEnums.h"

// The numbers of the shared enumerations are stored in preference keys, the save record and the catalogue
// files, and their names build ad labels and spell catalogue values: renumbering or renaming one breaks
// stored data, so each value is pinned here.
namespace {

// Rows must be listed in numeric order from 0 without gaps. A value inserted in the middle of an
// enumeration shifts those after it, and each shifted row then fails.
template <class E>
void ExpectValues(const std::vector<std::pair<E, std::string_view>>& expected) {
    // A newly added value fails here until it gets a row. The fatal check returns only from this
    // helper, so the calling test goes on to its next table.
    ASSERT_EQ(EnumCount<E>(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto [value, name] = expected[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(EnumNumber(value), static_cast<int>(i));
        EXPECT_EQ(EnumName(value), name);
        // The lookup returns an optional, so an unknown name compares unequal to the value instead
        // of matching some default.
        EXPECT_EQ(EnumFromName<E>(name), value);
    }
    // The first number past the end, for example 18 for ItemType, must give an empty name.
    EXPECT_EQ(EnumName(static_cast<E>(expected.size())), "");
    // Many of these enumerations have "None", so the lower-case spelling shows that case matters.
    // For those without it, this is simply an unknown name.
    EXPECT_EQ(EnumFromName<E>("none"), std::nullopt);  // names are matched exactly
}

TEST(GameEnumsTest, ItemAndMissionKinds) {
    using I = ItemType;
    // The type is spelled out because a template argument cannot be deduced from a nested braced
    // list. Positions give the numbers: Color is 8, while HairColor, the last row, is 17.
    ExpectValues<ItemType>({{I::None, "None"},
                            {I::Car, "Car"},
                            {I::DishBrake, "DishBrake"},
                            {I::Brake, "Brake"},
                            {I::Tire, "Tire"},
                            {I::Rim, "Rim"},
                            {I::Smoke, "Smoke"},
                            {I::Light, "Light"},
                            {I::Color, "Color"},
                            {I::Skin, "Skin"},
                            {I::Glasses, "Glasses"},
                            {I::Hair, "Hair"},
                            {I::Set, "Set"},
                            {I::Shirt, "Shirt"},
                            {I::Mask, "Mask"},
                            {I::Pants, "Pants"},
                            {I::Shoes, "Shoes"},
                            {I::HairColor, "HairColor"}});
    using M = MissionType;
    ExpectValues<MissionType>({{M::None, "None"},
                               {M::CatchRob, "CatchRob"},
                               {M::RopeBank, "RopeBank"},
                               {M::Shipper, "Shipper"},
                               {M::Rada, "Rada"},
                               {M::MegaRamp, "MegaRamp"},
                               {M::ZigZag, "ZigZag"}});
}

TEST(GameEnumsTest, PricesRewardsAndUpgrades) {
    using U = UpgradeType;
    ExpectValues<UpgradeType>({{U::None, "None"},
                               {U::Speed, "Speed"},
                               {U::Accel, "Accel"},
                               {U::Handling, "Handling"},
                               {U::Nitro, "Nitro"}});
    using L = UnlockType;
    // Gems is 5, at the end and away from Coins at 1. Grouping the currencies together would
    // renumber the values between them.
    ExpectValues<UnlockType>({{L::None, "None"},
                              {L::Coins, "Coins"},
                              {L::Ads, "Ads"},
                              {L::Km, "Km"},
                              {L::DailyLogin, "DailyLogin"},
                              {L::Gems, "Gems"}});
    using R = RewardType;
    // Rewards are spelled "Coin" and "Gem" while prices use "Coins" and "Gems". Names match
    // exactly, so a catalogue entry with the other list's spelling is not recognised.
    ExpectValues<RewardType>(
        {{R::None, "None"}, {R::Coin, "Coin"}, {R::Gem, "Gem"}, {R::Car, "Car"}, {R::Skin, "Skin"}});
    using C = CusItemType;
    ExpectValues<CusItemType>({{C::None, "None"}, {C::Color, "Color"}, {C::Texture, "Texture"}});
}

TEST(GameEnumsTest, DailyGoalAndAchievementKinds) {
    using G = GoalType;
    // There is no None here, so number 0 is a real goal, UpgradeCar, and cannot stand for "not
    // set".
    ExpectValues<GoalType>({{G::UpgradeCar, "UpgradeCar"},
                            {G::UseNitro, "UseNitro"},
                            {G::CustomizeCar, "CustomizeCar"},
                            {G::UnlockCar, "UnlockCar"},
                            {G::AirTime, "AirTime"},
                            {G::PassKM, "PassKM"},
                            {G::PlayMission, "PlayMission"},
                            {G::WatchAds, "WatchAds"}});
    using A = AchievementType;
    // Several names also occur in GoalType under other numbers: UnlockCar is 3 there and 1 here,
    // AirTime 4 there and 2 here. A number from one must not be cast to the other. The daily
    // achievement catalogue must also follow this order, since its entry i has to be of type i.
    ExpectValues<AchievementType>({{A::UseNitro, "UseNitro"},
                                   {A::UnlockCar, "UnlockCar"},
                                   {A::AirTime, "AirTime"},
                                   {A::FinishMission, "FinishMission"},
                                   {A::WatchAds, "WatchAds"},
                                   {A::UpgradeSpeed, "UpgradeSpeed"},
                                   {A::UpgradeHandling, "UpgradeHandling"},
                                   {A::UpgradeAccel, "UpgradeAccel"},
                                   {A::UpgradeNitro, "UpgradeNitro"},
                                   {A::CrashObstacles, "CrashObstacles"},
                                   {A::CollectCoin, "CollectCoin"},
                                   {A::RepairCar, "RepairCar"}});
}

TEST(GameEnumsTest, CityAndResultKinds) {
    using S = ScoreTitleType;
    ExpectValues<ScoreTitleType>({{S::AirTime, "AirTime"},
                                  {S::NitroTime, "NitroTime"},
                                  {S::DestroyObstacle, "DestroyObstacle"},
                                  {S::Drift, "Drift"}});
    using L = LoseReason;
    // Number 0 is TimeOut, so a zero value already names a reason for losing.
    ExpectValues<LoseReason>({{L::TimeOut, "TimeOut"}, {L::DeadZone, "DeadZone"}, {L::CarBroke, "CarBroke"}});
    using P = ParCoinType;
    // The strings are the exact spellings that lookup accepts, "Comercial" included. Changing one
    // in the enumeration alone makes its row fail.
    ExpectValues<ParCoinType>({{P::None, "None"},
                               {P::Wanted, "Wanted"},
                               {P::Comercial, "Comercial"},
                               {P::ComercialX2, "ComercialX2"},
                               {P::DestroyAiCar, "DestroyAiCar"}});
    using C = CutSceneType;
    ExpectValues<CutSceneType>({{C::Dock, "Dock"},
                                {C::DemoCarFirstOpen, "DemoCarFirstOpen"},
                                {C::PoliceWanted, "PoliceWanted"},
                                {C::MiniGame, "MiniGame"}});
    using F = UIFeeling;
    // None comes first here, so number 0 means no feeling, unlike in the cutscene kinds above,
    // where 0 is Dock.
    ExpectValues<UIFeeling>({{F::None, "None"}, {F::LowHP, "LowHP"}, {F::CopChase, "CopChase"}});
    using K = CollectItemType;
    // Gem is 2 here as it is in RewardType, but the other numbers do not correspond: 1 is
    // MoutainMoney here and Coin there.
    ExpectValues<CollectItemType>({{K::Nitro, "Nitro"},
                                   {K::MoutainMoney, "MoutainMoney"},
                                   {K::Gem, "Gem"},
                                   {K::Mission, "Mission"},
                                   {K::FixCar, "FixCar"}});
}

TEST(GameEnumsTest, LettersRunFromAToZ) {
    // Checked first and fatally, so the loop below casts only numbers that belong to the
    // enumeration.
    ASSERT_EQ(EnumCount<LetterType>(), 26u);
    for (int i = 0; i < 26; ++i) {
        // Builds a one-character string, so i = 0 gives "A" and i = 25 gives "Z".
        const std::string name(1, static_cast<char>('A' + i));
        EXPECT_EQ(EnumName(static_cast<LetterType>(i)), name);
        EXPECT_EQ(EnumFromName<LetterType>(name), static_cast<LetterType>(i));
    }
    // The loop reaches the letters only through casts from numbers. This line ties the enumerator
    // Z itself to 25.
    EXPECT_EQ(EnumNumber(LetterType::Z), 25);
}

}  // namespace
