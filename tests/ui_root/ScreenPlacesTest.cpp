// The screens as a player meets them: once a screen has come in, every button it shows lies on the screen,
// and a tap at the button's centre reaches that button rather than a neighbour laid over it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/city/MissionCall.h"
#include "game/city/UICormercialGift.h"
#include "game/city/UICrash.h"
#include "game/city/UIGameOtherGift.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UIShowInterInCity.h"
#include "game/city/UITrafficFine.h"
#include "game/data/AchievementData.h"
#include "game/data/PlayerPreb.h"
#include "game/screens/AchievementAnim.h"
#include "game/screens/AnimCollect.h"
#include "game/screens/UIAfterCutScene.h"
#include "game/screens/UICharacterStore.h"
#include "game/screens/UIChooseCar.h"
#include "game/screens/UIDailyHunt.h"
#include "game/screens/UIDailyReward.h"
#include "game/screens/UIGaraCustom.h"
#include "game/screens/UIGaraManager.h"
#include "game/screens/UIPause.h"
#include "game/screens/UIRate.h"
#include "game/screens/UISetting.h"
#include "game/screens/UIShop.h"
#include "game/screens/UITryCharacter.h"
#include "game/ui/ScreenPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "platform/vehicle/DashboardButton.h"
#include "tests/support/ScreenChecks.h"
#include "tests/ui_root/RootFixture.h"

namespace {

class ScreenPlacesTest : public ui_root_test::RootFixture {
  protected:
    // Whether the object is one a player taps: a button, or a dashboard button of the car.
    static bool Tappable(const engine::GameObject& go) {
        return go.GetComponent<engine::Button>() || go.GetComponent<engine::DashboardButton>();
    }
    // The button a tap at the point reaches: the nearest one from the topmost graphic up.
    static engine::GameObject* TapTaker(engine::Vector2 at) {
        for (engine::GameObject* go = engine::EventSystem::current()->RaycastTop(at); go;
             go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
            if (Tappable(*go)) return go;
        return nullptr;
    }
    // The tappable objects shown under the screen's object.
    static std::vector<engine::GameObject*> Tappables(const engine::GameObject& screen) {
        std::vector<engine::GameObject*> out;
        for (engine::RectTransform* rect : screen.GetComponentsInChildren<engine::RectTransform>())
            if (Tappable(rect->gameObject())) out.push_back(&rect->gameObject());
        return out;
    }
    // Every button shown on the screen that a finger cannot reach, with what it meets instead.
    static std::vector<std::string> Unreachable(const engine::GameObject& screen) {
        std::vector<std::string> out;
        for (engine::GameObject* tappable : Tappables(screen)) {
            engine::GameObject& go = *tappable;
            const engine::Vector2 at = go.GetComponent<engine::RectTransform>()->ScreenCenter();
            if (at.x < 0 || at.y < 0 || at.x > engine::Screen::width() || at.y > engine::Screen::height()) {
                out.push_back(go.name() + " (off the screen)");
                continue;
            }
            engine::GameObject* taker = TapTaker(at);
            if (taker != &go)
                out.push_back(go.name() + " (a tap reaches " + (taker ? taker->name() : "nothing") + ")");
        }
        return out;
    }

    // Opens every screen a player meets in its scene, as the game opens it, lets it come in and hands it to
    // the check, then puts it away again.
    void OpenEachScreen(const std::function<void(const engine::GameObject&)>& check) {
        struct Case {
            const char* label;
            const char* scene;
            std::function<engine::GameObject*(UIInstance&)> open;  // opens the screen and answers its object
            bool fresh = false;                                    // opened on a freshly loaded scene
        };
        auto shown = [](engine::Component* screen) {
            ScreenPanel::Show(screen);
            return &screen->gameObject();
        };
        const std::vector<Case> cases = {
            {"city HUD", GameScenes::kBigCity,
             [](UIInstance&) { return &UIGamePlayManager::Instance->gameUi->gameObject(); }},
            // The HUD's own popups of free roam, over the HUD (the screens after them hide it).
            {"bonus-coin offer", GameScenes::kBigCity,
             [](UIInstance&) {
                 UIGamePlayManager::Instance->uIGameOtherGift->ShowBonusCoin();
                 return &UIGamePlayManager::Instance->gameObject();
             },
             true},
            {"crash popup", GameScenes::kBigCity,
             [](UIInstance&) {
                 UIGamePlayManager::Instance->uICrash->Init();
                 return &UIGamePlayManager::Instance->uICrash->gameObject();
             },
             true},
            {"mission offer", GameScenes::kBigCity,
             [](UIInstance&) {
                 UIGamePlayManager::Instance->missionCall->ShowMission(MissionType::ZigZag);
                 return &UIGamePlayManager::Instance->missionCall->gameObject();
             },
             true},
            {"traffic fine", GameScenes::kBigCity,
             [](UIInstance&) {
                 UIGamePlayManager::Instance->uITrafficFine->Init();
                 return &UIGamePlayManager::Instance->uITrafficFine->gameObject();
             },
             true},
            // The ad break's countdown over the HUD, as the city's timer brings it (it has no panel to slide
            // in, nor buttons of its own: the HUD's stay in play for its five seconds).
            {"ad break", GameScenes::kBigCity,
             [](UIInstance&) {
                 UIGamePlayManager::Instance->uIShowInterInCity->gameObject().SetActive(true);
                 return &UIGamePlayManager::Instance->gameObject();
             },
             true},
            {"gift after an ad break", GameScenes::kBigCity,
             [](UIInstance&) {
                 UIGamePlayManager::Instance->uICormercialGift->Init();
                 return &UIGamePlayManager::Instance->uICormercialGift->gameObject();
             },
             true},
            // A distance achievement reached: its banner pays a coin reward, or a car.
            {"achievement banner", GameScenes::kBigCity,
             [](UIInstance&) {
                 AchievementData coins;
                 coins.rewardType = RewardType::Coin;
                 UIGamePlayManager::Instance->achievementAnim->Init(coins);
                 return &UIGamePlayManager::Instance->achievementAnim->gameObject();
             },
             true},
            {"first visit's dialogue", GameScenes::kBigCity,
             [](UIInstance&) {
                 UIAfterCutScene& dialogue = *UIGamePlayManager::Instance->uiAfterCutScene;
                 dialogue.Init(CutSceneType::DemoCarFirstOpen);
                 return &dialogue.gameObject();
             },
             true},
            {"pause", GameScenes::kBigCity,
             [](UIInstance& ui) {
                 UIGamePlayManager::Instance->ClickPause();
                 return &ui.uIPause->gameObject();
             }},
            {"settings", GameScenes::kBigCity, [&](UIInstance& ui) { return shown(ui.uISetting.get()); }},
            {"daily hunt's goals", GameScenes::kBigCity,
             [](UIInstance& ui) {
                 UIGamePlayManager::Instance->OpenDailyHunt();
                 return &ui.uIDailyHunt->gameObject();
             }},
            {"daily hunt's achievements", GameScenes::kBigCity,
             [](UIInstance& ui) {
                 UIGamePlayManager::Instance->OpenDailyHunt();
                 ui.uIDailyHunt->Click_Achievements();
                 return &ui.uIDailyHunt->gameObject();
             }},
            {"shop", GameScenes::kBigCity,
             [](UIInstance& ui) {
                 UIGamePlayManager::Instance->ClickShop();
                 return &ui.uIShop->gameObject();
             }},
            {"review prompt", GameScenes::kBigCity, [&](UIInstance& ui) { return shown(ui.uIRate.get()); }},
            // What a city gift or the letter hunt plays once it has paid.
            {"reward card", GameScenes::kBigCity,
             [](UIInstance&) {
                 AnimCollect& card = *UIGamePlayManager::Instance->animCollect;
                 card.Init(RewardType::Coin, 500);
                 return &card.gameObject();
             }},
            {"first week's daily reward", GameScenes::kGarage,
             [&](UIInstance& ui) { return shown(ui.uIDailyRewardFirstWeek.get()); }},
            {"later weeks' daily reward", GameScenes::kGarage,
             [&](UIInstance& ui) { return shown(ui.uIDailyReward.get()); }},
            {"car choice", GameScenes::kGarage, [&](UIInstance& ui) { return shown(ui.uIChooseCar.get()); }},
            {"garage screen", GameScenes::kGarage, [&](UIInstance& ui) { return shown(ui.uiGara.get()); }},
            {"customisation", GameScenes::kGarage,
             [&](UIInstance& ui) { return shown(ui.uiGaraCustom.get()); }},
            {"wardrobe", GameScenes::kGarage,
             [&](UIInstance& ui) { return shown(ui.uICharacterStore.get()); }},
            {"try-out", GameScenes::kGarage, [&](UIInstance& ui) { return shown(ui.uITryCharacter.get()); }},
        };
        PlayerPreb::SetFirstTimeOpenGame(1);  // a later visit: the city opens on its HUD, not its cut scene
        PlayerPreb::SetShowUIRate(true);  // the review prompt, offered once, does not come over the others
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            if (!UIInstance::Instance) {
                Start(c.scene);
            } else if (ActiveScene() != c.scene || c.fresh) {
                // A popup of the HUD opens on a fresh city, not over what the one before left of it.
                engine::Handle<engine::GameObject> before(
                    UIGamePlayManager::Instance ? &UIGamePlayManager::Instance->gameObject() : nullptr);
                Loading().LoadScence(c.scene);
                ASSERT_TRUE(world.RunUntil([&] {
                    return ActiveScene() == c.scene && !Loading().isLoading() &&
                           (!c.fresh || (UIGamePlayManager::Instance && !before));
                }));
            }
            engine::Time::SetTimeScale(1);  // a pause put away by its panel alone leaves the game held still
            world.Frames(10);
            engine::Handle<engine::GameObject> screen(c.open(*UIInstance::Instance));
            world.RunFor(2);  // the screen comes in on unscaled time
            ASSERT_TRUE(screen && screen->activeInHierarchy());
            check(*screen);
            if (UIAnim* panel = screen->GetComponent<UIAnim>()) panel->Hide();
            world.RunFor(2);
        }
    }
};

TEST_F(ScreenPlacesTest, EveryShownButtonOfAScreenTakesATapAtItsOwnPlace) {
    // The layout's own screen, a smaller one of its shape, and a wide phone's.
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
        engine::Screen::SetResolution(width, height);
        SCOPED_TRACE("on " + std::to_string(width) + " x " + std::to_string(height));
        OpenEachScreen([](const engine::GameObject& screen) {
            ASSERT_FALSE(Tappables(screen).empty());
            EXPECT_EQ(Unreachable(screen), std::vector<std::string>{});
        });
    }
}

TEST_F(ScreenPlacesTest, NoScreenShowsAnUnplacedPartOrAnOverflowingText) {
    OpenEachScreen([](const engine::GameObject& screen) {
        EXPECT_EQ(screen_checks::Misplaced(screen), std::vector<std::string>{});
    });
}

// What the whole screen shows with each screen up reads: no two buttons a finger can reach lie over one
// another, no large picture is a blank white box, every caption stands out from what it is written on, and
// neither the car nor the driver figure stands under a caption written straight on the scene.
TEST_F(ScreenPlacesTest, EveryScreenReadsWithNothingOverItsButtonsAndCaptions) {
    OpenEachScreen([this](const engine::GameObject&) {
        std::vector<const engine::GameObject*> models;
        for (const char* name : {"CarSpot", "Character"})
            if (const engine::GameObject* go = engine::GameObject::Find(name)) models.push_back(go);
        if (engine::CarController* car = engine::CarSceneManager::PlayerVehicle())
            models.push_back(&car->gameObject());
        EXPECT_EQ(screen_checks::ScreenFaults(world.engine(), models), std::vector<std::string>{});
    });
}

// While a load runs the loading screen covers the whole screen, says what is going on and takes the taps
// meant for the scene on its way out.
TEST_F(ScreenPlacesTest, TheLoadingScreenCoversTheScreenAndSaysSo) {
    Start(GameScenes::kBigCity);
    world.Frames(10);
    Loading().LoadScence(GameScenes::kGarage);
    world.Frame();
    engine::GameObject& loading = Loading().gameObject();
    ASSERT_TRUE(loading.activeInHierarchy());
    EXPECT_EQ(screen_checks::Misplaced(loading), std::vector<std::string>{});
    EXPECT_EQ(screen_checks::ScreenFaults(world.engine()), std::vector<std::string>{});
    const engine::Rect covered = screen_checks::OnScreen(*loading.GetComponent<engine::RectTransform>());
    EXPECT_EQ(covered, (engine::Rect{0, 0, static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height())}));
    engine::GameObject* top = engine::EventSystem::current()->RaycastTop(covered.center());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(screen_checks::Within(*top, loading)) << "a tap reaches " << top->name();
}

// The pause screen's settings button puts the pause screen away while the settings are up (its buttons
// would otherwise lie over theirs), and the settings' back button brings it again, in play.
TEST_F(ScreenPlacesTest, SettingsTakeThePauseScreensPlaceAndGiveItBack) {
    Start(GameScenes::kBigCity);
    world.Frames(10);
    UIInstance& ui = *UIInstance::Instance;
    UIGamePlayManager::Instance->ClickPause();
    world.RunFor(2);
    engine::EventSystem* input = engine::EventSystem::current();
    ASSERT_TRUE(input->Press(*engine::GameObject::Find("UIInstance/UIPause/BtnSetting")));
    world.RunFor(2);
    EXPECT_FALSE(ui.uIPause->gameObject().activeInHierarchy());
    EXPECT_TRUE(ui.uISetting->gameObject().activeInHierarchy());
    ASSERT_TRUE(input->Press(*engine::GameObject::Find("UIInstance/UISetting/BtnBack")));
    world.RunFor(2);
    EXPECT_TRUE(ui.uIPause->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui.uISetting->gameObject().activeInHierarchy());
    EXPECT_FALSE(UIGamePlayManager::Instance->gameUi->gameObject().activeInHierarchy())
        << "the HUD stays hidden under the pause screen";
    EXPECT_TRUE(input->Press(*engine::GameObject::Find("UIInstance/UIPause/BtnContinue")));
}

}  // namespace
