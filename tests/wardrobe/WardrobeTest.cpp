// The wardrobe screen: its list and tabs, trying on, equipping owned pieces, unlocks by coins, gems and
// ad (paid once, counted nowhere), and the way back to the garage.
#include "ads/AdmobNetworkController.h"
#include "ads/AdmobRewardedController.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "game/screens/BtnCusCharOption.h"
#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/wardrobe/WardrobeFixture.h"

namespace {

using wardrobe_test::WardrobeFixture;

// Each test starts with the wardrobe open on the shirts, shirt 0 worn, a car on the garage spot
// and no events pending. Tests act through the tabs, cells and store buttons, then compare what
// the figure shows with what the saved data says is worn, as the two differ during a try-on.
class WardrobeTest : public WardrobeFixture {
  protected:
    void SetUp() override {
        ReturningPlayer();
        Open();
        OwnEquippedCar();
        world.Frame();
        // Without a car here, the later checks that a try-on removes it and that going back
        // returns it would mean nothing.
        ASSERT_TRUE(Garage().car);
        OpenWardrobe();
        // Throws away the events of the setup, so a later TakeEvents() reports just what the test
        // itself caused.
        TakeEvents();
    }
    void Tab(ItemType type) {
        for (auto& tab : Store().btnCusCharOptions)
            if (tab->charItemType == type) tab->Click();
    }
    // Selects a piece the way a cell tap does.
    void Select(int id) {
        // Looked up afresh on each call, because changing tabs replaces the cells. Ids repeat
        // between kinds, so the id means a piece of the open tab. A failed assertion here leaves
        // this helper but not the calling test.
        ChildCusChar* cell = Cell(id);
        ASSERT_NE(cell, nullptr) << id;
        cell->Click();
    }
    const UserCharacterData& Wardrobe() { return Data().userData().character; }
    // The daily counters the wardrobe must leave alone.
    static std::vector<float> Counters() {
        // Tests take this list before and after an unlock and compare the two as a whole.
        return {Goal(GoalType::WatchAds), Achievement(AchievementType::WatchAds),
                Goal(GoalType::CustomizeCar)};
    }
};

TEST_F(WardrobeTest, OpeningListsTheShirtsWithTheWornOneTickedAndTheFigureInView) {
    EXPECT_TRUE(Store().gameObject().activeSelf());
    EXPECT_FALSE(UIInstance::Instance->uiGara->gameObject().activeSelf());
    EXPECT_EQ(Cells().size(), GameDataManager::Instance->characterCustomData.shirt.size());
    EXPECT_EQ(Ticked(), std::vector<int>{0});
    EXPECT_EQ(Store().btnCusCharOptions[4]->charItemType, ItemType::Shirt);
    EXPECT_EQ(Store().btnCusCharOptions[4]->bg->sprite(), Store().btnCusCharOptions[4]->bgOn);
    EXPECT_EQ(CameraView(), "Character");
    EXPECT_FALSE(Cell(0)->locked->activeSelf());
    EXPECT_TRUE(Cell(1)->locked->activeSelf());
}

TEST_F(WardrobeTest, ALockedPieceIsTriedOnWithItsPricesAndTheCarLeavesTheSpot) {
    Select(2);  // 800 coins or an ad
    // Exactly one id: the worn shirt 0 must be hidden while shirt 2 is tried on, or the two would
    // show at once.
    EXPECT_EQ(ShownIds(ItemType::Shirt), std::vector<int>{2});
    EXPECT_TRUE(Ticked().empty());
    EXPECT_TRUE(Cell(2)->outline->activeSelf());
    EXPECT_FALSE(Cell(0)->outline->activeSelf());
    EXPECT_TRUE(Shown(Store().btnCoin));
    EXPECT_TRUE(Shown(Store().btnAds));
    EXPECT_FALSE(Shown(Store().btnGems));
    EXPECT_EQ(Store().txtPrice->text(), "800");
    EXPECT_FALSE(Garage().car);
    EXPECT_EQ(Wardrobe().shirtID, 0) << "trying on is not wearing";

    Tab(ItemType::Set);
    // This set has no ad price, so the ad button that shirt 2 brought up must go away again: the
    // buttons follow the selected piece.
    Select(3);  // 7000 coins or 13 gems
    EXPECT_TRUE(Shown(Store().btnCoin));
    EXPECT_TRUE(Shown(Store().btnGems));
    EXPECT_FALSE(Shown(Store().btnAds));
    EXPECT_EQ(Store().txtGem->text(), "13");
}

TEST_F(WardrobeTest, AnOwnedPieceIsWornAtOnceAndOnlyItsCellTicked) {
    Data().UnlockItem(ItemType::Shirt, 7);
    // UnlockItem also puts the piece on, as the tab test below relies on. Wearing shirt 0 again
    // leaves the tap on shirt 7 something to change.
    Data().SetCurrentItemUserUse(ItemType::Shirt, 0);
    Select(7);
    EXPECT_EQ(Wardrobe().shirtID, 7);
    EXPECT_EQ(Ticked(), std::vector<int>{7});
    EXPECT_FALSE(Shown(Store().btnCoin));
    EXPECT_FALSE(Shown(Store().btnAds));
}

TEST_F(WardrobeTest, ChangingTabsNeverEquipsAPieceOfTheKindLeft) {
    // The shirt cells are on their way out when the glasses list selects its worn piece, glasses 0; a
    // shirt cell answering to id 0 would put shirt 0 back on.
    Data().UnlockItem(ItemType::Shirt, 5);
    Tab(ItemType::Glasses);
    EXPECT_EQ(Wardrobe().shirtID, 5);
    // The old shirt cells may still be waiting to be destroyed; Cells() skips those, so this
    // counts the new list alone.
    EXPECT_EQ(Cells().size(), GameDataManager::Instance->characterCustomData.glasses.size());
    EXPECT_EQ(Ticked(), std::vector<int>{0});
    EXPECT_EQ(CameraView(), "Face");
    Tab(ItemType::Shoes);
    EXPECT_EQ(CameraView(), "Character");
    EXPECT_EQ(Ticked(), std::vector<int>{15});
    EXPECT_EQ(Wardrobe().shirtID, 5);
}

TEST_F(WardrobeTest, CoinsAndGemsUnlockOnceWhenCoveredAndReportNothing) {
    const std::vector<float> counters = Counters();
    // 1650 coins would cover a second payment and leave 50. A balance of 850 after two clicks
    // therefore shows that the second was refused because the shirt is owned, not for lack of
    // coins.
    SetCoins(2 * 800 + 50);  // enough for two
    Select(2);               // 800 coins
    Store().ClickCoin();
    Store().ClickCoin();
    EXPECT_EQ(Data().GetUserCoin(), 850) << "paid once";
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Shirt, 2));
    EXPECT_EQ(Wardrobe().shirtID, 2);
    EXPECT_EQ(Ticked(), std::vector<int>{2});
    EXPECT_FALSE(Shown(Store().btnCoin));

    // 850 coins are left against a price of 900, so the click must neither take coins nor unlock
    // the shirt.
    Select(3);  // 900 coins, not covered
    Store().ClickCoin();
    EXPECT_EQ(Data().GetUserCoin(), 850);
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Shirt, 3));

    Tab(ItemType::Set);
    // The same trap with gems: 22 - 10 = 12 is right, while a second payment would leave 2.
    SetGems(2 * 10 + 2);  // enough for two
    Select(0);            // 4000 coins or 10 gems
    Store().ClickGem();
    Store().ClickGem();
    EXPECT_EQ(Data().GetUserGem(), 12);
    EXPECT_EQ(Wardrobe().setID, 0);
    EXPECT_EQ(PlayerPreb::UsingSet(), 1);
    EXPECT_EQ(ShownIds(ItemType::Set), std::vector<int>{0});

    EXPECT_TRUE(TakeEvents().empty()) << "no analytics or currency events";
    EXPECT_EQ(Counters(), counters);
}

TEST_F(WardrobeTest, DoneWearsOnlyAnOwnedPiece) {
    Select(4);  // not owned
    Store().ClickDone();
    EXPECT_EQ(Wardrobe().shirtID, 0);
    Data().UnlockItem(ItemType::Shirt, 4);
    // Unlocking has put shirt 4 on, so shirt 0 is worn again. Shirt 4 is still the selected piece,
    // and wearing it is now left to ClickDone.
    Data().SetCurrentItemUserUse(ItemType::Shirt, 0);
    Store().ClickDone();
    EXPECT_EQ(Wardrobe().shirtID, 4);
    EXPECT_EQ(Ticked(), std::vector<int>{4});
}

TEST_F(WardrobeTest, WithAdsRemovedTheAdUnlockIsAtOnceAndCountsNoAdWatched) {
    // With this set, ClickAds unlocks without an ad, so the test needs no ads manager.
    PlayerPreb::SetRemoveAds(1);
    const std::vector<float> counters = Counters();
    const int coins = Data().GetUserCoin();
    Select(6);  // 1200 coins or an ad
    Store().ClickAds();
    Store().ClickAds();
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Shirt, 6));
    // The worn shirt 0 plus shirt 6; a second tap that unlocked again would make it three.
    EXPECT_EQ(Wardrobe().shirt.size(), 2u) << "one new entry";
    EXPECT_EQ(Wardrobe().shirtID, 6);
    EXPECT_EQ(Data().GetUserCoin(), coins);
    EXPECT_EQ(Counters(), counters);
}

TEST_F(WardrobeTest, BackToTheGarageUndoesTheTryOnAndPutsTheCarBack) {
    Select(9);  // tried on, not owned
    ASSERT_EQ(ShownIds(ItemType::Shirt), std::vector<int>{9});
    Press("UICharacterStore/Main/BtnBack");
    world.RunFor(0.5);
    EXPECT_FALSE(Store().gameObject().activeSelf());
    EXPECT_TRUE(UIInstance::Instance->uiGara->gameObject().activeSelf());
    // The try-on had taken the car off its spot, so leaving the wardrobe has to put it back.
    EXPECT_TRUE(Garage().car);
    EXPECT_EQ(ShownIds(ItemType::Shirt), std::vector<int>{0});
    EXPECT_EQ(CameraView(), "Car");
}

// The ad unlock through the ads manager and the SDK stand-in: the reward is paid once however often the
// player taps, with the wardrobe's own position label, and counts no ad watched.
class WardrobeAdTest : public WardrobeFixture {
  protected:
    WardrobeAdTest() {
        // Cleared before the simulator exists, so that settings cached by an earlier test are not
        // picked up. The destructor goes the other way round: it drops the simulator first, while
        // the world still lives, and then clears the cache for the next test.
        Korvath::Base::Ads::AdsSettings::ClearCache();
        ads.emplace(world.engine());
    }
    ~WardrobeAdTest() override {
        ads.reset();
        Korvath::Base::Ads::AdsSettings::ClearCache();
    }
    void Step() {
        world.Frame();
        ads->runtime().Settle();
        analytics->runtime().Settle();
    }
    template <class Pred>
    bool StepUntil(Pred pred) {
        for (int i = 0; i < 3000; ++i) {
            if (pred()) return true;
            Step();
        }
        // Looks once more, because the last of the 3000 steps may be the one that fulfils the
        // condition.
        return pred();
    }
    std::optional<engine::sdk::ads::AdsSimulator> ads;
};

TEST_F(WardrobeAdTest, AnEarnedAdUnlocksThePieceOnceUnderTheWardrobesLabel) {
    using namespace Korvath::Base::Ads;
    ReturningPlayer();
    Open();
    engine::GameObject* root = world.Create("AdsManager");
    AdsManager* manager = root->AddComponent<AdsManager>();
    auto* network =
        world.Create("AdmobNetworkController", &root->transform())->AddComponent<AdmobNetworkController>();
    engine::Coroutine run = manager->StartCoroutine(manager->DoInit());
    ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
    // The ad is loaded and reported available before the wardrobe opens, so the tap below finds
    // one ready to show.
    manager->LoadRewarded(PlacementOrder::One);
    ASSERT_TRUE(StepUntil([&] {
        return manager->GetAdsStatus(AdsType::Rewarded, PlacementOrder::One) == AdsEvents::LoadAvailable;
    }));
    OpenWardrobe();
    // Read just before the ad, so the comparison at the end covers this ad alone.
    const float watched = Goal(GoalType::WatchAds), achieved = Achievement(AchievementType::WatchAds);

    Cell(2)->Click();
    Store().ClickAds();
    Store().ClickAds();  // a second tap while the ad runs
    ASSERT_TRUE(StepUntil([&] { return Data().IsItemUnlocked(ItemType::Shirt, 2); }));
    // The unlock ends the wait at once. These further 120 steps give a second reward time to
    // arrive before the entries are counted.
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_EQ(network->rewardedList.at(0)->position, "GARA_CUSTOM_ITEM_Shirt");
    // Shirt 0 and shirt 2; a reward paid for each tap would add a third entry.
    EXPECT_EQ(Data().userData().character.shirt.size(), 2u) << "paid once";
    EXPECT_EQ(Data().userData().character.shirtID, 2);
    EXPECT_EQ(Goal(GoalType::WatchAds), watched);
    EXPECT_EQ(Achievement(AchievementType::WatchAds), achieved);
}

}  // namespace
