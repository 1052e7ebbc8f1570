// The bigcity executable. It registers the game's scenes and starts in the garage (or the scene asked for);
// the splash and boot scenes take over the start once they exist.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/GameStateManager.h"
#include "game/city/SoundControl.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/WavClipLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageConversion.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/render/gl/HeadlessGlContext.h"
#include "platform/resources/Resources.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Screen.h"
#include "platform/window/GameWindow.h"
#include "scenes/GameScenes.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;  // -1: run until quit
    bool help = false;
    std::string scene = GameScenes::kGarage;
    std::string screenshotDir;  // headless pictures go here
    int width = 1280, height = 720;
    std::string error;
};

// Exit status when pictures were asked for and this machine cannot draw them (the tests skip on it).
constexpr int kNoGraphics = 77;

// Frames a headless picture run writes: every this many, and the last.
constexpr long kShotEvery = 60;

void PrintHelp() {
    std::puts(
        "Usage: bigcity [options]\n"
        "\n"
        "  --headless     run without a window or sound; frames advance on a fixed 1/60 s clock\n"
        "  --frames N     stop after N frames (with --headless, required)\n"
        "                 (exit status 77 when --screenshot finds no OpenGL ES 3)\n"
        "  --data-dir D   keep the player's data in folder D instead of the user's data folder\n"
        "  --scene S      start in scene S: Garage (the default) or BigCity\n"
        "  --screenshot D headless, drawn off screen: PNGs of every 60th frame and the last into folder D\n"
        "                 (frames default to 120)\n"
        "  --size WxH     window or picture size in pixels (default 1280x720)\n"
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
        } else if (a == "--screenshot" && i + 1 < argc) {
            o.screenshotDir = argv[++i];
            o.headless = true;
        } else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 16 || o.height < 16 ||
                o.width > 8192 || o.height > 8192)
                o.error = "--size is WIDTHxHEIGHT, 16 to 8192 pixels each";
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            o.frames = std::strtol(argv[++i], &end, 10);
            if (!end || *end || o.frames < 0) o.error = "--frames needs a whole number of frames";
        } else {
            o.error = "unknown option: " + a;
        }
    }
    if (!o.screenshotDir.empty() && o.frames < 0) o.frames = 120;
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

    // Run from outside the source tree, the content is found where the build put it.
    if (!std::getenv("BIGCITY_CONTENT_DIR") && !std::filesystem::is_directory("content"))
        engine::Resources::SetContentFolder(BIGCITY_CONTENT_DIR);
    if (auto dir = engine::Application::DataDirFromCommandLine(argc, argv))
        engine::Application::SetPersistentDataPath(*dir);

    // The renderer: a window when there is a display, an off-screen context for pictures, none otherwise.
    std::unique_ptr<engine::GameWindow> window;
    std::unique_ptr<engine::HeadlessGlContext> offscreen;
    if (!opt.headless) {
        std::string why;
        window = engine::GameWindow::Open("bigcity", opt.width, opt.height, &why);
        if (!window) {
            std::fprintf(stderr, "bigcity: %s; run with --headless --frames N\n", why.c_str());
            return 2;
        }
    } else if (!opt.screenshotDir.empty()) {
        std::string why;
        offscreen = engine::HeadlessGlContext::Create(&why);
        if (!offscreen) {
            std::fprintf(stderr, "bigcity: no off-screen OpenGL ES 3 for pictures: %s\n", why.c_str());
            return kNoGraphics;
        }
        auto backend = std::make_shared<engine::GlRenderBackend>();
        if (!backend->ok()) {
            std::fprintf(stderr, "bigcity: the renderer did not start: %s\n", backend->error().c_str());
            return 1;
        }
        engine::Graphics::SetBackend(backend);
        engine::Graphics::SetScreenSize(opt.width, opt.height);
        engine::Screen::SetResolution(opt.width, opt.height);
    }
    engine::WavClipLoader::Install();

    auto clock = std::make_shared<engine::ManualClock>();
    std::shared_ptr<engine::Clock> frameClock = clock;
    if (window) frameClock = std::make_shared<engine::SteadyClock>();
    engine::Engine world(frameClock);
    std::unique_ptr<engine::AudioOutput> sound;
    if (window) {
        sound = std::make_unique<engine::AudioOutput>(world, std::make_shared<engine::SdlAudioBackend>());
        window->Attach(world);
        window->escapePressed.Add([] { GameStateManager::Pause(); });
    }
    // The player's stores live as long as the engine and are written out when it pauses or quits.
    auto database = engine::Database::OpenInFolder(engine::Application::persistentDataPath());
    auto prefs = std::make_unique<engine::PlayerPrefs>(database);
    auto saves = std::make_unique<engine::SaveStore>(database);
    prefs->AttachTo(world);
    GameScenes::Register(world);
    world.LoadSceneImmediate(opt.scene);
    if (SoundControl* player = SoundControl::Instance.get()) {
        // The effect clips are the generated sounds of the same names.
        auto& clips = engine::AudioClipRegistry::Instance();
        player->click = clips.Load("Sounds/Click");
        player->claim = clips.Load("Sounds/Claim");
        player->levelUp = clips.Load("Sounds/LevelUp");
        player->CameraFlash = clips.Load("Sounds/CameraFlash");
        player->openCarEngine = clips.Load("Sounds/OpenCarEngine");
        player->expoltion = clips.Load("Sounds/Explosion");
    }

    if (window) {
        for (long i = 0; (opt.frames < 0 || i < opt.frames) && !world.quitRequested(); ++i) world.Step();
        world.Quit();
        prefs.reset();
        window->Detach();  // the engine goes first
        return 0;
    }

    bool shoot = false;
    if (!opt.screenshotDir.empty()) {
        std::filesystem::create_directories(opt.screenshotDir);
        world.AddHook(engine::FramePhase::Render, [&shoot] {
            if (shoot) engine::Graphics::RenderScreen();
        });
    }
    for (long i = 0; i < opt.frames && !world.quitRequested(); ++i) {
        clock->Advance(1.0 / 60.0);
        long frame = i + 1;
        shoot = !opt.screenshotDir.empty() && (frame % kShotEvery == 0 || frame == opt.frames);
        world.Step();
        if (shoot) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%05ld.png", frame);
            std::string path = (std::filesystem::path(opt.screenshotDir) / name).string();
            if (!engine::ImageConversion::WriteFile(
                    path, engine::ImageConversion::EncodeToPNG(engine::Graphics::screen()))) {
                std::fprintf(stderr, "bigcity: could not write %s\n", path.c_str());
                engine::Graphics::SetBackend(nullptr);
                return 1;
            }
            std::printf("bigcity: wrote %s\n", path.c_str());
        }
    }
    world.Quit();
    std::printf("bigcity: ran %ld frames headless in %s, %.2f s of game time, %zu objects, data in %s\n",
                opt.frames, opt.scene.c_str(), world.time().time, world.ObjectCount(),
                engine::Application::persistentDataPath().c_str());
    prefs.reset();  // saves what is pending, before the engine goes
    if (offscreen) {
        // The renderer goes while its context is current; the context itself stays to the end of the
        // process, as tearing Mesa's driver down only loses memory the exit frees anyway.
        engine::Graphics::SetBackend(nullptr);
        static engine::HeadlessGlContext* kept = offscreen.release();
        (void)kept;
    }
    return 0;
}
