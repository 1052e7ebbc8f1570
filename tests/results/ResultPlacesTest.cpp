// The result screens and the pause screen over a challenge, as a player meets them: each part shown has a
// place of its own, its text fits its box and every button says what it is.
#include <functional>
#include <string>
#include <vector>

#include "game/city/MissionManager.h"
#include "game/city/UISpeedDetail.h"
#include "game/screens/AnimCollect.h"
#include "game/screens/MainAchievement.h"
#include "game/screens/UIPause.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/sdk/harness/AdViewBoard.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "startup/AdStandInViews.h"
#include "tests/results/ResultFixture.h"
#include "tests/support/ScreenChecks.h"

namespace {

using results_test::ResultFixture;

class ResultPlacesTest : public ResultFixture {};

TEST_F(ResultPlacesTest, NoResultScreenShowsAnUnplacedPartOrAnOverflowingText) {
    struct Case {
        const char* label;
        // Brings the screen up in a running challenge and answers the object to look a
        std::function<engine::GameObject*()> open;
    };
    const std::vector<Case> cases = {
        {"win's banners",
         [this] {
             MissionManager::OpenWin();
             Run(2.5);
             return &Win().gameObject();
         }},
        {"win's chest",
         [this] {
             MissionManager::OpenWin();
             Run(8.5);
             return &Chest().gameObject();
         }},
        {"win's coins",
         [this] {
             MissionManager::OpenWin();
             Run(8.5);
             Chest().Click_Nothank();
             Run(3.5);
             return &Coins().gameObject();
         }},
        {"fail",
         [this] {
             MissionManager::OpenFail(LoseReason::TimeOut);
             Run(3.5);
             return &Fail().gameObject();
         }},
        // In a challenge the leave button is shown too; with a car reached its card offers the claim.
        {"pause with a car reached",
         [this] {
             Hud().uISpeedDetail->disRecord = 6;
             Hud().ClickPause();
             Run(2);
             return &Pause().gameObject();
         }},
        // A coin achievement claimed: its reward card plays over the pause screen.
        {"pause's reward card",
         [this] {
             Hud().uISpeedDetail->disRecord = 2;
             Hud().ClickPause();
             Run(2);
             Pause().mainAchievement->ClickClaimAchievement();
             Run(2.5);
             return &Pause().mainAchievement->animCollect->gameObject();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Open(MissionType::ZigZag, 0);
        engine::GameObject* screen = c.open();
        ASSERT_TRUE(screen->activeInHierarchy());
        EXPECT_EQ(screen_checks::Misplaced(*screen), std::vector<std::string>{});
        // A pause left up holds the game still, and the next challenge would never count down.
        engine::Time::SetTimeScale(1);
    }
}

// Every challenge as a player plays it: its HUD, the pause screen over it (with the HUD hidden first, as
// the pause button hides it), its win and its fail each read on the whole screen: no two buttons over
// one another, no blank white box, captions that stand out, nothing of the car under a bare caption.
TEST_F(ResultPlacesTest, EveryChallengesScreensReadOnTheWholeScreen) {
    const auto reads = [this](const engine::GameObject& screen) {
        EXPECT_EQ(screen_checks::Misplaced(screen), std::vector<std::string>{});
        std::vector<const engine::GameObject*> car;
        if (engine::CarController* player = engine::CarSceneManager::PlayerVehicle())
            car.push_back(&player->gameObject());
        EXPECT_EQ(screen_checks::ScreenFaults(world.engine(), car), std::vector<std::string>{});
    };
    // The win and fail screens show an MREC at the screen's left middle; here the SDK stand-in's view is put
    // where the MREC placement moves it on this 1920 x 1080 screen (three pixels a unit: its top-left
    // corner at (0, 55) units), and the screens' buttons must stand clear of it.
    engine::sdk::ads::AdsSimulator ads(world.engine());
    AdStandInViews::EnsureBuilt(world.engine());
    const std::uint64_t mrec = engine::sdk::AdViewBoard::Shared().NewKey();
    const auto showMrec = [&] {
        engine::sdk::ShownAdView view;
        view.kind = "MREC";
        view.widthDp = 300;
        view.heightDp = 250;
        view.topLeftDp = std::make_pair(0, 55);
        engine::sdk::AdViewBoard::Shared().Show(mrec, view);
    };
    struct Case {
        const char* label;
        std::function<engine::GameObject*()> open;
    };
    const std::vector<Case> cases = {
        {"HUD", [this] { return &Hud().gameObject(); }},
        {"pause",
         [this] {
             Hud().ClickPause();
             Run(2);
             EXPECT_FALSE(Hud().gameUi->gameObject().activeInHierarchy())
                 << "the HUD stays under the pause screen";
             return &Pause().gameObject();
         }},
        {"win",
         [&] {
             MissionManager::OpenWin();
             showMrec();
             Run(2.5);
             return &Win().gameObject();
         }},
        {"win's chest",
         [&] {
             MissionManager::OpenWin();
             showMrec();
             Run(8.5);
             return &Chest().gameObject();
         }},
        {"fail",
         [&] {
             MissionManager::OpenFail(LoseReason::TimeOut);
             showMrec();
             Run(3.5);
             return &Fail().gameObject();
         }},
    };
    for (MissionType type : {MissionType::RopeBank, MissionType::Shipper, MissionType::Rada,
                             MissionType::MegaRamp, MissionType::ZigZag})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(EnumName(type)) + "'s " + c.label);
            Open(type, 0);
            engine::GameObject* screen = c.open();
            ASSERT_TRUE(screen->activeInHierarchy());
            reads(*screen);
            engine::sdk::AdViewBoard::Shared().Hide(mrec);
            // A pause left up holds the game still, and its panel stays on the UI root into the next city.
            engine::Time::SetTimeScale(1);
            if (UIAnim* panel = Pause().gameObject().GetComponent<UIAnim>(); panel && Up(Pause()))
                panel->Hide();
            Run(1);
        }
    // Each challenge's 3-2-1-GO before the car is handed over: its tiles say their words.
    for (MissionType type : {MissionType::RopeBank, MissionType::Shipper, MissionType::Rada,
                             MissionType::MegaRamp, MissionType::ZigZag}) {
        SCOPED_TRACE(std::string(EnumName(type)) + "'s countdown");
        StartMission(type, 0);
        engine::GameObject* countdown = Hud().uIStartMission.gameObject();
        ASSERT_TRUE(world.RunUntil([&] { return countdown && countdown->activeInHierarchy(); },
                                   static_cast<int>(20 / kStep), kStep));
        Run(0.6);  // the "3" has slid in
        reads(*countdown);
    }
}

}  // namespace
