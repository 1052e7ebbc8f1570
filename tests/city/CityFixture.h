#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/FirebaseManager.h"
#include "game/city/CityHooks.h"
#include "game/city/GameManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIInstance.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Database.h"
#include "platform/save/SaveStore.h"
#include "platform/sdk/analytics/AnalyticsSimulator.h"
#include "platform/ui/Screen.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/GameRoot.h"
#include "scenes/GameScenes.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

namespace city_test {

// Points the data folder at a test's own folder while it lives.
class DataFolder {
  public:
    explicit DataFolder(const std::filesystem::path& folder) {
        engine::Application::SetPersistentDataPath(folder);
    }
    ~DataFolder() { engine::Application::Reset(); }
};

// A world with the game's scenes registered, fresh stores in a data folder of its own, the catalogues and
// the analytics SDK stand-in. The city's hooks into parts built elsewhere start empty.
class CityFixture : public ::testing::Test {
  protected:
    CityFixture() {
        engine::Screen::Reset();
        CityHooks::Reset();
        GameScenes::Register(world.engine());
        analytics.emplace(world.engine());
    }
    ~CityFixture() override {
        CityHooks::Reset();
        engine::CarSceneManager::SetInputOverride(nullptr);
        analytics.reset();
        engine::Time::SetTimeScale(1);
        engine::AudioClipRegistry::Instance().Clear();
        engine::Screen::Reset();
    }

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
    // A mission-offer timer that only waits.
    static engine::Routine IdleTimer() { co_await engine::WaitForSeconds{1000}; }
    // Loads the city at once and runs its first frame.
    void StartCity() {
        AddCatalogues();
        ASSERT_TRUE(world.engine().LoadSceneImmediate(GameScenes::kBigCity));
        world.Frame();
        ASSERT_TRUE(UIGamePlayManager::Instance);
    }
    // Starts the analytics service and waits until it takes events.
    void StartAnalytics() {
        auto* firebase = Korvath::Base::Firebase::FirebaseManager::Instance();
        engine::Coroutine run = firebase->StartCoroutine(firebase->DoInit());
        for (int i = 0; i < 600 && run.IsRunning(); ++i) {
            world.Frame();
            analytics->runtime().Settle();
        }
        ASSERT_EQ(firebase->Status(), Korvath::Base::Firebase::FirebaseStatus::Initialized);
    }
    // The names of the events the SDK has received.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : analytics->runtime().Events()) names.push_back(e.name);
        return names;
    }
    UIGamePlayManager& Hud() { return *UIGamePlayManager::Instance; }
    UserDataManager& Data() { return *UserDataManager::Instance; }

    static std::shared_ptr<engine::Database> SaveDatabase(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder / "saves");
        return engine::Database::OpenInFolder(folder / "saves");
    }

    TempPrefs prefs;
    DataFolder data{prefs.folder()};
    engine::SaveStore saves{SaveDatabase(prefs.folder())};
    testing_support::TestWorld world;
    std::optional<engine::sdk::analytics::AnalyticsSimulator> analytics;
};

}  // namespace city_test
