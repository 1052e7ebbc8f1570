// Item catalogues, trial ends kept in preferences, and the level and upgrade curves.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/base/ItemData.h"
#include "framework/base/ItemDatas.h"
#include "framework/base/LevelData.h"
#include "framework/base/UpgradeItem.h"
#include "platform/app/LocalClock.h"
#include "platform/app/Random.h"
#include "platform/app/ScopedLocalTime.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Name and id get the same text, so both look-ups can find the item; fields not set here keep
// ItemData's defaults.
std::shared_ptr<ItemData> Item(const std::string& id, CurrencyType unlock = CurrencyType::Level,
                               bool unlocked = false, bool owner = false) {
    auto item = std::make_shared<ItemData>();
    item->name = id;
    item->id = id;
    item->unlock = unlock;
    item->isUnlocked = unlocked;
    item->isOwner = owner;
    return item;
}

class ItemDatasTest : public ::testing::Test {
  protected:
    TestWorld world;
    ItemDatas<ItemData> catalogue;
    std::vector<std::string> changes;
    // OnChanged belongs to the class template rather than to one catalogue, so this handler hears
    // changes from every ItemDatas<ItemData>. It captures the fixture, which is why the destructor
    // has to remove it: a later announcement would otherwise write into a destroyed list.
    engine::EventToken token =
        ItemDatas<ItemData>::OnChanged.Add([this](std::shared_ptr<ItemData> c) { changes.push_back(c->id); });
    ~ItemDatasTest() override { ItemDatas<ItemData>::OnChanged.Remove(token); }
};

TEST_F(ItemDatasTest, TheCurrentItemIsTheSelectedOwnedOneElseTheOwnedOneElseTheFirst) {
    struct Case {
        const char* what;
        bool ownA, selA, ownB, selB;
        const char* expected;
    } cases[] = {
        {"nothing owned", false, false, false, false, "a"},
        {"only b owned", false, false, true, false, "b"},
        {"a owned, b owned and selected", true, false, true, true, "b"},
        {"a selected but not owned", false, true, true, false, "b"},
    };
    for (const Case& c : cases) {
        ItemDatas<ItemData> cat;
        cat.list = {Item("a"), Item("b")};
        cat.list[0]->isOwner = c.ownA;
        cat.list[0]->isSelected = c.selA;
        cat.list[1]->isOwner = c.ownB;
        cat.list[1]->isSelected = c.selB;
        auto current = cat.current();
        ASSERT_NE(current, nullptr) << c.what;
        EXPECT_EQ(current->id, c.expected) << c.what;
        // Resolving is not a plain read: the item it returns ends up both owned and selected,
        // which is why each case starts from a new catalogue. With nothing owned, a is granted; in
        // the last case b wins although a is selected, because a selection without ownership does
        // not count.
        EXPECT_TRUE(current->isOwner && current->isSelected) << c.what;
    }
    EXPECT_EQ(ItemDatas<ItemData>{}.current(), nullptr);
}

TEST_F(ItemDatasTest, ChangingTheCurrentItemMovesTheSelectionAndAnnouncesItOnce) {
    catalogue.list = {Item("a"), Item("b")};
    // This call already marks a as owned and selected but announces nothing, so the SetCurrent
    // below meets the item that is current and stays silent.
    auto a = catalogue.current();
    catalogue.SetCurrent(a);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(world.log().ContainsFragment("Current OnChanged"));

    catalogue.SetCurrent(catalogue.list[1]);
    EXPECT_EQ(changes, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(world.log().Contains("ItemData Current OnChanged b"));
    EXPECT_FALSE(a->isSelected);
    EXPECT_TRUE(a->isOwner);
    EXPECT_TRUE(catalogue.list[1]->isSelected);
    EXPECT_EQ(catalogue.current(), catalogue.list[1]);
}

TEST_F(ItemDatasTest, LookUpsFallBackToTheCurrentItem) {
    catalogue.list = {Item("a"), Item("b"), Item("c")};
    catalogue.list[2]->name = "Fast Car";
    EXPECT_EQ(catalogue.GetById("c"), catalogue.list[2]);
    // Nothing is owned, so the current item that a miss falls back to is the first. A caller can
    // tell a miss from a hit by comparing the id.
    EXPECT_EQ(catalogue.GetById("zzz"), catalogue.list[0]);
    EXPECT_EQ(catalogue.GetByname("Fast Car"), catalogue.list[2]);
    EXPECT_EQ(catalogue.GetByname("Slow Car"), catalogue.list[0]);
}

TEST_F(ItemDatasTest, PicksFilterByUnlockKindWithSoftMeaningAny) {
    catalogue.list = {Item("lvl", CurrencyType::Level), Item("ad", CurrencyType::Ad),
                      Item("ad_open", CurrencyType::Ad, true, true), Item("hard", CurrencyType::Hard, true)};
    EXPECT_EQ(catalogue.GetNotUnlockedBy(CurrencyType::Soft)->id, "lvl");
    EXPECT_EQ(catalogue.GetNotUnlockedBy(CurrencyType::Ad)->id, "ad");
    // Unlike GetById, a filtered pick that matches nothing gives null instead of the current item.
    EXPECT_EQ(catalogue.GetNotUnlockedBy(CurrencyType::VIP), nullptr);
    EXPECT_EQ(catalogue.GetUnlockedBy(CurrencyType::Soft)->id, "ad_open");
    EXPECT_EQ(catalogue.GetUnlockedBy(CurrencyType::Hard)->id, "hard");
    EXPECT_EQ(catalogue.GetOwnerBy(CurrencyType::Ad)->id, "ad_open");
    EXPECT_EQ(catalogue.GetNotUnlocked()->id, "lvl");

    // The fixed seed makes the random picks repeat from run to run. Fifty draws collect both
    // locked items, and an unlocked one among them would make the set differ.
    engine::Random::SeedShared(7);
    std::set<std::string> seen;
    for (int k = 0; k < 50; ++k) seen.insert(catalogue.GetNotUnlockedBy(CurrencyType::Soft, true)->id);
    EXPECT_EQ(seen, (std::set<std::string>{"lvl", "ad"}));

    // Random picks among the locked items other than the given one; the current item when none is left.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(catalogue.GetDiffirentBy(catalogue.list[0].get())->id, "ad");
    // With true as second argument the pick is among the unlocked items; ad_open is excluded,
    // which leaves hard.
    EXPECT_EQ(catalogue.GetDiffirentBy(catalogue.list[2].get(), true)->id, "hard");
    ItemData alone;
    alone.id = "hard";
    catalogue.list.pop_back();
    // With hard gone, ad_open is the sole unlocked item and also the one excluded, so the fallback
    // applies. As the owned item it is current too, so the call can return the very item it was
    // given.
    EXPECT_EQ(catalogue.GetDiffirentBy(catalogue.list[2].get(), true), catalogue.current());

    auto all = catalogue.GetAllDiffirentBy(catalogue.list[1].get());
    std::set<std::string> ids;
    for (auto& i : all) ids.insert(i->id);
    EXPECT_EQ(ids, (std::set<std::string>{"lvl", "ad_open"}));
}

TEST_F(ItemDatasTest, TheFavoriteHasTheHighestCountEarliestAmongEquals) {
    EXPECT_EQ(catalogue.favorite(), nullptr);
    catalogue.list = {Item("a"), Item("b"), Item("c")};
    catalogue.list[1]->count = 5;
    catalogue.list[2]->count = 5;
    EXPECT_EQ(catalogue.favorite()->id, "b");
}

TEST_F(ItemDatasTest, SavedStateHoldsOnlyItemsWithProgressAndRestoresOntoMatchingIds) {
    catalogue.list = {Item("a"), Item("b"), Item("c")};
    EXPECT_TRUE(catalogue.saveList().empty());
    // Called for its side effect: a becomes owned and selected, which is enough progress to enter
    // the save.
    catalogue.current();
    auto saved = catalogue.saveList();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].id, "a");

    catalogue.list[2]->isOwnerPay = 3;
    catalogue.list[2]->count = 9;
    catalogue.list[2]->name = "kept out of the save";
    saved = catalogue.saveList();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].isOwnerPay, 3);
    EXPECT_EQ(saved[1].count, 9);
    // The name stays out of the save; the id is what ties an entry to its item.
    EXPECT_EQ(saved[1].name, "");

    ItemDatas<ItemData> fresh;
    fresh.list = {Item("a"), Item("b"), Item("c")};
    ItemData ghost;
    ghost.id = "gone";
    saved.push_back(ghost);
    fresh.UpdateFromSaveData(saved);
    EXPECT_EQ(fresh.list[2]->count, 9);
    EXPECT_EQ(fresh.list[2]->isOwnerPay, 3);
    EXPECT_TRUE(fresh.list[0]->isSelected);
    EXPECT_EQ(fresh.current(), fresh.list[0]);
}

TEST_F(ItemDatasTest, MaintenanceRewritesIdsAndIndexesAndResetsProgress) {
    catalogue.list = {Item("x"), Item("y")};
    catalogue.list[0]->name = "Red Car-2";
    catalogue.list[1]->name = "Blue Van";
    catalogue.UpdateIdByName();
    EXPECT_EQ(catalogue.list[0]->id, "red_car_2");
    EXPECT_EQ(catalogue.list[1]->id, "blue_van");
    catalogue.list[1]->index = 7;
    catalogue.UpdateIndex();
    EXPECT_EQ(catalogue.list[1]->index, 1);

    auto current = catalogue.current();
    catalogue.list[1]->isOwnerPay = 2;
    catalogue.ResetData();
    // The flags are checked before current() is called again, because resolving an item can mark
    // it owned and selected once more.
    for (auto& i : catalogue.list) {
        EXPECT_FALSE(i->isOwner || i->isSelected || i->isUnlocked);
        EXPECT_EQ(i->count, 0);
        EXPECT_EQ(i->isOwnerPay, 0);
    }
    EXPECT_EQ(catalogue.current(), current) << "the resolved current item is kept";
}

class TrialTest : public ::testing::Test {
  protected:
    TestWorld world;
    TempPrefs prefs;
    // Time stands at noon until a test advances it. The clock has to be declared before
    // localClock_, which is initialised from it.
    std::shared_ptr<engine::ManualLocalTime> clock =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2025, 6, 1, 12, 0, 0));
    engine::ScopedLocalTime localClock_{clock};
};

TEST_F(TrialTest, TheTrialEndIsStoredAtOnceAndReadByAFreshRecord) {
    ItemData car;
    car.id = "red_car";
    EXPECT_FALSE(car.isTrial());
    auto end = engine::DateTime::FromCivil(2025, 6, 1, 13, 0, 0);
    car.SetTimeTrial(end);
    EXPECT_EQ(prefs.store().GetString("red_car"), std::to_string(end.ticks()));
    EXPECT_FALSE(prefs.store().HasUnsavedChanges());

    // A second record shares no memory with the first, so the end it reports can come only from
    // the preferences.
    ItemData again;
    again.id = "red_car";
    EXPECT_EQ(again.timeTrial(), end);
    EXPECT_TRUE(again.isTrial());
    clock->Advance(3601);
    EXPECT_FALSE(again.isTrial());
}

// Accepted are outer blanks, a plus sign before or after, thousands commas and a fraction of
// zeros. A real fraction, letters, a blank between digits, a negative number or one too large for
// 64 bits reads as 0 ticks. So does the largest signed 64-bit value, though it fits the integer
// type.
TEST_F(TrialTest, StoredTextsParseTolerantlyAndMalformedOnesReadAsNoTrial) {
    struct Case {
        const char* text;
        std::int64_t ticks;
    } cases[] = {
        {"638000000000000000", 638000000000000000},
        {"  638000000000000000 ", 638000000000000000},
        {"+42", 42},
        {"42+", 42},
        {"1,000,000", 1000000},
        {"42.000", 42},
        {"42.5", 0},
        {"abc", 0},
        {"", 0},
        {"-5", 0},
        {"99999999999999999999", 0},
        {"9223372036854775807", 0},
        {"12 34", 0},
    };
    for (const Case& c : cases) {
        prefs.store().SetString("item", c.text);
        ItemData item;
        item.id = "item";
        EXPECT_EQ(item.timeTrial().ticks(), c.ticks) << "\"" << c.text << "\"";
        EXPECT_NO_THROW(item.isTrial());
    }
    // The parser itself accepts a minus sign, so the negative value is turned into 0 after
    // parsing, in timeTrial().
    EXPECT_EQ(ItemData::ParseTicks("-5"), -5);
}

// A level costs 1000 points by default. From 2500 the first call leaves 1500 at level 2 and the
// second 500 at level 3; the third finds 500 short of 1000 and changes nothing. One call climbs
// one level even when the points would pay for two.
TEST(LevelDataTest, LevelUpSpendsOneLevelsPointsAtATimeAndTheLevelStopsAtTheTop) {
    LevelData level;
    level.SetProcess(2500);
    EXPECT_FLOAT_EQ(level.currentProcessPercent(), 2.5f);
    level.LevelUp();
    EXPECT_FLOAT_EQ(level.process(), 1500);
    EXPECT_EQ(level.level(), 2);
    level.LevelUp();
    EXPECT_FLOAT_EQ(level.process(), 500);
    EXPECT_EQ(level.level(), 3);
    level.LevelUp();
    EXPECT_EQ(level.level(), 3) << "not enough points";

    LevelData curve;
    curve.processStep = 150;
    curve.processScale = 0.5f;
    curve.SetLevel(3);
    // The goal at level 3 is 1000 plus 225, the product of step 150, scale 0.5 and level 3.
    EXPECT_FLOAT_EQ(curve.processComplete(), 1000 + 225);

    LevelData top;
    top.SetLevel(10);
    EXPECT_TRUE(top.isLevelMax());
    top.SetProcess(5000);
    top.LevelUp();
    EXPECT_EQ(top.level(), 10);
    EXPECT_TRUE(top.isLevelMax());
    LevelData below;
    below.SetLevel(9);
    EXPECT_FALSE(below.isLevelMax());
}

// By default each level adds 100 to a price of 1000 and 2 to a value of 250. Level 5 gives 1500
// and 260, and level 10, the maximum, 2000 and 270.
TEST(UpgradeItemTest, PriceAndValueFollowTheLevel) {
    UpgradeItem up;
    struct Case {
        int level, price;
        float current;
        bool max;
    } cases[] = {{0, 1000, 250, false}, {5, 1500, 260, false}, {10, 2000, 270, true}};
    for (const Case& c : cases) {
        up.SetCurrentLevel(c.level);
        EXPECT_EQ(up.price(), c.price) << c.level;
        EXPECT_FLOAT_EQ(up.currentValue(), c.current) << c.level;
        EXPECT_FLOAT_EQ(up.changedValue(), 2) << c.level;
        EXPECT_EQ(up.isMax(), c.max) << c.level;
    }
    EXPECT_FLOAT_EQ(up.maxValue(), 270);
    // The scale shrinks the rise and not the base: at level 1 the price grows by 33 instead of
    // 100.
    up.priceScale = 0.33f;
    up.SetCurrentLevel(1);
    EXPECT_EQ(up.price(), 1033);
    up.SetCurrentLevel(2);
    EXPECT_EQ(up.rewardPoint(), 150);
}

}  // namespace
