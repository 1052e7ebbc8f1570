// The mission offer in free roam: the timer of HUD-visible seconds, the popup's automatic acceptance in
// real time while the game runs at 0.3, a second offer while one counts, a broken car, and giving up.
#include <functional>
#include <string>

#include "framework/ui/UIAnim.h"
#include "game/city/CarComponent.h"
#include "game/city/MissionCall.h"
#include "game/city/MissionPoint.h"
#include "game/city/UICrash.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/nav/RouteLineDrawer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichTextLabel.h"
#include "scenes/CityMissions.h"
#include "tests/missions/MissionFixture.h"

namespace {

class MissionOfferTest : public missions_test::MissionFixture {
  protected:
    // Free roam on a later visit, analytics on, the offer timer far off unless a test sets it.
    void SetUp() override {
        StartFreeRoam();
        world.Frame(kStep);
    }
    MissionCall& Call() { return *Hud().missionCall; }
    MissionPoint* Marker(MissionType type) {
        for (MissionPoint* m : world.engine().FindObjectsOfType<MissionPoint>(true))
            if (m->missionType == type) return m;
        return nullptr;
    }
    bool PopupUp() { return Call().bg->activeSelf(); }
    // Real and game time both advance by dt a frame before scaling; the popup counts in real seconds.
    void RealSeconds(double s) { world.RunFor(s, kStep); }
};

TEST_F(MissionOfferTest, UntouchedThePopupAcceptsAfterFiveAndAHalfRealSeconds) {
    Call().ShowMission(MissionType::Shipper);
    EXPECT_EQ(Call().txtChallenge->text(), "Do you want to take <color=yellow>TAXI CHALLENGE</color>");
    EXPECT_EQ(LastParam("x_popup_mission_show", "mission"), "ship_mission");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), MissionCall::kSlowTimeScale);
    EXPECT_TRUE(PopupUp());
    RealSeconds(5.4);
    EXPECT_EQ(Count("x_popup_mission_autoaccept"), 0);
    EXPECT_EQ(Call().txtTime->text(), "1");
    RealSeconds(0.2);
    EXPECT_EQ(Count("x_popup_mission_autoaccept"), 1);
    EXPECT_EQ(Count("x_popup_mission_accept"), 0);
    EXPECT_EQ(LastParam("x_popup_mission_autoaccept", "mission"), "ship_mission");
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::Shipper);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MissionOfferTest, ASecondOfferWhileOneCountsReplacesItAndTheCityLoadsOnce) {
    Call().ShowMission(MissionType::Shipper);
    RealSeconds(2);
    Call().ShowMission(MissionType::ZigZag);
    // The second offer gets its own full countdown; the first one no longer runs.
    RealSeconds(5.4);
    EXPECT_EQ(Count("x_popup_mission_autoaccept"), 0);
    EXPECT_EQ(Call().txtTime->text(), "1");
    RealSeconds(3);
    EXPECT_EQ(Count("x_popup_mission_autoaccept"), 1);
    EXPECT_EQ(LastParam("x_popup_mission_autoaccept", "mission"), "zigzac_mission");
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::ZigZag);
    EXPECT_FALSE(world.log().ContainsFragment("is not loaded")) << "a second load was asked for";
}

TEST_F(MissionOfferTest, ABrokenCarLogsNoAcceptanceAndTakesThePopupDownAtFullSpeed) {
    Call().ShowMission(MissionType::Rada);
    GameManager::Instance->isCarBreak = true;
    RealSeconds(6);
    EXPECT_EQ(Count("x_popup_mission_autoaccept"), 0);
    EXPECT_FALSE(PopupUp());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::None);

    // The button, too: no acceptance logged, nothing loaded, the popup down.
    GameManager::Instance->isCarBreak = false;
    Call().ShowMission(MissionType::MegaRamp);
    GameManager::Instance->isCarBreak = true;
    Call().ClickAccept();
    EXPECT_EQ(Count("x_popup_mission_accept"), 0);
    EXPECT_FALSE(PopupUp());
    EXPECT_FALSE(Call().missionOn);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    RealSeconds(6);
    EXPECT_EQ(Count("x_popup_mission_autoaccept"), 0);
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::None);
    // And no new offer opens while the car is broken.
    Call().ShowMission(MissionType::Shipper);
    EXPECT_FALSE(PopupUp());
}

TEST_F(MissionOfferTest, GivingUpWithoutTheInterstitialRestoresSpeedAndRestartsTheTimer) {
    PlayerPreb::SetShowInterUiMissionGiveUp(false);
    Call().ShowMission(MissionType::RopeBank);
    EXPECT_FALSE(Hud().missionShowCall);
    Call().ClickGiveUp();
    EXPECT_EQ(LastParam("x_popup_mission_giveup", "mission"), "ropebank_mission");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(PopupUp());
    EXPECT_TRUE(Hud().missionShowCall);
    RealSeconds(7);
    EXPECT_EQ(Count("x_popup_mission_autoaccept"), 0);
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::None);
}

TEST_F(MissionOfferTest, TheTimerCountsOnlyHudVisibleSecondsAndNeverOffersTheZigZag) {
    PlayerPreb::SetTimeToShowPopUpMission(3);
    Hud().StartCountDownShowCall();
    Hud().gameUi->gameObject().SetActive(false);
    world.RunFor(5, kStep);
    EXPECT_FALSE(PopupUp());
    Hud().gameUi->gameObject().SetActive(true);
    world.RunFor(2.5, kStep);
    EXPECT_FALSE(PopupUp());
    world.RunFor(1, kStep);
    ASSERT_TRUE(PopupUp());
    EXPECT_GE(Call().missionType, MissionType::RopeBank);
    EXPECT_LE(Call().missionType, MissionType::MegaRamp);

    // A value of 0 offers at once; over many offers the type stays within RopeBank..MegaRamp.
    PlayerPreb::SetTimeToShowPopUpMission(0);
    for (int i = 0; i < 40; ++i) {
        Call().ClickGiveUp();
        world.Frame(kStep);
        ASSERT_TRUE(PopupUp()) << i;
        EXPECT_NE(Call().missionType, MissionType::ZigZag);
        EXPECT_NE(Call().missionType, MissionType::CatchRob);
    }
}

TEST_F(MissionOfferTest, AMarkerOffersItsOwnChallengeAndCoolsDownCounted) {
    MissionPoint* marker = Marker(MissionType::ZigZag);
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->itemCol->enabled());
    EXPECT_TRUE(marker->cirlceGlow->isPlaying());
    EXPECT_EQ(GameManager::Instance->missionCollected, 0);
    // The car drives through it.
    engine::CarController* car = Car();
    car->Stop();
    car->transform().SetPosition(marker->transform().position() + engine::Vector3(0, 0.3f, 0));
    ASSERT_TRUE(world.RunUntil([&] { return PopupUp(); }, 50, kStep)) << "the marker was not taken";
    EXPECT_EQ(Call().missionType, MissionType::ZigZag);
    EXPECT_EQ(LastParam("x_popup_mission_show", "mission"), "zigzac_mission");
    EXPECT_FALSE(marker->itemCol->enabled());
    EXPECT_FALSE(marker->cirlceGlow->isPlaying());
    EXPECT_EQ(GameManager::Instance->missionCollected, 1);
    Call().ClickGiveUp();
    // Parked on the marker, the car would take it again as soon as it is back.
    car->transform().SetPosition(marker->transform().position() + engine::Vector3(0, 0.3f, 40));
    GameManager::Instance->trafficComponent->gameObject().SetActive(false);  // the long wait needs none
    world.RunFor(CityMissions::kMarkerSeconds + 1.5, kStep);
    EXPECT_TRUE(marker->itemCol->enabled());
    EXPECT_TRUE(marker->cirlceGlow->isPlaying());
    EXPECT_EQ(GameManager::Instance->missionCollected, 0);
}

TEST_F(MissionOfferTest, TheSuggestedMarkerComesBackAfterASecondAndTakingItEndsTheSuggestion) {
    UIInstance::Instance->missionSuggest = static_cast<int>(MissionType::Shipper);
    StartCity();  // a visit with a suggested mission: its route is drawn
    world.Frame(kStep);
    CarComponent* car = Car()->gameObject().GetComponent<CarComponent>();
    ASSERT_TRUE(car->routeLine->isDrawing());
    MissionPoint* suggested = Marker(MissionType::Shipper);
    MissionPoint* other = Marker(MissionType::Rada);
    suggested->CollectedAction();
    EXPECT_EQ(UIInstance::Instance->missionSuggest, -1);
    EXPECT_FALSE(car->routeLine->isDrawing());
    Call().ClickGiveUp();
    other->CollectedAction();
    Call().ClickGiveUp();
    world.RunFor(1.1, kStep);
    EXPECT_TRUE(suggested->itemCol->enabled());
    EXPECT_FALSE(other->itemCol->enabled());
}

// The city's popups as a player meets them: each button takes a tap at its own place on the screen and runs
// its own handler (built at one spot without handlers, the offer's and the crash popup's buttons took no
// tap, or the last built took them all). Accepting comes last: it loads the city.
TEST_F(MissionOfferTest, ThePopupsButtonsTakeTapsAtTheirOwnPlaces) {
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* button;
        const char* event;
    };
    const Case cases[] = {
        {"give up", [&] { Call().ShowMission(MissionType::Rada); },
         "GamePlayCanvas/MissionCall/Main/BtnGiveUp", "x_popup_mission_giveup"},
        {"crash popup closed", [&] { Hud().uICrash->Init(); }, "GamePlayCanvas/UICrash/BtnX",
         "x_popup_crash_x"},
        {"accept", [&] { Call().ShowMission(MissionType::Shipper); },
         "GamePlayCanvas/MissionCall/Main/BtnAccept", "x_popup_mission_accept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        RealSeconds(1);
        engine::GameObject* button = engine::GameObject::Find(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(engine::EventSystem::current(), nullptr);
        EXPECT_TRUE(engine::EventSystem::current()->Press(*button)) << "the tap did not reach the button";
        EXPECT_EQ(Count(c.event), 1);
    }
    EXPECT_EQ(UIInstance::Instance->currentMission, MissionType::Shipper);
}

}  // namespace
