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
#include "platform/anim/PlayableDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/minimap/MiniMapView.h"
#include "platform/render/Volume.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/vehicle/CarController.h"
#include "tests/city/CityFixture.h"

namespace {

class BuiltCityTest : public city_test::CityFixture {
  protected:
    engine::CarController* Car() { return engine::CarSceneManager::PlayerVehicle(); }
};

TEST_F(BuiltCityTest, TheCurrentCarComesOutOfTheLastGarageWiredWithTheGamesParts) {
    PlayerPreb::SetFirstTimeOpenGame(1);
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
    ASSERT_TRUE(component && health && custom);
    EXPECT_EQ(custom->id, Data().GetCurrentItemUserUse(ItemType::Car));
    EXPECT_EQ(custom->wheels.size(), 4u);
    EXPECT_TRUE(component->brakeLight && component->charPos && component->camWin && component->routeLine);
    EXPECT_FALSE(component->nitros.empty());
    EXPECT_EQ(health->detachParts.size(), 3u);
    EXPECT_TRUE(health->glass && health->fireVFX && health->exploVFX);
    EXPECT_EQ(Hud().carComponent.get(), component);
    EXPECT_EQ(city.miniMap->m_Target.get(), &car->gameObject());
    EXPECT_EQ(city.trafficComponent->player(), &car->transform());
    EXPECT_TRUE(city.trafficComponent->gameObject().activeSelf());
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);

    // The car stands on the city's ground and its catalogue stats are on it.
    world.RunFor(2);
    EXPECT_TRUE(car->isGrounded);
    const CarItemData* record = GameDataManager::Instance->GetItemCarData(custom->id);
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(component->defaultSpeed, 0.5f * record->speed);
}

TEST_F(BuiltCityTest, TheWorldTriggersAndTheCutScenesAreInPlace) {
    PlayerPreb::SetFirstTimeOpenGame(1);
    StartCity();
    engine::Engine& e = world.engine();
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
    std::vector<CutSceneType> dialogues;
    CityHooks::afterCutSceneInit = [&](CutSceneType t) { dialogues.push_back(t); };
    StartCity();
    GameManager& city = *GameManager::Instance;
    EXPECT_TRUE(city.timeline->isPlaying());
    ASSERT_TRUE(world.RunUntil([&] { return !dialogues.empty(); }, 60 * 12));
    EXPECT_EQ(dialogues, std::vector<CutSceneType>{CutSceneType::DemoCarFirstOpen});

    Car()->gameObject().GetComponent<CarHP>()->hp = 60;
    city.TurnCar(false);
    world.Frame();
    EXPECT_EQ(Car()->gameObject().GetComponent<CarHP>()->hp, 60);
}

}  // namespace
