// The brand-selection screen on its own: the countdown, the first pick, the confirm button and what is
// stored.
#include <gtest/gtest.h>

#include <string>

#include "framework/services/FirebaseManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "startup/BrandItemController.h"
#include "startup/BrandScreenController.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Korvath::Base::Ads;

// A brand screen with three items, hidden the way the splash leaves it until Show.
class BrandScreenTest : public ::testing::Test {
  protected:
    // Wires by hand the references the controller and its items need. All of it has to be in place
    // before the first frame, which hides the confirm button, and the screen is switched off only
    // after that frame has run.
    BrandScreenTest() {
        engine::GameObject* go = world.Create("BrandScreen");
        screen = go->AddComponent<BrandScreenController>();
        label = world.Create("AutoCloseTxt", &go->transform())->AddComponent<engine::RichTextLabel>();
        label->SetRichText(false);
        screen->autoCloseTxt = label;
        screen->confirmBtn = world.Create("BtnConfirm", &go->transform())->AddComponent<engine::Button>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* itemGo = world.Create("Item" + std::to_string(i), &go->transform());
            auto* item = itemGo->AddComponent<BrandItemController>();
            item->itemBG = itemGo->AddComponent<engine::Image>();
            item->btn = itemGo->AddComponent<engine::Button>();
            item->tickGO = world.Create("Tick", &itemGo->transform());
            item->brandScreenController = screen;
            // The position in this list is the number that Pick takes and that numChoose reports.
            screen->brandItems.emplace_back(item);
        }
        screen->OnClose.Add([this] { ++closes; });
        world.Frame();  // the screen's first frame: confirm button hidden, nothing selected
        go->SetActive(false);
    }
    // The time scale is process-wide, so it is put back for the tests that follow.
    ~BrandScreenTest() override { engine::Time::SetTimeScale(1); }

    bool Shown() { return screen->gameObject().activeSelf(); }
    bool ConfirmShown() { return screen->confirmBtn->gameObject().activeSelf(); }
    // Calls the button's listeners directly, without pointer input, so the effect can be checked
    // without running a frame.
    void Pick(int i) { screen->brandItems.at(i)->btn->onClick.Invoke(); }
    bool Ticked(int i) { return screen->brandItems.at(i)->tickGO->activeSelf(); }
    // Runs whole frames for that many seconds of game time.
    void Run(double seconds) { world.Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // The fallback decides what a check proves. Expecting 0 with a fallback of 1 shows that the
    // value was written, while expecting 1 with a fallback of 1 also passes when nothing was
    // stored.
    int Flag(const char* key, int fallback) { return prefs.store().GetInt(key, fallback); }

    TempPrefs prefs;
    testing_support::TestWorld world;
    BrandScreenController* screen = nullptr;
    engine::RichTextLabel* label = nullptr;
    int closes = 0;
};

TEST_F(BrandScreenTest, WithoutAPickTheCountdownClosesTheScreenAfterTenSeconds) {
    world.Frame();
    screen->Show();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(ConfirmShown());
    EXPECT_EQ(label->text(), "AUTO CLOSE AND SHOW LATER IN 10s");
    // With 5.8 seconds left the label reads 6. The next runs reach 9.8 seconds, still open, and
    // 10.1, closed.
    Run(4.2);
    EXPECT_EQ(label->text(), "AUTO CLOSE AND SHOW LATER IN 6s");
    Run(5.6);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(closes, 0);
    Run(0.3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Flag("canShowSelectBrand", 1), 1) << "offered again on the next launch";
    EXPECT_EQ(Flag(BrandScreenController::kShowFirstKey, 0), 1);
    Run(2);
    EXPECT_EQ(closes, 1);
}

TEST_F(BrandScreenTest, TheFirstPickRestartsTheCountdownAndRevealsTheConfirmButtonTwoSecondsLater) {
    world.Frame();
    screen->Show();
    // Leaves 3 seconds of the first countdown. The pick sets it to 6, not back to 10.
    Run(7);
    Pick(1);
    EXPECT_TRUE(Ticked(1));
    EXPECT_FALSE(Ticked(0));
    EXPECT_EQ(label->text(), "AUTO CLOSE AND SHOW LATER IN 6s");
    Run(1.9);
    EXPECT_FALSE(ConfirmShown());
    // Made 1.9 seconds after the first pick. If it restarted the delay, the confirm button would
    // appear at 3.9 seconds instead of 2; if it restarted the countdown, the screen would close at
    // 7.9 instead of 6.
    Pick(2);  // a later pick moves the selection only
    EXPECT_TRUE(Ticked(2));
    EXPECT_FALSE(Ticked(1));
    Run(0.2);
    EXPECT_TRUE(ConfirmShown());
    EXPECT_EQ(screen->numChoose, 2);
    // Brings the time since the first pick to 5.9 seconds; the next run takes it to 6.1, past the
    // end.
    Run(3.8);
    EXPECT_TRUE(Shown()) << "the countdown was not restarted by the second pick, nor ended early";
    Run(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Flag("canShowSelectBrand", 1), 1);
}

TEST_F(BrandScreenTest, ConfirmingStoresTheChoiceStopsTheCountdownAndClosesOnce) {
    world.Frame();
    screen->Show();
    Pick(0);
    Run(2.1);
    ASSERT_TRUE(ConfirmShown());
    // The screen closes within the click itself, since no frame runs before the checks.
    screen->confirmBtn->onClick.Invoke();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Flag("canShowSelectBrand", 1), 0);
    // Reaches 10.1 seconds after both showing and picking, past the end of either countdown, so
    // one left running would have closed the screen a second time.
    Run(8);
    EXPECT_EQ(closes, 1) << "the countdown was stopped";
    screen->confirmBtn->onClick.Invoke();  // the button left with the screen's listeners
    EXPECT_EQ(closes, 1);
}

}  // namespace
