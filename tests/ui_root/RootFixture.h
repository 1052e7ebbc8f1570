#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/FirebaseManager.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Database.h"
#include "platform/save/SaveStore.h"
#include "platform/sdk/analytics/AnalyticsSimulator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "scenes/GameScenes.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

namespace ui_root_test {

// Points the data folder at a test's own folder while it lives.
class DataFolder {
  public:
    explicit DataFolder(const std::filesystem::path& folder) {
        engine::Application::SetPersistentDataPath(folder);
    }
    ~DataFolder() { engine::Application::Reset(); }
};

// A world with the game's scenes registered, a fresh preference and save store in a data folder of its
// own, and the analytics SDK stand-in; Start loads the first scene the way the boot does, which builds the
// persistent root.
class RootFixture : public ::testing::Test {
  protected:
    RootFixture() {
        engine::SaveStore::SetCurrent(&saves);
        engine::Screen::Reset();
        GameScenes::Register(world.engine());
        analytics.emplace(world.engine());
    }
    ~RootFixture() override {
        engine::SaveStore::SetCurrent(nullptr);
        analytics.reset();
        engine::Time::SetTimeScale(1);
        engine::AudioClipRegistry::Instance().Clear();
        engine::Screen::Reset();
    }

    // Loads the first scene at once and runs its first frame.
    void Start(const std::string& scene) {
        ASSERT_TRUE(world.engine().LoadSceneImmediate(scene));
        world.Frame();
        ASSERT_TRUE(UIInstance::Instance);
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
    UILoading& Loading() { return *UIInstance::Instance->uiLoading; }
    std::string ActiveScene() { return world.engine().activeScene()->name(); }
    // A 200 by 100 widget with an image at the centre of a new canvas, so it catches the pointer.
    engine::GameObject* Widget(const std::string& name) {
        engine::GameObject* canvas = world.Create(name + "Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = world.Create(name, &canvas->transform());
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
        go->AddComponent<engine::Image>();
        return go;
    }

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

}  // namespace ui_root_test
