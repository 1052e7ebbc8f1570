// The game's components on the built city: what a visit to "BigCity" sets up from the city's anchors.
#include <gtest/gtest.h>

#include "framework/GameStateManager.h"
#include "game/city/CarComponent.h"
#include "game/city/CarCustomManager.h"
#include "game/city/CarHP.h"
#include "game/city/CutSceneZone.h"
#include "game/city/DeathZone.h"
#include "game/city/Door.h"
#include "game/city/GaraInGame.h"
#include "game/city/SpawManager.h"
#include "game/data/PlayerPreb.h"
#include "game/screens/UIAfterCutScene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/minimap/MiniMapView.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ColorAdjustments.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/render/Volume.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DashboardButton.h"
#include "tests/city/CityFixture.h"

namespace {

// Runs the game's components in the complete city. Stored preferences decide what a visit sets up,
// so each test writes them before StartCity and only then looks up the car, the managers and the
// display.
class BuiltCityTest : public city_test::CityFixture {
  protected:
    // Looks the vehicle up on each call. A respawn such as TurnCar can put another car in its
    // place, so a reference taken earlier should not be carried across one.
    engine::CarController* Car() { return engine::CarSceneManager::PlayerVehicle(); }
};

TEST_F(BuiltCityTest, TheCurrentCarComesOutOfTheLastGarageWiredWithTheGamesParts) {
    // Marks the opening visit as done. A test that leaves this out gets the opening cut scene, as
    // the one that waits for its signal does.
    PlayerPreb::SetFirstTimeOpenGame(1);
    // Counts from zero: 1 selects garaPos[1], the second garage, which is why at least two are
    // required before it is indexed.
    PlayerPreb::SetGaraChoose(1);
    StartCity();
    GameManager& city = *GameManager::Instance;
    ASSERT_TRUE(city.spawManager);
    ASSERT_GE(city.spawManager->garaPos.size(), 2u);
    engine::CarController* car = Car();
    ASSERT_NE(car, nullptr);
    const engine::Vector3 spot = city.spawManager->garaPos[1]->transform().position();
    EXPECT_NEAR(engine::Vector3::Distance(car->transform().position(), spot), 0, 0.5);
    EXPECT_EQ(car->gameObject().tag(), "Player");

    CarComponent* component = car->gameObject().GetComponent<CarComponent>();
    CarHP* health = car->gameObject().GetComponent<CarHP>();
    CarCustomManager* custom = car->gameObject().GetComponent<CarCustomManager>();
    // Stops the test here if a part is missing, since the lines below dereference all three.
    ASSERT_TRUE(component && health && custom);
    EXPECT_EQ(custom->id, Data().GetCurrentItemUserUse(ItemType::Car));
    EXPECT_EQ(custom->wheels.size(), 4u);
    EXPECT_TRUE(component->brakeLight && component->charPos && component->camWin && component->routeLine);
    EXPECT_FALSE(component->nitros.empty());
    EXPECT_EQ(health->detachParts.size(), 3u);
    EXPECT_TRUE(health->glass && health->fireVFX && health->exploVFX);
    EXPECT_EQ(Hud().carComponent.get(), component);
    // The mini map, the traffic and the display each keep their own link to the car, so each is
    // checked against this same object.
    EXPECT_EQ(city.miniMap->m_Target.get(), &car->gameObject());
    EXPECT_EQ(city.trafficComponent->player(), &car->transform());
    EXPECT_TRUE(city.trafficComponent->gameObject().activeSelf());
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);

    // The car stands on the city's ground and its catalogue stats are on it.
    world.RunFor(2);
    EXPECT_TRUE(car->isGrounded);
    const CarItemData* record = GameDataManager::Instance->GetItemCarData(custom->id);
    ASSERT_NE(record, nullptr);
    // The component works with half the catalogue speed, so a record of 200 would give a
    // defaultSpeed of 100.
    EXPECT_FLOAT_EQ(component->defaultSpeed, 0.5f * record->speed);
}

TEST_F(BuiltCityTest, TheWorldTriggersAndTheCutScenesAreInPlace) {
    PlayerPreb::SetFirstTimeOpenGame(1);
    StartCity();
    engine::Engine& e = world.engine();
    // Exact counts for garages and cut scene zones, lower bounds for death zones and missions:
    // adding one of the latter does not break this test, while another garage does.
    EXPECT_EQ(e.FindObjectsOfType<GaraInGame>(true).size(), 4u);
    EXPECT_GE(e.FindObjectsOfType<DeathZone>(true).size(), 2u);
    EXPECT_FALSE(e.FindObjectsOfType<Door>(true).empty());
    EXPECT_EQ(e.FindObjectsOfType<CutSceneZone>(true).size(), 1u);
    GameManager& city = *GameManager::Instance;
    EXPECT_GE(city.suggestMission.size(), 7u);
    EXPECT_TRUE(city.timeline && city.playableDemoCar && city.playableDock && city.playableWanted);
    EXPECT_NE(city.lensDistortion, nullptr);
    EXPECT_NE(city.chromaticAberration, nullptr);
    EXPECT_NE(city.colorAdjustments, nullptr);
    EXPECT_FALSE(city.bloom->enabled()) << "bloom only with the setting";
}

TEST_F(BuiltCityTest, TheFirstVisitsCutSceneEndsOnItsSignalAndARespawnKeepsTheCarsHealth) {
    StartCity();
    GameManager& city = *GameManager::Instance;
    // No preference marks the opening visit as done here, so the timeline starts with the city.
    EXPECT_TRUE(city.timeline->isPlaying());
    UIAfterCutScene& dialogue = *UIGamePlayManager::Instance->uiAfterCutScene;
    // The speaker's name serves as the sign that the cut scene has ended and handed over to the
    // dialogue; the wait has a limit, so a lost signal fails the test and does not hang it.
    ASSERT_TRUE(world.RunUntil([&] { return dialogue.txtName->text() == "MIYUKI"; }, 60 * 12));
    EXPECT_TRUE(dialogue.gameObject().activeSelf());

    // A value that a car with fresh health would not be expected to show. The frame after TurnCar
    // gives the new car's start-up code a chance to overwrite it before the check.
    Car()->gameObject().GetComponent<CarHP>()->hp = 60;
    city.TurnCar(false);
    world.Frame();
    EXPECT_EQ(Car()->gameObject().GetComponent<CarHP>()->hp, 60);
}

TEST_F(BuiltCityTest, TheNitroLookWidensTheCameraAndTheHeadlightsShineWhateverTheStoredMode) {
    PlayerPreb::SetFirstTimeOpenGame(1);
    // Stored as off before the city starts, so that the lights and the button, which follow
    // different sources, give different answers.
    PlayerPreb::SetHeadLight(0);
    StartCity();
    world.Frame();
    engine::CarController& car = *Car();
    EXPECT_TRUE(car.lowBeamHeadLightsOn && car.highBeamHeadLightsOn) << "the city is not the Main state";
    EXPECT_FLOAT_EQ(Hud().btnHeadlight->imageColor.r, 0.25f) << "the button shows the stored mode";

    GameManager& city = *GameManager::Instance;
    engine::CarCamera& camera = *engine::CarSceneManager::Instance()->activePlayerCamera;
    car.canControl = false;  // the test holds the controls
    car.boostInput = 1;
    world.Frames(5, 0.02);
    // With both ends of the range at 65 the view is held at that width whatever the speed. Once
    // the boost ends, the range of 36 to 54 has to return.
    EXPECT_FLOAT_EQ(camera.TPSMaximumFOV, 65);
    EXPECT_FLOAT_EQ(camera.TPSMinimumFOV, 65);
    EXPECT_TRUE(city.chromaticAberration->active());
    EXPECT_TRUE(Hud().speedEffect->isPlaying());
    car.boostInput = 0;
    world.Frames(3, 0.02);
    EXPECT_FLOAT_EQ(camera.TPSMaximumFOV, 54);
    EXPECT_FLOAT_EQ(camera.TPSMinimumFOV, 36);
    EXPECT_FALSE(city.chromaticAberration->active());
}

TEST_F(BuiltCityTest, TheWinCameraPlaysAndHandsBackToTheCityCameraForThreeRealSeconds) {
    PlayerPreb::SetFirstTimeOpenGame(1);
    StartCity();
    CarComponent& car = *Car()->gameObject().GetComponent<CarComponent>();
    car.PlayCamWin();
    EXPECT_TRUE(car.camWin->gameObject().activeSelf());
    EXPECT_EQ(car.camWin->currentStateName(), "CamWin");
    // With the scale at 0, scaled time stands still and a wait measured in it would never end. The
    // hand-back below therefore has to count real time.
    engine::Time::SetTimeScale(0);  // the win screen stops the game
    car.EndCamWin();
    EXPECT_FALSE(car.camWin->gameObject().activeSelf());
    GameManager& city = *GameManager::Instance;
    EXPECT_TRUE(city.virtualCamera->activeSelf());
    // The two runs bracket the three seconds: still on after 2.9, off after 3.1.
    world.RunFor(2.9);
    EXPECT_TRUE(city.virtualCamera->activeSelf());
    world.RunFor(0.2);
    EXPECT_FALSE(city.virtualCamera->activeSelf());
}

TEST_F(BuiltCityTest, ASpeedPadPushesTheCarForwardWithItsColourLook) {
    PlayerPreb::SetFirstTimeOpenGame(1);
    StartCity();
    world.RunFor(1);
    std::vector<engine::GameObject*> pads = engine::GameObject::FindGameObjectsWithTag("ArrowSpeed");
    ASSERT_FALSE(pads.empty());
    const engine::Transform& pad = pads.front()->transform();
    engine::CarController& car = *Car();
    car.canControl = false;
    // Places the car 6 m before the pad, slightly raised and facing along it. At 5 m/s it covers
    // that in about 1.2 s, well within the 120 steps of 0.02 s, or 2.4 s, allowed below.
    car.transform().SetPositionAndRotation(pad.position() - pad.forward() * 6 + engine::Vector3(0, 0.3f, 0),
                                           pad.rotation());
    car.body()->SetVelocity(pad.forward() * 5);
    GameManager& city = *GameManager::Instance;
    // Both values are gathered over the whole run, because the look and the peak speed may last
    // only a few steps and be gone when the loop ends.
    bool lookOn = false;
    float fastest = 0;
    world.RunUntil(
        [&] {
            lookOn = lookOn || city.colorAdjustments->active();
            // The dot product keeps only the speed along the pad, so falling or sliding sideways
            // does not count as a push.
            fastest = std::max(fastest, engine::Vector3::Dot(car.body()->velocity(), pad.forward()));
            // Only a push can get here from 5 m/s: 1,000,000 N over 0.02 s adds 10 m/s to 2,000
            // kg, giving about 15.
            return fastest > 12;
        },
        120, 0.02);
    EXPECT_TRUE(lookOn);
    EXPECT_GT(fastest, 12) << "a push of 1,000,000 N for a step adds some 10 m/s to a car of 1,000-2,000 kg";
    world.RunFor(2, 0.02);
    EXPECT_FALSE(city.colorAdjustments->active()) << "off once the car has left the pad";
}

}  // namespace
