// The city controller and its world triggers: the start of a visit, respawns, the ad-break countdown,
// cut scenes, death zones, doors and garage entrances.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/GameStateManager.h"
#include "game/city/DeathZone.h"
#include "game/city/Door.h"
#include "game/city/GaraInGame.h"
#include "game/city/UISpeedDetail.h"
#include "game/screens/UIAfterCutScene.h"
#include "game/screens/UIFail.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/city/CityWorld.h"

namespace {

using city_test::CityWorld;

// Lets a test drive a trigger's callbacks with a collider, as the physics would.
template <class Trigger>
class TriggerProbe : public Trigger {
  public:
    using Trigger::OnTriggerEnter;
    using Trigger::OnTriggerExit;
};

class CityControllerTest : public CityWorld {
  protected:
    // The box collider on the car's root object, which carries the Player tag that the doors and
    // garage entrances look for. It needs a spawned car.
    engine::Collider& PlayerCollider() { return *Car()->gameObject().GetComponent<engine::BoxCollider>(); }
    // Runs frames until the loading screen is done.
    void FinishLoad() {
        // A load that doesn't finish within the limit isn't reported here. The callers notice it
        // through the name of the active scene.
        world.RunUntil([] { return !UIInstance::Instance->uiLoading->isLoading(); }, 10);
        world.Frame();
    }
};

TEST_F(CityControllerTest, TheFirstVisitPlaysTheDemoCutSceneSeatsTheDriverAndSkipsTheReview) {
    AddCatalogues();
    GameRootFirst();
    // This is the state in which the next test does get the review, so its absence here comes from
    // the first visit.
    GameStateManager::Main();
    LoadCity();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
    EXPECT_EQ(PlayerPreb::FirstTimeOpenGame(), 1);
    EXPECT_EQ(City().cutSceneType, CutSceneType::DemoCarFirstOpen);
    EXPECT_TRUE(City().timeline->isPlaying());
    EXPECT_TRUE(City().curCharacter);
    // The driver is seated by parenting: its transform hangs under the car's charPos and so moves
    // with the car.
    EXPECT_EQ(City().curCharacter->transform().parent(), &Component().charPos->transform());
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(Hud().gameUi->alpha(), 0)
        << "the HUD read the first visit before the controller stored it";
    // Two seconds have now passed, beyond the moment between 0.9 and 1.1 seconds at which a later
    // visit offers the review. Opening it would also have stopped time, hence the time scale
    // check.
    world.RunFor(1.5);
    EXPECT_FALSE(PlayerPreb::ShowUIRate());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(CityControllerTest, TheReviewIsOfferedOnlyWhenComingFromTheGarage) {
    NotFirstVisit();
    AddCatalogues();
    GameRootFirst();
    GameStateManager::Main();
    LoadCity();
    // The two waits bracket the offer: nothing at 0.9 seconds, the review at 1.1, and game time
    // stopped with it.
    world.RunFor(0.9);
    EXPECT_FALSE(PlayerPreb::ShowUIRate());
    world.RunFor(0.2);
    EXPECT_TRUE(PlayerPreb::ShowUIRate());
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(CityControllerTest, TheCarIsPlacedAtTheGaragePointOfTheLastEntrance) {
    NotFirstVisit();
    // Stored before the load because the controller picks the garage point at its start. Point 2
    // of the test city stands at x = 2 * 100 = 200.
    PlayerPreb::SetGaraChoose(2);
    LoadCity();
    ASSERT_NE(Car(), nullptr);
    EXPECT_NEAR(Car()->transform().position().x, 200, 0.01);
    // Placing the car also connects it to the rest of the city: the HUD's car, the mini-map
    // target, the traffic's player, the activated traffic object and the Player tag.
    EXPECT_EQ(Hud().carComponent.get(), &Component());
    EXPECT_EQ(City().miniMap->m_Target.get(), &Car()->gameObject());
    EXPECT_EQ(City().trafficComponent->player(), &Car()->transform());
    EXPECT_TRUE(City().trafficComponent->gameObject().activeSelf());
    EXPECT_EQ(Car()->gameObject().tag(), "Player");
}

TEST_F(CityControllerTest, ARespawnRisesThreeUnitsKeepsPitchAndHeadingAndDropsTheRoll) {
    NotFirstVisit();
    LoadCity();
    engine::CarController* old = Car();
    // A pose with all three angles set. The new car should stand at y = 2 + 3 = 5 with pitch 10
    // and heading 135, and the roll of 25 should be gone.
    old->transform().SetPositionAndRotation({10, 2, 20}, engine::Quaternion::Euler(10, 135, 25));
    City().TurnCar(false);
    engine::CarController* car = Car();
    ASSERT_NE(car, old);
    const engine::Vector3 at = car->transform().position();
    EXPECT_NEAR(at.x, 10, 1e-3);
    EXPECT_NEAR(at.y, 5, 1e-3);
    EXPECT_NEAR(at.z, 20, 1e-3);
    const engine::Vector3 euler = car->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 10, 0.05);
    EXPECT_NEAR(euler.y, 135, 0.05);
    // Euler angles may come back just below 360 instead of just below 0. Shifting by 180 around
    // the modulo folds them: 359.99 becomes 539.99, then 179.99, then -0.01.
    EXPECT_NEAR(std::fmod(euler.z + 180, 360) - 180, 0, 0.05);
    EXPECT_EQ(Hud().carComponent.get(), &Component());
    EXPECT_EQ(City().miniMap->m_Target.get(), &car->gameObject());
}

TEST_F(CityControllerTest, TheOldCarStoresItsHealthAndDistanceBeforeTheNewCarsFirstFrame) {
    NotFirstVisit();
    LoadCity();
    world.Frame();
    const float km = Data().GetUserKm();
    Health().hp = 40;
    Hud().uISpeedDetail->totalDistance = 0.5f;
    // The respawn button is pressed in the input phase of a frame, as a touch is.
    bool pressed = false;
    // A respawn during the Input phase puts the old car's removal and the new car's creation early
    // in the same frame, so the test covers the order in which one stores its health and the other
    // reads it. The pressed flag limits it to one respawn.
    engine::EventToken press = world.engine().AddHook(engine::FramePhase::Input, [&] {
        if (pressed) return;
        pressed = true;
        Hud().Click_ReSpawnCar();
    });
    world.Frame();
    // The hook refers to local variables and would run again in the next frame, so it is removed
    // as soon as it has done its work.
    world.engine().RemoveHook(engine::FramePhase::Input, press);
    EXPECT_EQ(Data().GetCarHp(CarId()), 40) << "the old car stored its health as it went";
    world.Frame();
    EXPECT_EQ(Health().hp, 40) << "the new car read what the old one stored";
    EXPECT_EQ(Data().GetCarHp(CarId()), 40);
    // The half kilometre driven by the old car has moved into the stored total, and the HUD's
    // running distance starts over, so it isn't counted twice.
    EXPECT_NEAR(Data().GetUserKm(), km + 0.5f, 1e-4);
    EXPECT_LT(Hud().uISpeedDetail->totalDistance, 0.001f)
        << "the new car counts from 0 (it settles a little)";
}

TEST_F(CityControllerTest, ACarRemovedBeforeItsFirstFrameDoesNotOverwriteTheStoredHealth) {
    NotFirstVisit();
    AddCatalogues();
    GameRootFirst();
    Data().SetCarHp(Data().GetCurrentItemUserUse(ItemType::Car), 35);
    LoadCity();
    world.Frame();
    City().TurnCar(false);
    // The car in between hasn't read the stored 35 yet. If it stored its own health on removal,
    // that starting value would replace the 35, and the last car would then read it.
    City().TurnCar(false);  // the first new car goes before its first frame
    world.Frames(2);
    EXPECT_EQ(Data().GetCarHp(CarId()), 35);
    EXPECT_EQ(Health().hp, 35);
}

TEST_F(CityControllerTest, InTheRampCourseARespawnLeavesTheTrafficPlayerAndTheMiniMapFollows) {
    NotFirstVisit();
    LoadCity();
    // Just the address is kept for comparison. It is the transform of the car that the respawn
    // replaces, so it must not be used for anything else.
    engine::Transform* before = City().trafficComponent->player();
    UIInstance::Instance->currentMission = MissionType::MegaRamp;
    City().TurnCar(false);
    EXPECT_EQ(City().trafficComponent->player(), before);
    EXPECT_EQ(City().miniMap->m_Target.get(), &Car()->gameObject());
}

TEST_F(CityControllerTest, CatchRobActivatesNoManagerAndPlacesNoCar) {
    AddCatalogues();
    GameRootFirst();
    // The mission must be set before the load, since the controller decides at its start whether
    // to place a car. LoadCity still checks that the controller itself exists.
    UIInstance::Instance->currentMission = MissionType::CatchRob;
    LoadCity();
    EXPECT_EQ(Car(), nullptr);
    EXPECT_NE(GameStateManager::CurrentState(), GameState::Play);
}

// The countdown ends at the stored value plus one second: 0 opens after 1, 2 after 3, and -1 at
// once. Each positive case is checked a tenth of a second before and after that moment, so for 2
// the flag is false at 2.9 and true at 3.1.
TEST_F(CityControllerTest, TheAdBreakCountdownRunsOnRealTimeFromTheStoredValue) {
    const struct {
        int stored;
        double opensAfter;
    } cases[] = {{0, 1}, {2, 3}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        NotFirstVisit();
        PlayerPreb::SetTimeShowInterCity(c.stored);
        AddCatalogues();
        GameRootFirst();
        // The UI root persists from one round to the next, so the flag raised by the previous case
        // is cleared before the city loads again.
        UIInstance::Instance->isInterCityNext = false;
        LoadCity();
        // With game time stopped, the countdown can only advance on real time.
        engine::Time::SetTimeScale(0);
        if (c.opensAfter > 0) {
            world.RunFor(c.opensAfter - 0.1);
            EXPECT_FALSE(UIInstance::Instance->isInterCityNext);
        }
        world.RunFor(0.2);
        EXPECT_TRUE(UIInstance::Instance->isInterCityNext);
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(CityControllerTest, ACutSceneEndsWithTheBlackLayerAndItsDialogue) {
    NotFirstVisit();
    LoadCity();
    UIAfterCutScene& dialogue = *UIGamePlayManager::Instance->uiAfterCutScene;
    world.Frame();
    ASSERT_FALSE(dialogue.gameObject().activeSelf());
    City().PlayCutScene(CutSceneType::Dock);
    EXPECT_EQ(PlayerPreb::FirstTimeDock(), 1);
    EXPECT_TRUE(City().timeline->gameObject().activeSelf());
    // The end of the cut scene is signalled by hand, because the test city's timeline assets have
    // no content that would send it. The receiver passes the signal on to the controller's
    // CutSceneDone.
    City().timeline->gameObject().GetComponent<engine::SignalReceiver>()->Receive(
        GameManager::kCutSceneDoneSignal);
    EXPECT_FALSE(City().timeline->gameObject().activeSelf());
    EXPECT_TRUE(UIInstance::Instance->layerBlack->gameObject().activeSelf());
    EXPECT_FALSE(dialogue.gameObject().activeSelf()) << "the dialogue waits for the black layer";
    world.RunFor(0.35);
    EXPECT_TRUE(dialogue.gameObject().activeSelf());
    EXPECT_EQ(dialogue.txtName->text(), "ELEANOR");
}

TEST_F(CityControllerTest, ADeathZoneReloadsTheCityInFreeRoamAndFailsAMission) {
    NotFirstVisit();
    LoadCity();
    auto* zone = world.Create("DeathZone")->AddComponent<TriggerProbe<DeathZone>>();
    UIFail& fail = *UIInstance::Instance->uiFail;
    zone->Impact();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::ReviceCheckPoint);
    // The reload is already under way after the first impact. A second one must not turn it into a
    // failure, which is why the fail screen is checked once the load is done.
    zone->Impact();  // the car is still falling through it
    FinishLoad();
    EXPECT_FALSE(fail.gameObject().activeSelf());
    // The reload goes to the real city scene, not back to the test city that this test began in.
    EXPECT_EQ(world.engine().activeScene()->name(), GameScenes::kBigCity);

    UIInstance::Instance->currentMission = MissionType::Rada;
    auto* again = world.Create("DeathZone2")->AddComponent<TriggerProbe<DeathZone>>();
    again->Impact();
    EXPECT_TRUE(fail.gameObject().activeSelf());
    EXPECT_EQ(fail.loseReason, LoseReason::DeadZone);
}

TEST_F(CityControllerTest, ADoorOpensOnceForThePlayerAndClosesToItsHeight) {
    NotFirstVisit();
    LoadCity();
    auto* door = world.Create("Door")->AddComponent<TriggerProbe<Door>>();
    door->door = world.Create("Slide");
    // The height to which the door closes. Opening takes it up to 10 and leaving brings it back to
    // 1.
    door->moveY = 1;
    engine::GameObject* stranger = world.Create("Stranger");
    auto* strangerCollider = stranger->AddComponent<engine::SphereCollider>();
    door->OnTriggerEnter(*strangerCollider);
    EXPECT_FALSE(door->isRunning) << "only the player opens it";
    door->OnTriggerEnter(PlayerCollider());
    world.RunFor(1);
    // The second entry comes one second into a movement of about two. A restart here would leave
    // the door short of 10 when it is checked 1.1 seconds later.
    door->OnTriggerEnter(PlayerCollider());
    world.RunFor(1.1);
    EXPECT_NEAR(door->door->transform().position().y, 10, 1e-3) << "the second entry did not restart it";
    door->OnTriggerExit(PlayerCollider());
    world.RunFor(2.1);
    EXPECT_NEAR(door->door->transform().position().y, 1, 1e-3);
    EXPECT_FALSE(door->isRunning);
}

TEST_F(CityControllerTest, AGarageEntranceIsRememberedForTheNextVisit) {
    NotFirstVisit();
    LoadCity();
    auto* entrance = world.Create("Gara2")->AddComponent<TriggerProbe<GaraInGame>>();
    entrance->id = 2;
    entrance->OnTriggerEnter(PlayerCollider());
    // The id is stored on entry, before the garage has loaded. The next city start reads it and
    // puts the car at point 2, x = 200.
    EXPECT_EQ(PlayerPreb::GaraChoose(), 2);
    FinishLoad();
    EXPECT_EQ(world.engine().activeScene()->name(), GameScenes::kGarage);
    ASSERT_TRUE(world.engine().LoadSceneImmediate(kScene));
    world.Frame();
    EXPECT_NEAR(Car()->transform().position().x, 200, 0.01);
}

}  // namespace
