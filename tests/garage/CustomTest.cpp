// The customisation screen: the category lists and their default tiles, selection with preview, unlocks
// by coins, gems and ad, equipping, and leaving without buying.
#include "game/screens/ChildOption.h"
#include "game/screens/UIGaraCustom.h"
#include "game/screens/btnCustomOption.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextLabel.h"
#include "scenes/cars/CarRig.h"
#include "tests/garage/GarageFixture.h"

namespace {

using engine::sdk::analytics::Analytics;
using garage_test::GarageFixture;

class CustomTest : public GarageFixture {
  protected:
    // The car has to be owned first, because the customise button is hidden for a car that is not.
    // Half a second then lets the screen come in, and TakeEvents() drops what the opening logged.
    void SetUp() override {
        ReturningPlayer();
        Open();
        car = OwnEquippedCar();
        // The garage's customise button, as the player presses it.
        Gara().btnCustom->GetComponent<engine::Button>()->onClick.Invoke();
        world.RunFor(0.5);
        TakeEvents();
    }
    UIGaraCustom& Custom() { return *UIInstance::Instance->uiGaraCustom; }
    // Presses the tab of the given type through its own click handler. A type without a tab
    // presses nothing, and the list shown before stays.
    void Tab(ItemType type) {
        for (auto& tab : Custom().btnCustomOptions)
            if (tab->itemType == type) tab->Click();
    }
    // Skips tiles already marked for destruction. They can remain among the children until the
    // frame ends, so a search straight after a tab change could otherwise return a tile of the old
    // list. The parent is a parameter because the default tile stands under defaultChild and the
    // others under content.
    ChildOption* Tile(engine::GameObject& parent, int id) {
        for (engine::Transform* child : parent.transform().children()) {
            auto* tile = child->gameObject().GetComponent<ChildOption>();
            if (tile && !child->gameObject().IsDestroyRequested() && tile->currentItem.id == id) return tile;
        }
        return nullptr;
    }
    // The id of the first default tile not marked for destruction, or -1 when there is none. A
    // child here must carry a ChildOption, as the result is not checked.
    int DefaultTileId() {
        for (engine::Transform* child : Custom().defaultChild->transform().children())
            if (!child->gameObject().IsDestroyRequested())
                return child->gameObject().GetComponent<ChildOption>()->currentItem.id;
        return -1;
    }
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go->activeSelf(); }
    // The paint of the car on the spot.
    engine::Color BodyColour() {
        return CarRig::Of(*Garage().car)->parts.bodyMesh->sharedMaterial()->color();
    }
    // The car being customised, set in SetUp(); its id is needed to look up the default colour.
    int car = 0;
};

TEST_F(CustomTest, OpeningListsSkinsWithTheEquippedOneSelectedAndPreviewed) {
    EXPECT_TRUE(UIInstance::Instance->uiGaraCustom->gameObject().activeSelf());
    EXPECT_FALSE(Garage().character->gameObject().activeSelf());
    EXPECT_EQ(CameraView(), "Skin");
    EXPECT_EQ(DefaultTileId(), 0);
    EXPECT_EQ(Custom().currentItemData.itemType, ItemType::Skin);
    EXPECT_EQ(Custom().currentItemData.id, Data().GetCurrentItemUserUse(ItemType::Skin));
    // btnDoned marks an item already in use, while btnDone offers to equip one that is owned but
    // not in use. The two are not shown together.
    EXPECT_TRUE(Shown(Custom().btnDoned));
    EXPECT_FALSE(Shown(Custom().btnDone));
    // The preview may be empty, so it is asserted before it is read.
    ASSERT_TRUE(Garage().preview);
    EXPECT_EQ(Garage().preview->first, ItemType::Skin);
}

TEST_F(CustomTest, EachTabHasItsDefaultTileAndCameraView) {
    struct Case {
        ItemType type;
        int defaultId;
        const char* view;
    };
    // The default colour depends on the car, so it is read from the data where the other tabs have
    // a fixed id.
    const int colour = Data().GetDefaultColor(car);
    for (const Case& c : {Case{ItemType::Smoke, 1, "Skin"}, Case{ItemType::Color, colour, "Skin"},
                          Case{ItemType::Tire, 0, "Wheel"}, Case{ItemType::Rim, 0, "Wheel"},
                          Case{ItemType::DishBrake, 0, "DishBrake"}}) {
        SCOPED_TRACE(EnumName(c.type));
        Tab(c.type);
        EXPECT_EQ(DefaultTileId(), c.defaultId);
        EXPECT_EQ(CameraView(), c.view);
        // The default tile must appear only in its own place and not a second time in the
        // scrolling list.
        EXPECT_EQ(Tile(*Custom().content, c.defaultId), nullptr) << "the default tile stands apart";
    }
}

TEST_F(CustomTest, ALockedRimIsPreviewedPricedAndBoughtOnce) {
    Tab(ItemType::Rim);
    Tile(*Custom().content, 6)->Click();
    ASSERT_TRUE(Garage().preview);
    // The preview holds the type and the id together, since the same id exists under several
    // categories.
    EXPECT_EQ(*Garage().preview, std::make_pair(ItemType::Rim, 6));
    EXPECT_TRUE(Shown(Custom().btnCoin));
    EXPECT_EQ(Custom().txtPrice->text(), "3000");
    EXPECT_TRUE(Shown(Custom().btnAds));
    EXPECT_FALSE(Shown(Custom().btnGems));
    EXPECT_FALSE(Shown(Custom().btnDone));

    // One coin short of 3000, so nothing is bought.
    SetCoins(2999);
    Custom().ClickCoin();
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Rim, 6));
    // Enough for two rims with one coin over: 6001 - 3000 = 3001, whereas a second charge would
    // leave 1.
    SetCoins(6001);
    Custom().ClickCoin();
    Custom().ClickCoin();
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Rim, 6));
    EXPECT_EQ(Data().GetCurrentItemUserUse(ItemType::Rim), 6);
    EXPECT_EQ(Data().GetUserCoin(), 3001);
    EXPECT_TRUE(Shown(Custom().btnDoned));
    // Buying also equips the rim and counts as one customisation, however many taps follow.
    EXPECT_FLOAT_EQ(Goal(GoalType::CustomizeCar), 1);
    const auto events = TakeEvents();
    const auto custom = Named(events, "x_custom");
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_EQ(Param(custom[0], "rim"), "6");
    const auto spends = Named(events, Analytics::kEventSpendVirtualCurrency);
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(Param(spends[0], Analytics::kParameterVirtualCurrencyName), "unlock_rim_coin");
    // The tile is looked up again after the purchase instead of reusing a pointer from before it.
    EXPECT_TRUE(Tile(*Custom().content, 6)->select->activeSelf());
}

TEST_F(CustomTest, AGemPricedRimIsBoughtOnceWithGemsOnly) {
    Tab(ItemType::Rim);
    Tile(*Custom().content, 11)->Click();  // 4250 coins or 48 gems
    EXPECT_TRUE(Shown(Custom().btnGems));
    // Enough coins for two rims, so an untouched balance shows that the gem button takes gems
    // alone and not that coins were lacking.
    SetCoins(2 * 4250);
    SetGems(47);
    Custom().ClickGem();
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Rim, 11));
    // 97 gems less one price of 48 leaves 49; a second charge would leave 1.
    SetGems(2 * 48 + 1);  // enough for two, tapped twice
    // Clears earlier events so that the counts below cover just the two paying taps.
    TakeEvents();
    Custom().ClickGem();
    Custom().ClickGem();
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Rim, 11));
    EXPECT_EQ(Data().GetUserGem(), 49);
    EXPECT_EQ(Data().GetUserCoin(), 2 * 4250);
    EXPECT_FLOAT_EQ(Goal(GoalType::CustomizeCar), 1);
    const auto events = TakeEvents();
    EXPECT_EQ(Named(events, "x_custom").size(), 1u);
    const auto spends = Named(events, Analytics::kEventSpendVirtualCurrency);
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(Param(spends[0], Analytics::kParameterVirtualCurrencyName), "unlock_rim_diamond");
}

TEST_F(CustomTest, AnAdUnlockWithoutAdsEquipsAndCountsTheWatch) {
    // With ads removed, the ad button unlocks at once and still counts as a watch. The second tap
    // finds the smoke owned, so the goals stay at 1.
    PlayerPreb::SetRemoveAds(1);
    Tab(ItemType::Smoke);
    Tile(*Custom().content, 3)->Click();
    Custom().ClickAds();
    Custom().ClickAds();
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Smoke, 3));
    EXPECT_EQ(Data().GetCurrentItemUserUse(ItemType::Smoke), 3);
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 1);
    EXPECT_FLOAT_EQ(Achievement(AchievementType::WatchAds), 1);
    EXPECT_FLOAT_EQ(Goal(GoalType::CustomizeCar), 1);
    // at(0) throws when no event was logged, which fails the test instead of reading past the end.
    EXPECT_EQ(Param(Named(TakeEvents(), "x_custom").at(0), "smoke"), "3");
}

TEST_F(CustomTest, PartsFitTheCarTheyWereBoughtFor) {
    Tab(ItemType::Tire);
    Tile(*Custom().content, 2)->Click();
    SetCoins(100000);
    Custom().ClickCoin();
    // Stops the test if the purchase failed, because the last check would then pass without
    // proving anything.
    ASSERT_TRUE(Data().IsItemUnlocked(ItemType::Tire, 2));
    // Done equips an owned part again after another was chosen.
    Tile(*Custom().defaultChild, 0)->Click();
    EXPECT_TRUE(Shown(Custom().btnDone));
    Custom().ClickDone();
    EXPECT_EQ(Data().GetCurrentItemUserUse(ItemType::Tire), 0);
    // Another car has its own parts.
    Data().UnlockItem(ItemType::Car, 1);
    // The query names no car and answers for the one in use. Once car 1 is unlocked, the same
    // question about tire 2 gives the opposite answer.
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Tire, 2));
}

TEST_F(CustomTest, BackAfterAPreviewLeavesTheCarAsItWas) {
    Tab(ItemType::Color);
    const int colour = Data().GetCurrentItemUserUse(ItemType::Color);
    // Chooses a colour that differs from the one in use: 7, or 8 when 7 is already on the car.
    const int other = colour == 7 ? 8 : 7;
    Tile(*Custom().content, other)->Click();
    const engine::Color previewed = GameDataManager::Instance->garaCustomData.color.at(other).color;
    const engine::Color own = GameDataManager::Instance->garaCustomData.color.at(colour).color;
    // The preview really repaints the car, so the restored colour at the end is a change back and
    // not a colour that never moved.
    EXPECT_EQ(BodyColour(), previewed);
    Custom().ClickDone();  // not owned: nothing to equip
    // Finds the back button by its object name among the screen's direct children and presses it
    // as the player does. If none matches, nothing is pressed and the checks after it fail.
    for (engine::Transform* child : UIInstance::Instance->uiGaraCustom->gameObject().transform().children())
        if (child->gameObject().name() == "BtnBack")
            child->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    // Gives the garage time to return and rebuild the car before its paint is read.
    world.RunFor(0.5);
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Color, other));
    EXPECT_EQ(Data().GetCurrentItemUserUse(ItemType::Color), colour);
    EXPECT_TRUE(Garage().character->gameObject().activeSelf());
    EXPECT_EQ(CameraView(), "Car");
    EXPECT_TRUE(UIInstance::Instance->uiGara->gameObject().activeSelf());
    EXPECT_FALSE(Garage().preview) << "the garage re-created the car with its own look";
    EXPECT_EQ(BodyColour(), own);
}

}  // namespace
