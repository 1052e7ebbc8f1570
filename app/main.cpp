// The bigcity executable. It registers the game's scenes and starts in the garage (or the scene asked for);
// the splash and boot scenes take over the start once they exist.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
    const LaunchOptions opt = LaunchOptions::Parse(argc, argv);
    if (opt.help) {
        std::fputs(LaunchOptions::HelpText().c_str(), stdout);
        return 0;
    }
    if (!opt.error.empty()) {
        std::fprintf(stderr, "bigcity: %s (try --help)\n", opt.error.c_str());
        return 2;
    }
    if (!opt.headless) {
        std::fprintf(stderr, "bigcity: the windowed game is not built yet; run with --headless --frames N\n");
        return 2;
    }

    if (opt.dataDir) engine::Application::SetPersistentDataPath(*opt.dataDir);

    auto clock = std::make_shared<engine::ManualClock>();
    auto engineOwner = std::make_unique<engine::Engine>(clock);
    engine::Engine& world = *engineOwner;
    // The player's stores outlive the engine: the scene objects store the player's state as they are switched
    // off (the car's health and distance, the record), which happens when the engine goes.
    auto database = engine::Database::OpenInFolder(engine::Application::persistentDataPath());
    // A headless run is a check that something works; one that keeps nothing must not pass as one.
    if (!database->isPersistent()) {
        std::fprintf(stderr, "bigcity: the player database in %s could not be opened (see the log above)\n",
                     engine::Application::persistentDataPath().c_str());
        return 1;
    }
    auto prefs = std::make_unique<engine::PlayerPrefs>(database);
    auto saves = std::make_unique<engine::SaveStore>(database);
    engine::PlayerPrefs::SetCurrent(prefs.get());
    engine::SaveStore::SetCurrent(saves.get());
    prefs->AttachTo(world);
    GameScenes::Register(world);
    world.LoadSceneImmediate(opt.scene);

    for (long long i = 0; i < *opt.frames && !world.quitRequested(); ++i) {
        clock->Advance(1.0 / 60.0);
        world.Step();
    }
    world.Quit();
    std::printf("bigcity: ran %lld frames headless in %s, %.2f s of game time, %zu objects, data in %s\n",
                *opt.frames, opt.scene.c_str(), world.time().time, world.ObjectCount(),
                engine::Application::persistentDataPath().c_str());
    prefs->Detach();
    engineOwner.reset();  // the objects' last writes reach the stores
    saves.reset();
    prefs.reset();  // saves what is pending
    return 0;
}
