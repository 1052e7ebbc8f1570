// The bigcity executable. It registers the game's scenes and starts in the garage (or the scene asked for);
// the splash and boot scenes take over the start once they exist.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"
#include "scenes/GameScenes.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;  // -1: run until quit
    bool help = false;
    std::string scene = GameScenes::kGarage;
    std::string error;
};

void PrintHelp() {
    std::puts(
        "Usage: bigcity [options]\n"
        "\n"
        "  --headless     run without a window or sound; frames advance on a fixed 1/60 s clock\n"
        "  --frames N     stop after N frames (with --headless, required)\n"
        "  --data-dir D   keep the player's data in folder D instead of the user's data folder\n"
        "  --scene S      start in scene S: Garage (the default) or BigCity\n"
        "  --help         show this text\n");
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir" && i + 1 < argc) {
            ++i;  // read by Application::DataDirFromCommandLine
        } else if (a.rfind("--data-dir=", 0) == 0) {
            // likewise
        } else if (a == "--scene" && i + 1 < argc) {
            o.scene = argv[++i];
            if (o.scene != GameScenes::kGarage && o.scene != GameScenes::kBigCity)
                o.error = "--scene is Garage or BigCity";
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            o.frames = std::strtol(argv[++i], &end, 10);
            if (!end || *end || o.frames < 0) o.error = "--frames needs a whole number of frames";
        } else {
            o.error = "unknown option: " + a;
        }
    }
    if (o.error.empty() && !o.help && o.headless && o.frames < 0) o.error = "--headless needs --frames N";
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt = Parse(argc, argv);
    if (opt.help) {
        PrintHelp();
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

    if (auto dir = engine::Application::DataDirFromCommandLine(argc, argv))
        engine::Application::SetPersistentDataPath(*dir);

    // The player's stores outlive the engine: the scene objects' last writes (a disabled catalogue holder
    // rolls the daily reward over) happen while the engine tears down, and must still reach the disk.
    auto database = engine::Database::OpenInFolder(engine::Application::persistentDataPath());
    auto prefs = std::make_unique<engine::PlayerPrefs>(database);
    auto saves = std::make_unique<engine::SaveStore>(database);
    auto clock = std::make_shared<engine::ManualClock>();
    auto world = std::make_unique<engine::Engine>(clock);
    prefs->AttachTo(*world);
    GameScenes::Register(*world);
    world->LoadSceneImmediate(opt.scene);

    for (long i = 0; i < opt.frames && !world->quitRequested(); ++i) {
        clock->Advance(1.0 / 60.0);
        world->Step();
    }
    world->Quit();
    std::printf("bigcity: ran %ld frames headless in %s, %.2f s of game time, %zu objects, data in %s\n",
                opt.frames, opt.scene.c_str(), world->time().time, world->ObjectCount(),
                engine::Application::persistentDataPath().c_str());
    prefs->Detach();
    world.reset();
    prefs.reset();  // saves what is pending
    return 0;
}
