#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "framework/services/FirebaseManager.h"
#include "framework/ui/UILoadingController.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/app/Application.h"
#include "platform/app/LocalClock.h"
#include "platform/app/ScopedLocalTime.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "scenes/GameScenes.h"
#include "scenes/StartupScenes.h"
#include "startup/AdsSplash.h"
#include "startup/BrandScreenController.h"
#include "startup/SdkStandIns.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace startup_test {

using namespace Korvath::Base::Ads;
using Korvath::Base::UI::UILoadingController;

// One launch of the game the way bigcity runs it: a fresh engine on a manual clock, the player database of
// the data folder, every SDK stand-in steered by the folder's files, and the game's scenes. Open loads the
// splash (after the caller has set the splash's fields); Frame steps and waits for the SDK threads. What
// the start-up raises is journalled in notes, each with the bar's fill at that moment.
class Launch {
  public:
    explicit Launch(const std::filesystem::path& data) {
        engine::Application::SetPersistentDataPath(data);
        engine::Screen::Reset();
        engine::Screen::SetResolution(1080, 2340);
        AdsSettings::ClearCache();
        auto database = engine::Database::OpenInFolder(data);
        prefs = std::make_unique<engine::PlayerPrefs>(database);
        saves = std::make_unique<engine::SaveStore>(database);
        engine::PlayerPrefs::SetCurrent(prefs.get());
        engine::SaveStore::SetCurrent(saves.get());
        prefs->AttachTo(world.engine());
        sdks.emplace(world.engine(), data);
        GameScenes::Register(world.engine());
    }
    // The stand-ins go before the engine; the stores after it, which writes the objects' last state.
    ~Launch() {
        sdks.reset();
        prefs->Detach();
        engine::Time::SetTimeScale(1);
        engine::AudioClipRegistry::Instance().Clear();
        AdsSettings::ClearCache();
    }

    // Loads the splash and runs its first frame; setUp may change the splash's fields and the ads manager
    // before their first frame.
    // With frameworkTwin the game's splash is swapped for the ads framework's own, with the same fields.
    void Open(const std::function<void(AdsSplashController&, AdsManager&)>& setUp = {},
              bool frameworkTwin = false) {
        ASSERT_TRUE(world.engine().LoadSceneImmediate(StartupScenes::kSplash));
        splash = world.engine().FindObjectOfType<AdsSplash>();
        ASSERT_NE(splash, nullptr);
        if (frameworkTwin) {
            AdsSplashController* game = splash;
            splash = game->gameObject().AddComponent<AdsSplashController>();
            splash->brandScreen = game->brandScreen;
            splash->sceneName = game->sceneName;
            splash->isUseNormalMrecOpen = game->isUseNormalMrecOpen;
            splash->OnInitAdsDone.Add([] { UILoadingController::Hide(); });
            world.engine().DestroyImmediate(game);
        }
        AdsManager* ads = world.engine().FindObjectOfType<AdsManager>();
        ASSERT_NE(ads, nullptr);
        if (setUp) setUp(*splash, *ads);
        splash->OnInitFirebaseDone.Add([this] { Note("FirebaseDone"); });
        splash->OnInitAdsDone.Add([this] { Note("AdsDone"); });
        splash->OnCompleteSplash.Add([this] { Note("Complete"); });
        Frame();  // the splash's first frame: the brand screen hidden, the start-up under way
    }

    void Frame() {
        world.Frame();
        sdks->Settle();
        peakFill = std::max(peakFill, Fill());
    }
    // Frames until pred holds, at most seconds of game time; true when it held.
    template <class Pred>
    bool RunUntil(Pred pred, double seconds = 60) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }

    // The start-up is over: the splash has completed and the game's loading screen has brought a scene in.
    bool Settled() {
        UIInstance* ui = UIInstance::Instance.get();
        return splash && splash->splashCompleted() && ui && ui->uiLoading && !ui->uiLoading->isLoading() &&
               ActiveScene() != StartupScenes::kSplash && ActiveScene() != StartupScenes::kBoot;
    }
    std::string ActiveScene() { return world.engine().activeScene()->name(); }

    // The analytics events the SDK received, by name.
    std::vector<std::string> EventNames() {
        std::vector<std::string> out;
        for (const auto& e : sdks->analytics().Events()) out.push_back(e.name);
        return out;
    }
    // The "position" parameter of every event of that name.
    std::vector<std::string> Positions(const std::string& event) {
        std::vector<std::string> out;
        for (const auto& e : sdks->analytics().Events()) {
            if (e.name != event) continue;
            for (const auto& p : e.parameters)
                if (p.name == "position")
                    if (const auto* text = std::get_if<std::string>(&p.value)) out.push_back(*text);
        }
        return out;
    }
    int Count(const std::string& event) {
        int n = 0;
        for (const auto& name : EventNames()) n += name == event;
        return n;
    }
    // True while the start-up's loading overlay shows.
    bool OverlayShown() {
        UILoadingController* overlay = UILoadingController::instance.get();
        return overlay && overlay->container && overlay->container->activeSelf();
    }
    float Fill() {
        UILoadingController* overlay = UILoadingController::instance.get();
        return overlay && overlay->fillImg ? overlay->fillImg->fillAmount() : -1;
    }
    std::string Lines() {
        std::string out;
        for (const auto& l : world.log().AllLines()) out += l + "\n";
        return out;
    }

    struct Note_ {
        std::string what;
        float fill;
    };
    void Note(const std::string& what) { notes.push_back({what, Fill()}); }

    std::unique_ptr<engine::PlayerPrefs> prefs;
    std::unique_ptr<engine::SaveStore> saves;
    testing_support::TestWorld world;
    std::optional<SdkStandIns> sdks;
    AdsSplashController* splash = nullptr;
    std::vector<Note_> notes;
    // The fullest the bar was at the end of a frame: its last fill ends within a frame's step of its goal.
    float peakFill = 0;
};

// A data folder kept across launches, with a manual local clock; files written into it steer the stand-ins
// of the next launch.
class StartupTest : public ::testing::Test {
  protected:
    ~StartupTest() override {
        engine::Screen::Reset();
        engine::Application::Reset();
    }
    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(data.path() / name) << text;
    }
    void RemoveFile(const std::string& name) { std::filesystem::remove(data.path() / name); }

    TempFolder data;
    std::shared_ptr<engine::ManualLocalTime> localTime =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2024, 5, 1, 12));
    engine::ScopedLocalTime localClock_{localTime};
};

}  // namespace startup_test
