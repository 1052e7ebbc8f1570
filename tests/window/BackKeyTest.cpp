// Esc on the window as the phone's back key, screen by screen: a real SDL key press through the window into
// the game's own scenes, and what each screen does with it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "framework/ui/UIAnim.h"
#include "game/city/MissionCall.h"
#include "game/city/MissionManager.h"
#include "game/city/UICrash.h"
#include "game/city/UITrafficFine.h"
#include "game/data/PlayerPreb.h"
#include "game/screens/UIAfterCutScene.h"
#include "game/screens/UICharacterStore.h"
#include "game/screens/UIChooseCar.h"
#include "game/screens/UIDailyHunt.h"
#include "game/screens/UIDailyReward.h"
#include "game/screens/UIGaraCustom.h"
#include "game/screens/UIGaraManager.h"
#include "game/screens/UIRate.h"
#include "game/screens/UISetting.h"
#include "game/screens/UIShop.h"
#include "game/screens/UITryCharacter.h"
#include "game/screens/UIWinPhaseOne.h"
#include "game/screens/UIWinPhaseTwo.h"
#include "game/ui/BackButton.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/results/ResultFixture.h"
#include "tests/window/SharedWindow.h"

namespace {

// Where a row starts: the city in free roam or at its first visit's story dialogue, a challenge after its
// 3-2-1-GO or during it, and the garage on a later launch's garage screen or on the first screen of a first
// launch, of a day with its login reward due or of the first car choice.
enum class Where {
    FreeRoam,
    FirstVisit,
    Challenge,
    Countdown,
    Garage,
    FirstGarage,
    GarageDailyDue,
    GarageCarChoice
};

// The game's scenes with the shared window attached for the key press only (the rest runs undrawn), Esc
// bound to the back key as the program binds it.
class BackKeyTest : public results_test::ResultFixture {
  public:
    using ResultFixture::Count;
    using ResultFixture::Hud;
    using ResultFixture::Leaving;
    using ResultFixture::Pause;
    using ResultFixture::Up;
    using ResultFixture::Win;

    void Open(Where where) {
        switch (where) {
            case Where::FreeRoam:
                ResultFixture::Open(MissionType::None, 0);
                break;
            case Where::FirstVisit:
                // The first visit's cut scene ends on the story dialogue, which waits for a tap.
                GameRootFirst();
                StartCity();
                ASSERT_TRUE(world.RunUntil([&] { return Hud().uiAfterCutScene->txtName->text() == "MIYUKI"; },
                                           static_cast<int>(12 / kStep), kStep));
                Wait(0.3);
                break;
            case Where::Challenge:
                ResultFixture::Open(MissionType::Shipper, 0);
                break;
            case Where::Countdown:
                PlayerPreb::SetFirstTimeTryCar(1);
                StartMission(MissionType::Shipper, 0);
                ASSERT_TRUE(world.RunUntil([&] { return Hud().uIStartMission->gameObject().activeSelf(); },
                                           static_cast<int>(40 / kStep), kStep))
                    << "the 3-2-1-GO never came";
                break;
            case Where::Garage:
                // A later launch that has its first car and today's reward: the garage screen opens.
                PlayerPreb::SetFirstTimeOpenGame(1);
                PlayerPreb::SetShowDaily(1);
                PlayerPreb::SetFirstTimeTryCar(1);
                OpenGarage();
                ASSERT_TRUE(Up(Gara()));
                break;
            case Where::FirstGarage:
                OpenGarage();  // a first launch: the try-out
                break;
            case Where::GarageDailyDue:
                PlayerPreb::SetFirstTimeOpenGame(1);  // a later day's launch: the login reward is due
                OpenGarage();
                break;
            case Where::GarageCarChoice:
                PlayerPreb::SetFirstTimeOpenGame(1);  // the day's reward claimed, no car chosen yet
                PlayerPreb::SetShowDaily(1);
                OpenGarage();
                break;
        }
    }
    void OpenGarage() {
        engine::SaveStore::SetCurrent(&saves);
        AddCatalogues();
        ASSERT_TRUE(world.engine().LoadSceneImmediate(GameScenes::kGarage));
        world.Frame();
        StartAnalytics();
        world.RunFor(1.0);
    }
    // A challenge won: the banners, then the chest.
    void WinToChest() {
        MissionManager::OpenWin();
        Wait(5.5);
        ASSERT_TRUE(Up(*Win().uIWinPhaseOne)) << "the chest did not come";
        // Its "no thanks" shows once the chest has filled.
        ASSERT_TRUE(world.RunUntil([&] { return Win().uIWinPhaseOne->btnNoThanks->activeInHierarchy(); },
                                   static_cast<int>(10 / kStep), kStep));
    }
    // Presses Esc on the window and lets the screens move for a second of real time.
    void Esc() {
        window->Attach(world.engine());
        const auto token = window->escapePressed.Add([] { BackButton::PressTopmost(); });
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&key);
        world.Frame(kStep);
        window->escapePressed.Remove(token);
        window->Detach();
        world.RunFor(1, kStep);
    }
    // Taps a shown button by name somewhere under a screen, as a finger would.
    void Tap(const engine::Component& screen, const std::string& name) {
        engine::GameObject* found = nullptr;
        std::function<void(const engine::Transform&)> look = [&](const engine::Transform& t) {
            if (t.gameObject().name() == name && t.gameObject().activeInHierarchy()) found = &t.gameObject();
            for (const engine::Transform* child : t.children()) look(*child);
        };
        look(screen.gameObject().transform());
        ASSERT_TRUE(found) << name << " is not shown";
        ASSERT_TRUE(engine::EventSystem::current()->Press(*found)) << name << " did not take the tap";
        world.RunFor(1, kStep);
    }
    // Gives the player the car the garage shows, the way a purchase leaves it.
    void OwnShownCar() {
        const int car = Data().GetCurrentItemUserUse(ItemType::Car);
        Data().UnlockItem(ItemType::Car, car);
        Root().onItemChanged.Invoke(*GameDataManager::Instance->GetItemCarData(car));
        Wait(0.5);
    }
    // Runs on game time, one physics step a frame.
    void Wait(double seconds) { world.RunFor(seconds, kStep); }
    bool HudShown() {
        engine::CanvasGroup* group = Hud().gameUi.get();
        return group && group->gameObject().activeInHierarchy() && group->alpha() > 0.99f;
    }
    bool Shown(const engine::Component* screen) { return screen && Up(*screen) && !Leaving(*screen); }
    UIInstance& Root() { return *UIInstance::Instance; }
    UIGaraManager& Gara() { return *Root().uiGara; }
    // The screens a row may leave up or take down, with whether each is shown now.
    std::string ShownScreens() {
        const std::pair<const char*, const engine::Component*> screens[] = {
            {"pause", Root().uIPause.get()},
            {"settings", Root().uISetting.get()},
            {"shop", Root().uIShop.get()},
            {"hunt", Root().uIDailyHunt.get()},
            {"rate", Root().uIRate.get()},
            {"garage", Root().uiGara.get()},
            {"custom", Root().uiGaraCustom.get()},
            {"wardrobe", Root().uICharacterStore.get()},
            {"try-out", Root().uITryCharacter.get()},
            {"daily", Root().uIDailyRewardFirstWeek.get()},
            {"car choice", Root().uIChooseCar.get()},
            {"win", Root().uiWin.get()},
            {"fail", Root().uiFail.get()}};
        std::string out;
        for (const auto& [name, screen] : screens)
            if (Shown(screen)) out += std::string(out.empty() ? "" : " ") + name;
        return out;
    }
    engine::GameWindow* window = nullptr;
    std::shared_ptr<engine::ManualLocalTime> clock =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2026, 12, 26, 10, 0, 0));

  protected:
    void SetUp() override {
        std::string why;
        window = window_test::SharedWindow(why);
        if (!window) GTEST_SKIP() << "no off-screen SDL window with OpenGL ES 3 here: " << why;
        engine::Screen::Reset();  // the window set the screen to its own size; the game plays at the default
        engine::LocalClock::SetSource(clock);
    }
    void TearDown() override {
        engine::LocalClock::SetSource(nullptr);
        engine::SaveStore::SetCurrent(nullptr);
    }
};

struct Row {
    const char* name;
    Where where;
    std::function<void(BackKeyTest&)> open;   // brings the screen up (after the scene has loaded)
    std::function<void(BackKeyTest&)> check;  // what Esc must have done
};

// A row names itself in the test's name and in a failure.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

void Nothing(BackKeyTest&) {}

const Row kRows[] = {
    {"FreeRoamPausesAsTheHudsButtonDoes", Where::FreeRoam, Nothing,
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "pause");
         EXPECT_FALSE(t.Pause().btnLeaveMission->activeSelf());
         EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
         EXPECT_FALSE(t.Hud().gameUi->gameObject().activeSelf()) << "the HUD stays over the pause screen";
     }},
    {"AChallengePausesWithItsWayOut", Where::Challenge, Nothing,
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "pause");
         EXPECT_TRUE(t.Pause().btnLeaveMission->activeSelf());
         EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
         EXPECT_FALSE(t.Hud().gameUi->gameObject().activeSelf());
     }},
    {"ThePauseScreenContinues", Where::FreeRoam, [](BackKeyTest& t) { t.Hud().ClickPause(); },
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "");
         EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
         EXPECT_TRUE(t.HudShown());
     }},
    {"SettingsOverThePauseGoBackToIt", Where::FreeRoam,
     [](BackKeyTest& t) {
         t.Hud().ClickPause();
         t.Wait(1);
         t.Tap(t.Pause(), "BtnSetting");
         ASSERT_EQ(t.ShownScreens(), "settings");
     },
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "pause");
         EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
     }},
    {"TheShopGoesBack", Where::FreeRoam,
     [](BackKeyTest& t) {
         t.Hud().ClickShop();
         t.Wait(1);
         ASSERT_EQ(t.ShownScreens(), "shop");
     },
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "");
         EXPECT_TRUE(t.HudShown());
     }},
    {"TheDailyHuntGoesBack", Where::FreeRoam,
     [](BackKeyTest& t) {
         t.Hud().OpenDailyHunt();
         t.Wait(1);
         ASSERT_EQ(t.ShownScreens(), "hunt");
     },
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "");
         EXPECT_TRUE(t.HudShown());
     }},
    {"TheCrashPopupCloses", Where::FreeRoam, [](BackKeyTest& t) { t.Hud().uICrash->Init(); },
     [](BackKeyTest& t) {
         EXPECT_TRUE(BackKeyTest::Leaving(*t.Hud().uICrash));
         EXPECT_EQ(t.Count("x_popup_crash_x"), 1);
         EXPECT_EQ(t.ShownScreens(), "") << "the pause under the popup stays shut";
     }},
    {"TheStoryDialogueGoesOn", Where::FirstVisit, Nothing,
     [](BackKeyTest& t) {
         UIAfterCutScene& dialogue = *t.Hud().uiAfterCutScene;
         EXPECT_FALSE(dialogue.story->GetComponent<engine::Button>()->enabled()) << "its tap was not made";
         t.Wait(2);
         EXPECT_FALSE(dialogue.gameObject().activeSelf()) << "the dialogue did not end";
         EXPECT_TRUE(t.HudShown());
         EXPECT_EQ(t.ShownScreens(), "");
     }},
    {"TheTrafficFineCloses", Where::FreeRoam,
     [](BackKeyTest& t) {
         PlayerPreb::SetWantedStars(1);
         t.Hud().OpenTrafficFine();
     },
     [](BackKeyTest& t) {
         EXPECT_TRUE(BackKeyTest::Leaving(*t.Hud().uITrafficFine));
         EXPECT_EQ(t.Count("x_popup_traffic_fine_x"), 1);
         EXPECT_EQ(t.ShownScreens(), "");
     }},
    {"TheFineAtFiveStarsHasNoWayBack", Where::FreeRoam,
     [](BackKeyTest& t) {
         PlayerPreb::SetWantedStars(5);
         t.Hud().OpenTrafficFine();
     },
     [](BackKeyTest& t) {
         EXPECT_TRUE(t.Shown(t.Hud().uITrafficFine.get())) << "the fine must be paid";
         EXPECT_EQ(t.ShownScreens(), "") << "the HUD's pause beside the popup was pressed";
         EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
     }},
    {"TheMissionOfferIsTurnedDown", Where::FreeRoam,
     [](BackKeyTest& t) { t.Hud().missionCall->ShowMission(MissionType::Shipper); },
     [](BackKeyTest& t) {
         EXPECT_EQ(t.Count("x_popup_mission_giveup"), 1);
         EXPECT_FALSE(t.Hud().missionCall->bg->activeSelf());
         EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::None);
         EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
     }},
    {"TheReviewPromptCloses", Where::FreeRoam,
     [](BackKeyTest& t) {
         GameManager::Instance->ShowUIRate();
         t.Wait(1);
         ASSERT_EQ(t.ShownScreens(), "rate");
     },
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "");
         EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
         EXPECT_TRUE(t.HudShown());
     }},
    {"TheWinsChestIsDeclined", Where::Challenge, [](BackKeyTest& t) { t.WinToChest(); },
     [](BackKeyTest& t) {
         EXPECT_TRUE(BackKeyTest::Up(*t.Win().uIWinPhaseTwo)) << "the coins come after the chest's no thanks";
         EXPECT_EQ(t.ShownScreens(), "win");
     }},
    {"TheWinsCoinsHaveNoWayBack", Where::Challenge,
     [](BackKeyTest& t) {
         t.WinToChest();
         t.Win().uIWinPhaseOne->Click_Nothank();
         t.Wait(4);
     },
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "win");
         EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::Shipper) << "the win was left";
     }},
    {"TheFailScreenHasNoWayBack", Where::Challenge,
     [](BackKeyTest& t) {
         MissionManager::OpenFail(LoseReason::TimeOut);
         t.Wait(3);
         ASSERT_EQ(t.ShownScreens(), "fail");
     },
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "fail");
         EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::Shipper);
     }},
    {"TheCountdownHasNoWayBack", Where::Countdown, Nothing,
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "");
         EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
     }},
    {"TheGarageScreenHasNoWayBack", Where::Garage, Nothing,
     [](BackKeyTest& t) { EXPECT_EQ(t.ShownScreens(), "garage"); }},
    {"TheTryOutHasNoWayBack", Where::FirstGarage,
     [](BackKeyTest& t) { ASSERT_EQ(t.ShownScreens(), "try-out"); },
     [](BackKeyTest& t) { EXPECT_EQ(t.ShownScreens(), "try-out"); }},
    {"TheLoginRewardHasNoWayBack", Where::GarageDailyDue,
     [](BackKeyTest& t) { ASSERT_EQ(t.ShownScreens(), "daily"); },
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "daily");
         EXPECT_EQ(PlayerPreb::ShowDaily(), 0) << "the reward was claimed";
     }},
    {"TheCarChoiceHasNoWayBack", Where::GarageCarChoice,
     [](BackKeyTest& t) { ASSERT_EQ(t.ShownScreens(), "car choice"); },
     [](BackKeyTest& t) {
         EXPECT_EQ(t.ShownScreens(), "car choice");
         EXPECT_EQ(PlayerPreb::FirstTimeTryCar(), 0) << "a car was taken";
     }},
    {"TheCustomisationGoesBackToTheGarage", Where::Garage,
     [](BackKeyTest& t) {
         t.OwnShownCar();  // only an owned car is customised
         t.Tap(t.Gara(), "BtnCustom");
         ASSERT_EQ(t.ShownScreens(), "custom");
     },
     [](BackKeyTest& t) { EXPECT_EQ(t.ShownScreens(), "garage"); }},
    {"TheWardrobeGoesBackToTheGarage", Where::Garage,
     [](BackKeyTest& t) {
         t.Tap(t.Gara(), "BtnCharacter");
         ASSERT_EQ(t.ShownScreens(), "wardrobe");
     },
     [](BackKeyTest& t) { EXPECT_EQ(t.ShownScreens(), "garage"); }},
    {"TheGaragesSettingsGoBackToIt", Where::Garage,
     [](BackKeyTest& t) {
         t.Tap(t.Gara(), "BtnSetting");
         ASSERT_EQ(t.ShownScreens(), "settings");
     },
     [](BackKeyTest& t) { EXPECT_EQ(t.ShownScreens(), "garage"); }},
};

class BackKeyRows : public BackKeyTest, public ::testing::WithParamInterface<Row> {};

TEST_P(BackKeyRows, EscPressesTheWayBackOfWhatIsShown) {
    const Row& row = GetParam();
    Open(row.where);
    if (HasFatalFailure()) return;
    row.open(*this);
    if (HasFatalFailure()) return;
    Wait(0.5);
    Esc();
    row.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
