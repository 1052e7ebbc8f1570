// The HUD hub in the city scene: read-outs, distance, coin bursts, the offer timer, the buttons and the
// order of the first frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GameStateManager.h"
#include "game/city/HideSpecificUI.h"
#include "game/city/UISpeedDetail.h"
#include "game/data/PlayerPreb.h"
#include "game/screens/AchievementAnim.h"
#include "game/screens/UIPause.h"
#include "game/screens/UIShop.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/minimap/MiniMapView.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"
#include "tests/city/CityFixture.h"

namespace {

// A bare car registered as the player vehicle, on a ground, with its speed and gear set by hand.
class HudTest : public city_test::CityFixture {
  protected:
    // Tests call this after StartCity, so that this car is registered later than any car the city
    // spawns and is the one the read-outs follow.
    engine::CarController* PlayerCar() {
        engine::GameObject* go = world.Create("PlayerCar");
        auto* car = go->AddComponent<engine::CarController>();
        car->SetEnabled(false);  // the read-outs are under test, not the driving
        engine::CarSceneManager::RegisterPlayerVehicle(car, false);
        return car;
    }
    // Gives a distance goal in whole kilometres; the fields not set here keep their defaults.
    AchievementData Achievement(int id, int km) {
        AchievementData a;
        a.id = id;
        a.unlockPrice.unlockType = UnlockType::Km;
        a.unlockPrice.unlockPrice = km;
        return a;
    }
    // Needs AddCatalogues first, because it writes into the live catalogue. Set the list before
    // StartCity for the first frame to pick it up, or call CheckDisRecord afterwards to choose the
    // goal again.
    void SetAchievements(std::vector<AchievementData> list) {
        GameDataManager::Instance->achievementDatas.achievementData = std::move(list);
    }
    UISpeedDetail& Speed() { return *Hud().uISpeedDetail; }
    // The city's crash and fine popups that are on show.
    std::vector<std::string> PopupsShown() {
        // Looks without closing anything, so a test that checks twice has to close the popup
        // itself in between.
        std::vector<std::string> out;
        if (engine::GameObject* go = Hud().uICrash.gameObject(); go && go->activeSelf())
            out.push_back("crash");
        if (engine::GameObject* go = Hud().uITrafficFine.gameObject(); go && go->activeSelf())
            out.push_back("fine");
        return out;
    }
    std::string SpeedText() { return Speed().txtSpeed->text(); }
    std::string DistanceText() { return Speed().txtRecordDis->text(); }
    int Coins() { return Data().GetUserCoin(); }
};

TEST_F(HudTest, SpeedShowsDoubledFromTenAndTheGearAsTheGearboxReportsIt) {
    StartCity();
    engine::CarController* car = PlayerCar();
    const struct {
        float raw;
        const char* shown;
    } speeds[] = {{5, "5"}, {9.4f, "9"}, {10, "20"}, {60, "120"}};
    // Below 10 the raw speed is shown as a whole number (9.4 gives 9); from 10 on it is doubled
    // (10 gives 20, 60 gives 120). The pair 9.4 and 10 brackets the switch.
    for (const auto& s : speeds) {
        car->speed = s.raw;
        world.Frame();
        EXPECT_EQ(SpeedText(), s.shown) << "raw speed " << s.raw;
    }
    EXPECT_FLOAT_EQ(Speed().speed, 120);
    // The recorded value stays at the 120 left by the last row, although the read-out itself
    // follows the car down to 5.
    car->speed = 5;
    world.Frame();
    EXPECT_FLOAT_EQ(Speed().speed, 120) << "only speeds of 10 or more are recorded";

    // Either of the two flags alone gives N, whatever gear number stands in the last field. With
    // both clear, the third field decides: 1 shows the gear number and -1 shows R.
    const struct {
        engine::GearState gear;
        const char* shown;
    } gears[] = {{{true, false, 1, 1}, "N"},
                 {{false, true, 1, 2}, "N"},
                 {{false, false, 1, 3}, "3"},
                 {{false, false, -1, 1}, "R"}};
    for (const auto& g : gears) {
        car->gear = g.gear;
        world.Frame();
        EXPECT_EQ(Speed().txtGear->text(), g.shown);
    }
}

TEST_F(HudTest, MilestonesLogOnceEachAndSeveralCanFireInOneFrame) {
    StartCity();
    StartAnalytics();
    // 12 km is beyond both the 5 and the 10 km marks, so a single frame has to log two events, and
    // 10 is kept as the last mark passed.
    Data().SetUserKm(12);
    PlayerCar();
    world.Frame();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"x_passkm_5", "x_passkm_10"}));
    EXPECT_EQ(PlayerPreb::PassKM(), 10);
    // The session's distance is added to the stored 12 km: 2.9 gives 14.9, just short of the next
    // mark, and 3.0 gives exactly 15, which counts as reached.
    Speed().totalDistance = 2.9f;
    world.Frames(3);
    EXPECT_EQ(EventNames().size(), 2u) << "nothing more until 15 km";
    Speed().totalDistance = 3.0f;
    world.Frame();
    EXPECT_EQ(EventNames().back(), "x_passkm_15");
    EXPECT_EQ(EventNames().size(), 3u);
}

TEST_F(HudTest, InAMissionSpeedRunsButDistanceAndMilestonesStandStill) {
    AddCatalogues();
    // The UI root must exist before the scene does, so that the mission is already set when the
    // HUD runs its first frame.
    GameRootFirst();
    UIInstance::Instance->currentMission = MissionType::Shipper;
    StartCity();
    StartAnalytics();
    // Outside a mission this same 12 km logs two milestones, so the empty event list below shows
    // that the mission holds them back.
    Data().SetUserKm(12);
    engine::CarController* car = PlayerCar();
    car->speed = 30;
    world.Frame();
    EXPECT_EQ(SpeedText(), "60");
    EXPECT_TRUE(EventNames().empty());
    EXPECT_FALSE(Speed().gbDis->activeSelf()) << "the distance group hides in a mission";
}

TEST_F(HudTest, EachAchievementBannerRunsOnceAndAfterTheLastTheBarShowsTheCompletedState) {
    AddCatalogues();
    // Set before the city starts, so the first frame already picks the 1 km goal.
    SetAchievements({Achievement(1, 1), Achievement(2, 2)});
    StartCity();
    // The banner is the HUD's own; each reached achievement shows it once.
    engine::GameObject& banner = Hud().achievementAnim->gameObject();
    int banners = 0;
    // Closing the banner after each look means that one found open later was opened anew; without
    // this a single banner would be counted on several frames.
    auto countBanner = [&] {
        if (banner.activeSelf()) ++banners;
        banner.SetActive(false);
    };
    PlayerCar();
    world.Frame();
    EXPECT_EQ(Speed().nextDis, 1);
    EXPECT_EQ(DistanceText(), "0.00/1KM");

    // 1.5 km passes the first goal but not the second: one banner, and the target moves from 1 to
    // 2.
    Speed().totalDistance = 1.5f;
    world.Frame();
    countBanner();
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(Speed().nextDis, 2);
    // A further frame draws the bar against the new goal: 1.5 of 2 km is 0.75.
    world.Frame();
    EXPECT_NEAR(Speed().fill->fillAmount(), 0.75f, 1e-3) << "the spawned car may have rolled a little";

    countBanner();
    Speed().totalDistance = 2.5f;
    // Three frames, with a look after each, would catch a last banner that opened again once
    // closed.
    for (int i = 0; i < 3; ++i) {
        world.Frame();
        countBanner();
    }
    EXPECT_EQ(banners, 2) << "no banner after the last one";
    // With no goal left the text drops its target part and the bar is full, instead of measuring
    // against a goal of 0.
    EXPECT_FALSE(Speed().achievementData);
    EXPECT_EQ(DistanceText(), "2.50KM") << "no goal of 0 km is shown";
    EXPECT_FLOAT_EQ(Speed().fill->fillAmount(), 1);
}

TEST_F(HudTest, ClaimedAchievementsAreSkippedAndWithNoneTheBarNeverDivides) {
    AddCatalogues();
    SetAchievements({Achievement(1, 5), Achievement(2, 8)});
    StartCity();
    // The claim comes after the first frame has picked a goal, so CheckDisRecord is called by hand
    // to choose again. It passes over id 1 and settles on the 8 km of id 2.
    Data().SetClaimAchievement(1, true);
    Speed().CheckDisRecord();
    EXPECT_EQ(Speed().nextDis, 8);

    // An empty list must end in the same state as a finished one: plain distance and a full bar.
    SetAchievements({});
    Speed().CheckDisRecord();
    PlayerCar();
    world.Frame();
    EXPECT_EQ(DistanceText(), "0.00KM");
    EXPECT_FLOAT_EQ(Speed().fill->fillAmount(), 1);
}

TEST_F(HudTest, EachCoinBurstCreditsItsOwnKindAndAmountOnceWhenTheBurstEnds) {
    StartCity();
    const int before = Coins();
    Hud().SpawnParCoin(ParCoinType::Wanted);
    // Five frames leave the first burst still running, so the two overlap and a single shared kind
    // would lose one of them.
    world.Frames(5);
    Hud().SpawnParCoin(ParCoinType::DestroyAiCar);  // before the first has ended
    EXPECT_EQ(Coins(), before) << "credited when the burst ends, not when it starts";
    // The wait ends on the first frame on which the coins change, so the full 3100 (3000 for
    // Wanted, 100 for DestroyAiCar) has to be there by that frame.
    ASSERT_TRUE(world.RunUntil([&] { return Coins() != before; }, 600));
    EXPECT_EQ(Coins(), before + 3000 + 100);
    EXPECT_EQ(Hud().parCoinType, ParCoinType::None);

    // Gathers each text parameter of the logged events, whatever its name, so the check depends on
    // the source names and not on the shape of the event.
    std::vector<std::string> sources;
    for (const auto& e : analytics->runtime().Events())
        for (const auto& p : e.parameters)
            if (auto* text = std::get_if<std::string>(&p.value)) sources.push_back(*text);
    EXPECT_NE(std::find(sources.begin(), sources.end(), "wanted_5_stars"), sources.end());
    EXPECT_NE(std::find(sources.begin(), sources.end(), "destroy_aicar"), sources.end());

    // Leaves time for a late second payment, which would lift the total above 3100.
    world.Frames(120);
    EXPECT_EQ(Coins(), before + 3100) << "paid exactly once";
}

TEST_F(HudTest, TheWreckNoticeRunsOnGameTimeAndEndsInItsCoinBurst) {
    StartCity();
    const int before = Coins();
    engine::CanvasGroup& notice = *Hud().notiDestroyCar;
    Hud().ShowNotiDestroyCar();
    // Five seconds is longer than the whole notice takes, so a notice driven by real time would
    // have ended and paid by now.
    engine::Time::SetTimeScale(0);
    world.RunFor(5);
    EXPECT_FLOAT_EQ(notice.alpha(), 0) << "a paused game holds the notice";
    EXPECT_EQ(Coins(), before);
    engine::Time::SetTimeScale(1);
    // From here the notice is followed on game time: faded in at 1 s, moved to y -120 at 2 s,
    // faded out by 3.1 s. The tolerances allow for frames that don't land exactly on those times.
    world.RunFor(1);
    EXPECT_NEAR(notice.alpha(), 1, 0.05);
    world.RunFor(1);
    EXPECT_NEAR(notice.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y, -120, 0.5);
    world.RunFor(1.1);
    EXPECT_NEAR(notice.alpha(), 0, 0.05);
    // The payment comes from the burst that follows the notice, so the 100 coins need a further
    // wait.
    ASSERT_TRUE(world.RunUntil([&] { return Coins() != before; }, 300));
    EXPECT_EQ(Coins(), before + 100);
}

TEST_F(HudTest, TheNitroGaugeShowsTheCarsReserve) {
    StartCity();
    engine::CarController* car = PlayerCar();
    // The reserve is measured out of 100, so 40 fills 0.4 of the gauge.
    car->NoS = 40;
    world.Frame();
    EXPECT_FLOAT_EQ(Hud().imgNos->fillAmount(), 0.4f);
}

TEST_F(HudTest, BonusCoinForAKindSetByHandCreditsOnceAndThenNothing) {
    StartCity();
    const int before = Coins();
    // Sets the kind directly and calls the payout without a burst, which tests the payout on its
    // own.
    Hud().parCoinType = ParCoinType::Comercial;
    Hud().BonusCoin();
    EXPECT_EQ(Coins(), before + 2000);
    EXPECT_EQ(Hud().parCoinType, ParCoinType::None);
    // The first call put the kind back to None, so a repeat finds nothing to pay and the total
    // stays at 2000 more.
    Hud().BonusCoin();
    EXPECT_EQ(Coins(), before + 2000);
}

TEST_F(HudTest, OnlyOneOfferTimerRunsHoweverOftenItIsStarted) {
    // Has to come before StartCity: the first frame decides from this flag whether the timer
    // starts.
    PlayerPreb::SetFirstTimeOpenGame(1);
    StartCity();
    // A copy of the handle, so the first run can still be queried after the HUD has replaced its
    // own handle with a newer one.
    const engine::Coroutine first = Hud().missionShowCall;
    EXPECT_TRUE(first.IsRunning()) << "the first frame starts the timer on a later visit";
    Hud().StartCountDownShowCall();
    const engine::Coroutine second = Hud().missionShowCall;
    Hud().StartCountDownShowCall();
    // After two restarts both older handles must be stopped, and just the newest one may run;
    // otherwise several offers could come due.
    world.Frame();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(Hud().missionShowCall.IsRunning());
    const engine::Coroutine last = Hud().missionShowCall;
    Hud().StopCountDownShowCall();
    EXPECT_FALSE(last.IsRunning());

    // The timer was stopped just above, so a running one here could come only from this call.
    GameManager::Instance->isCarBreak = true;
    Hud().StartCountDownShowCall();
    EXPECT_FALSE(Hud().missionShowCall.IsRunning()) << "no offer while the car is broken";
}

TEST_F(HudTest, TheFirstVisitHidesTheHudAndStartsNoTimerALaterOneShowsItOnRealTime) {
    StartCity();
    // No later-visit flag is set, so this is a first visit. With game time stopped, a fade-in on
    // real time would still raise the alpha within the half second, so 0 shows that none was
    // started.
    engine::Time::SetTimeScale(0);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(Hud().gameUi->alpha(), 0);
    EXPECT_FALSE(Hud().missionShowCall.IsRunning());
}

TEST_F(HudTest, TheHudFadesOutAndInOnRealTimeAndTheRampCourseKeepsTheMiniMapHidden) {
    PlayerPreb::SetFirstTimeOpenGame(1);
    StartCity();
    // Lets the opening fade-in finish, so that it can't mix with the fade-out tested next.
    world.RunFor(0.6);
    engine::MiniMapView& map = *GameManager::Instance->miniMap;
    // Game time stays stopped for the rest of the test, so each fade that completes has run on
    // real time.
    engine::Time::SetTimeScale(0);
    Hud().OffGameUI();
    world.RunFor(0.3);
    // Once faded, the HUD group and the drag area are switched off as well, so neither can take
    // touches while hidden.
    EXPECT_FALSE(Hud().gameUi->gameObject().activeSelf());
    EXPECT_FALSE(Hud().mobileDrag->activeSelf());
    EXPECT_FLOAT_EQ(map.alpha(), 0);

    Hud().OnGameUI();
    world.RunFor(0.6);
    EXPECT_TRUE(Hud().gameUi->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Hud().gameUi->alpha(), 1);
    EXPECT_FLOAT_EQ(map.alpha(), 1);

    Hud().OffGameUIWitthoutMiMap();
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(map.alpha(), 1) << "the mini-map stays";
    // The map is put at 0 at once, so if OnGameUI faded it in on the ramp course, its alpha would
    // rise and the last check would see it.
    UIInstance::Instance->currentMission = MissionType::MegaRamp;
    map.FadeOut(0);
    Hud().OnGameUI();
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(map.alpha(), 0);
}

TEST_F(HudTest, ButtonsStopTimeAndOpenTheirScreensAndTheFineOnlyWithStars) {
    StartCity();
    // Member function pointers let one loop press each button and run the same checks on what
    // opened and on the time scale.
    const struct {
        void (UIGamePlayManager::*click)();
        const char* screen;
    } buttons[] = {{&UIGamePlayManager::ClickPause, "pause"}, {&UIGamePlayManager::OpenDailyHunt, "hunt"}};
    for (const auto& b : buttons) {
        // Time runs again before each click, so the 0 read below comes from this button and not
        // from the one before.
        engine::Time::SetTimeScale(1);
        (Hud().*b.click)();
        std::vector<std::string> opened = PopupsShown();
        // The daily hunt is the real panel on the UI root, opened on its goals tab.
        engine::GameObject* hunt = UIInstance::Instance->uIDailyHunt.gameObject();
        if (hunt && hunt->activeSelf()) opened.push_back("hunt");
        engine::GameObject& pause = UIInstance::Instance->uIPause->gameObject();
        if (pause.activeSelf()) opened.push_back("pause");
        // Closed so that the second round doesn't list it again. The hunt panel stays open, which
        // does no harm because its row comes last.
        pause.SetActive(false);
        EXPECT_EQ(opened, std::vector<std::string>{b.screen});
        EXPECT_EQ(engine::Time::timeScale(), 0) << b.screen;
    }
    engine::Time::SetTimeScale(1);
    UIShop& shop = *UIInstance::Instance->uIShop;
    // If the shop were open already, the check after the click would prove nothing.
    ASSERT_FALSE(shop.gameObject().activeSelf());
    Hud().ClickShop();
    EXPECT_TRUE(shop.gameObject().activeSelf()) << "the shop opens";
    EXPECT_EQ(engine::Time::timeScale(), 0) << "shop";
    engine::Time::SetTimeScale(1);
    Hud().OpenTrafficFine();
    EXPECT_TRUE(PopupsShown().empty()) << "no stars, no fine";
    // Any star count above zero would show the difference; the call just above, with none, opened
    // no popup.
    PlayerPreb::SetWantedStars(2);
    Hud().OpenTrafficFine();
    EXPECT_EQ(PopupsShown(), std::vector<std::string>{"fine"});

    // The fine is closed first, because PopupsShown lists whatever is open and the last check
    // expects the crash popup alone.
    Hud().uITrafficFine.gameObject()->SetActive(false);
    GameManager::Instance->isCarBreak = true;
    // With the car marked as broken, the respawn button leads to the crash popup.
    Hud().Click_ReSpawnCar();
    EXPECT_EQ(PopupsShown(), std::vector<std::string>{"crash"});
}

TEST_F(HudTest, ThreeQuickPressesHideShowAndHideTheImages) {
    StartCity();
    engine::GameObject* area = world.Create("Area");
    auto* hide = area->AddComponent<HideSpecificUI>();
    engine::Image* a = world.Create("A")->AddComponent<engine::Image>();
    engine::Image* b = world.Create("B")->AddComponent<engine::Image>();
    a->SetColor({1, 0, 0, 1});
    // Two images, so the test shows that a press acts on the whole list and not just on its first
    // entry.
    hide->imgUi = {a, b};
    engine::PointerEventData press;
    std::vector<float> alphas;
    // The presses are 0.1 s apart, close enough to count as one series. Each alpha is read right
    // after its press: still 1, then hidden at 0, then shown again at 1.
    for (int i = 0; i < 3; ++i) {
        hide->OnPointerDown(press);
        alphas.push_back(a->color().a);
        world.RunFor(0.1);
    }
    EXPECT_EQ(alphas, (std::vector<float>{1, 0, 1}));  // the first press only counts
    // The fourth press also falls within the series, so it hides both images again.
    hide->OnPointerDown(press);
    EXPECT_EQ(a->color().a, 0);
    EXPECT_EQ(b->color().a, 0);
    EXPECT_FLOAT_EQ(a->color().r, 1) << "colours are kept";
    // 0.3 s is long enough to end the series. Were the next press still part of it, the images
    // would come back; instead it counts as a new first press and they stay hidden.
    world.RunFor(0.3);
    hide->OnPointerDown(press);
    EXPECT_EQ(a->color().a, 0) << "a lone press after the window only counts";
}

// A probe on the controller's object, after the controller: its first frame comes right after the
// controller's, before the HUD's own when the HUD sits later in the scene.
class FirstFrameProbe : public engine::Component {
  public:
    // Stays false if the probe's Start runs before the HUD exists or before the HUD's first frame
    // is done, so a wrong order fails the test.
    bool hudFirst = false;

  protected:
    void Start() override {
        hudFirst = UIGamePlayManager::Instance && UIGamePlayManager::Instance->firstFrameDone();
    }
};

TEST_F(HudTest, TheHudsFirstFrameRunsBeforeTheControllersWhateverTheSceneOrder) {
    AddCatalogues();
    // The HUD is created last on purpose: going by scene order alone, the controller and the probe
    // would start before it.
    world.engine().RegisterScene("ControllerFirst", [this](engine::Scene&) {
        GameRootFirst();
        engine::GameObject* controller = world.engine().CreateGameObject("GameManager");
        controller->AddComponent<GameManager>();
        // Added after the GameManager on the same object, so that its Start follows the
        // controller's.
        controller->AddComponent<FirstFrameProbe>();
        world.engine().CreateGameObject("Hud")->AddComponent<UIGamePlayManager>();
    });
    ASSERT_TRUE(world.engine().LoadSceneImmediate("ControllerFirst"));
    world.Frame();
    // The probe took its reading during the frame; looking at the HUD now would say nothing about
    // the order, since by this time both have started.
    FirstFrameProbe* probe = GameManager::Instance->gameObject().GetComponent<FirstFrameProbe>();
    EXPECT_TRUE(probe->hudFirst);
}

}  // namespace
