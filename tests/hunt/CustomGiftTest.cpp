// The customisation gift in the garage: six picks, each granted once on the car in use, one car in the
// car spot, and every showing starting again at the first kind.
#include <gtest/gtest.h>

#include "game/screens/ChildOption.h"
#include "game/screens/UICustomCarGift.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "tests/hunt/HuntFixture.h"

namespace {

using hunt_test::HuntFixture;

// Walks the garage's gift screen through all its picks and then shows it a second time. Build
// assembles the screen by hand, and PickFirst chooses an item and applies it. The screen's number
// ties the steps together: it selects the kind on offer from kOrder, goes up by one with each
// applied pick and is back at 0 on the next showing. Build must run before PickFirst, which works
// on the handle it stores.
class CustomGiftTest : public HuntFixture {
  protected:
    // The gift's screen as a scene would hold it, hidden until shown.
    UICustomCarGift& Build() {
        engine::GameObject* go = world.Create("UICustomCarGift");
        // Switched off before the component is added, so the screen does not start while the
        // fields filled in below are still empty.
        go->SetActive(false);
        gift = go->AddComponent<UICustomCarGift>();
        gift->content = world.Create("Content", &go->transform());
        gift->btnApply = world.Create("BtnApply", &go->transform());
        gift->btnPlay = world.Create("BtnPlay", &go->transform());
        gift->mess = world.Create("Mess", &go->transform());
        gift->txtMess = world.Create("TxtMess", &go->transform())->AddComponent<engine::RichTextLabel>();
        gift->childOption = engine::Prefab("Tile", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<ChildOption>();
        });
        return *gift;
    }
    int CarsInSpot() {
        int cars = 0;
        // Looks at direct children only and skips those without a CarController, so other objects
        // in the spot do not count.
        for (engine::Transform* child : Garage().carSpot->transform().children()) {
            if (child->gameObject().GetComponent<engine::CarController>()) ++cars;
        }
        return cars;
    }
    // Taps the first tile of the kind on offer and applies it.
    BaseItemData PickFirst() {
        // Read before applying, because Click_Apply moves number on to the next kind; the caller
        // needs the item that was granted.
        const BaseItemData item =
            UIGaraCustom::ItemsOf(UICustomCarGift::kOrder.at(static_cast<std::size_t>(gift->number)))[0];
        // Raises the item-changed event directly, in place of a tap on a tile.
        UIInstance::Instance->onItemChanged.Invoke(item);
        gift->Click_Apply();
        gift->Click_Apply();  // a second tap pays nothing more
        return item;
    }
    engine::Handle<UICustomCarGift> gift;
};

TEST_F(CustomGiftTest, SixPicksAreGrantedOnceThenOnlyPlayRemainsAndAShowingStartsOver) {
    OpenHunt();
    OwnEquippedCar();
    world.Frame();
    UICustomCarGift& g = Build();
    g.gameObject().SetActive(true);
    world.Frames(2);
    EXPECT_EQ(CarsInSpot(), 1) << "the gift's car replaces the one shown";
    EXPECT_EQ(g.txtMess->text(), "PICK YOUR TIRE");
    EXPECT_EQ(static_cast<int>(g.content->transform().children().size()), UICustomCarGift::kChoices);
    const int coins = Data().GetUserCoin(), gems = Data().GetUserGem();
    // Five titles for six picks: the tire title is checked before the loop, and each entry is the
    // one expected after a pick. After step 0 number is 1 and the dish brake is on offer.
    const char* titles[] = {"PICK YOUR DISH BRAKE", "PICK YOUR RIM", "PICK YOUR COLOR", "PICK YOUR SKIN",
                            "PICK YOUR SMOKE"};
    for (int step = 0; step < 6; ++step) {
        const BaseItemData item = PickFirst();
        EXPECT_TRUE(Data().IsItemUnlocked(item.itemType, item.id)) << step;
        EXPECT_EQ(g.number, step + 1);
        // After the sixth pick no kind is left to name, and titles[5] would read past the array.
        if (step < 5) {
            EXPECT_EQ(g.txtMess->text(), titles[step]);
        }
        world.Frame();
    }
    EXPECT_TRUE(g.btnPlay->activeSelf());
    EXPECT_FALSE(g.btnApply->activeSelf());
    EXPECT_FALSE(g.mess->activeSelf());
    EXPECT_EQ(Data().GetUserCoin(), coins) << "a gift costs nothing";
    EXPECT_EQ(Data().GetUserGem(), gems);

    g.gameObject().SetActive(false);
    // Hiding and showing again starts a second round: number must fall from 6 to 0, and the spot
    // must still hold one car, not a second beside the first.
    g.gameObject().SetActive(true);
    world.Frames(2);
    EXPECT_EQ(g.number, 0);
    EXPECT_EQ(g.txtMess->text(), "PICK YOUR TIRE");
    EXPECT_FALSE(g.btnPlay->activeSelf());
    EXPECT_EQ(CarsInSpot(), 1);
}

}  // namespace
