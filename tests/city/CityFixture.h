#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/city/GameManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/GameRoot.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/TestWorld.h"

namespace city_test {

// A game world (see GameWorldFixture) with the catalogues.
class CityFixture : public testing_support::GameWorldFixture {
  protected:
    ~CityFixture() override { engine::CarSceneManager::SetInputOverride(nullptr); }

    // The persistent services the city expects: the catalogues with the player data and UI root that the
    // scene itself builds.
    void AddCatalogues() {
        if (!GameDataManager::Instance) {
            engine::GameObject* go = world.Create("GameDataManager");
            go->AddComponent<GameDataManager>();
        }
    }
    // Builds the persistent objects now, before any scene (a test that sets run state first).
    void GameRootFirst() { GameRoot::EnsureBuilt(world.engine()); }
    // Loads the city at once and runs its first frame.
    void StartCity() {
        AddCatalogues();
        ASSERT_TRUE(world.engine().LoadSceneImmediate(GameScenes::kBigCity));
        world.Frame();
        ASSERT_TRUE(UIGamePlayManager::Instance);
    }
    UIGamePlayManager& Hud() { return *UIGamePlayManager::Instance; }
    UserDataManager& Data() { return *UserDataManager::Instance; }
};

}  // namespace city_test
