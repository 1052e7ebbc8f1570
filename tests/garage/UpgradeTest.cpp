// The upgrade rows of the detail board: the figures per stat and level, the price, the coin or ad state,
// the top level, and buying.
#include "game/screens/ChildUpgrade.h"
#include "game/screens/UIDetailBoard.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/garage/GarageFixture.h"

namespace {

using garage_test::GarageFixture;

// Checks the upgrade arithmetic first without a scene, through static functions that take the car
// and level as arguments, and then the rows that show and sell those upgrades in an open garage.
// The row tests begin with an owned car and no coins, which puts a row in its ad state. A purchase
// changes the level and balance in the player record, and the rows then redraw from it. A balance
// set directly by a test reaches a row through Select or CheckCondition.
TEST(UpgradeFiguresTest, EachStatFollowsItsFormula) {
    CarItemData car;
    car.speed = 200;
    car.accel = 300;
    car.handling = 40;
    car.nitro = 2;
    struct Case {
        UpgradeType type;
        int level;
        float value, bonus, bar, nextBar;
    };
    // Value is the base plus level times step, and bonus is the gain over the base at the next
    // level. Speed at level 3 with a step of 2 gives 200 + 6 = 206, a bonus of 4 x 2 = 8 and a
    // next value of 208, on a bar that is full at 800. Nitro at level 2 gives 2 + 2 = 4 and next 5
    // on a scale of 8, hence 0.5 and 0.625.
    const Case cases[] = {
        {UpgradeType::Speed, 0, 200, 2, 0.25f, 0.2525f},
        {UpgradeType::Speed, 3, 206, 8, 206.f / 800, 208.f / 800},
        {UpgradeType::Accel, 0, 300, 10, 0.3f, 0.31f},
        {UpgradeType::Accel, 4, 340, 50, 0.34f, 0.35f},
        {UpgradeType::Handling, 2, 50, 15, 0.5f, 0.55f},
        {UpgradeType::Nitro, 2, 4, 3, 0.5f, 0.625f},
        {UpgradeType::None, 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " level " + std::to_string(c.level));
        const auto f = ChildUpgrade::FiguresFor(c.type, car, c.level);
        EXPECT_FLOAT_EQ(f.value, c.value);
        EXPECT_FLOAT_EQ(f.bonus, c.bonus);
        // The None row divides too, so its scale must not be zero: 0 / 0 is not a number and would
        // fail the comparison.
        EXPECT_FLOAT_EQ(f.value / f.scale, c.bar);
        EXPECT_FLOAT_EQ(f.next / f.scale, c.nextBar);
    }
    EXPECT_EQ(ChildUpgrade::PriceFor(0), 2000);
    // The price rises by 500 a level: 2000 + 3 x 500 = 3500.
    EXPECT_EQ(ChildUpgrade::PriceFor(3), 3500);
}

class UpgradeRowTest : public GarageFixture {
  protected:
    void SetUp() override {
        ReturningPlayer();
        Open();
        // Comes before OwnEquippedCar, whose Select makes the rows take in the empty balance.
        SetCoins(0);
        car = OwnEquippedCar();
    }
    ChildUpgrade& Row(UpgradeType type) {
        for (auto& row : Gara().uiDetailBoard->childUpgrades)
            if (row->upgradeType == type) return *row;
        // The method returns a reference, so a missing row ends the test with an exception.
        throw std::logic_error("no row");
    }
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go->activeSelf(); }
    int car = 0;
};

TEST_F(UpgradeRowTest, ARowShowsCoinsWhenTheyCoverThePriceAndAnAdOtherwise) {
    ChildUpgrade& speed = Row(UpgradeType::Speed);
    EXPECT_EQ(speed.txtStage->text(), "00");
    EXPECT_EQ(speed.txtPrice->text(), "FREE");
    EXPECT_TRUE(Shown(speed.ads));
    EXPECT_FALSE(Shown(speed.coin));
    EXPECT_TRUE(Shown(speed.btnUpgrade));
    SetCoins(2000);
    // Changing the balance does not redraw the row by itself. Exactly 2000 coins against a price
    // of 2000 shows that an equal balance is enough.
    speed.CheckCondition();
    EXPECT_EQ(speed.txtPrice->text(), "2000");
    EXPECT_FALSE(Shown(speed.ads));
    EXPECT_TRUE(Shown(speed.coin));
}

TEST_F(UpgradeRowTest, BuyingWithCoinsRaisesTheLevelAndRefreshesEveryRow) {
    // Exactly the prices of levels 0 and 1, so the first purchase leaves 2500 and the second
    // leaves 0.
    SetCoins(2000 + 2500);
    Select(car);  // the rows take the balance in when the car is selected
    Row(UpgradeType::Nitro).ClickUpgrade();
    EXPECT_EQ(Data().GetCarUpgrade(UpgradeType::Nitro, car), 1);
    EXPECT_EQ(Data().GetUserCoin(), 2500);
    EXPECT_FLOAT_EQ(Achievement(AchievementType::UpgradeNitro), 1);
    EXPECT_FLOAT_EQ(Goal(GoalType::UpgradeCar), 1);
    EXPECT_EQ(Row(UpgradeType::Nitro).txtStage->text(), "01");
    EXPECT_EQ(Row(UpgradeType::Nitro).txtPrice->text(), "2500");
    // Every row follows the balance: 2500 still covers the level-0 price of another stat, 0 does not.
    EXPECT_TRUE(Shown(Row(UpgradeType::Speed).coin));
    Row(UpgradeType::Nitro).ClickUpgrade();
    EXPECT_EQ(Data().GetUserCoin(), 0);
    EXPECT_EQ(Row(UpgradeType::Speed).txtPrice->text(), "FREE");
    EXPECT_TRUE(Shown(Row(UpgradeType::Speed).ads));
}

TEST_F(UpgradeRowTest, TheTopLevelShowsTheMaxMarkAndBuysNoMore) {
    PlayerPreb::SetRemoveAds(1);
    ChildUpgrade& accel = Row(UpgradeType::Accel);
    // Two taps more than there are levels; the extra ones must add neither a level nor a watched
    // ad.
    for (int i = 0; i < 7; ++i) accel.ClickUpgrade();  // levels by "ad", granted at once
    EXPECT_EQ(Data().GetCarUpgrade(UpgradeType::Accel, car), 5);
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 5);
    EXPECT_FALSE(Shown(accel.btnUpgrade));
    EXPECT_TRUE(Shown(accel.max));
    EXPECT_FALSE(accel.fillPlus->gameObject().activeSelf());
    EXPECT_FALSE(accel.txtUpgradeNumber->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(accel.fill->color().r, 0.9529412f);
    EXPECT_EQ(accel.txtStage->text(), "05");
}

TEST_F(UpgradeRowTest, ACarNotOwnedShowsItsFiguresButSellsNothing) {
    Select(5);
    ChildUpgrade& speed = Row(UpgradeType::Speed);
    // Gives the label time to arrive at its final number before it is read.
    world.RunFor(0.6);
    EXPECT_EQ(speed.txtNumber->text(), "340");  // Kestrel's catalogue speed
    EXPECT_FALSE(Shown(speed.btnUpgrade));
    EXPECT_FALSE(speed.txtUpgradeNumber->gameObject().activeSelf());
    // More than the level-0 price of 2000, so lack of ownership is what stops the sale, not lack
    // of coins.
    SetCoins(5000);
    speed.ClickUpgrade();
    EXPECT_EQ(Data().GetCarUpgrade(UpgradeType::Speed, 5), 0);
    EXPECT_EQ(Data().GetUserCoin(), 5000);
}

}  // namespace
