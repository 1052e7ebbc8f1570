#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/FirebaseManager.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Database.h"
#include "platform/save/SaveStore.h"
#include "platform/sdk/analytics/AnalyticsSimulator.h"
#include "platform/ui/Screen.h"
#include "scenes/GameScenes.h"
#include "tests/support/DataFolder.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// A world with the game's scenes registered, fresh preference and save stores in a data folder of its own,
// and the analytics SDK stand-in; it puts the screen, time scale and sound clips back as they were after.
// The suites that play the game's own scenes build their fixtures on it.
class GameWorldFixture : public ::testing::Test {
  protected:
    GameWorldFixture() {
        engine::Screen::Reset();
        GameScenes::Register(world.engine());
        analytics.emplace(world.engine());
    }
    ~GameWorldFixture() override {
        analytics.reset();
        engine::Time::SetTimeScale(1);
        engine::AudioClipRegistry::Instance().Clear();
        engine::Screen::Reset();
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

    // The save database in folder's "saves" folder, made if missing.
    static std::shared_ptr<engine::Database> SaveDatabase(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder / "saves");
        return engine::Database::OpenInFolder(folder / "saves");
    }

    TempPrefs prefs;
    DataFolder data{prefs.folder()};
    engine::SaveStore saves{SaveDatabase(prefs.folder())};
    TestWorld world;
    std::optional<engine::sdk::analytics::AnalyticsSimulator> analytics;
};

}  // namespace testing_support
