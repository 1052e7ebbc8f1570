// The bigcity executable. It installs the SDK stand-ins, registers the game's scenes and starts in the
// splash, which runs the start-up and goes on through the boot scene to the garage or the city (or it
// starts straight in the scene asked for). With a display it opens a window and is played with keyboard and
// mouse; headless it runs a number of frames, optionally drawing them off screen.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "autoplay/AutoplayPlayer.h"
#include "autoplay/AutoplayRecord.h"
#include "autoplay/AutoplayStages.h"
#include "game/city/SoundControl.h"
#include "game/ui/BackButton.h"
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
#include "startup/SdkStandIns.h"

namespace {

// Exit status when pictures were asked for and this machine cannot draw them (the tests skip on it).
constexpr int kNoGraphics = 77;
// Frames a headless picture run writes: every this many, and the last.
constexpr long long kShotEvery = 60;

// The screen as the player sees it: the window shows colour only, so the picture is opaque.
std::vector<std::uint8_t> OpaqueScreenPng() {
    const engine::RenderTexture& screen = engine::Graphics::screen();
    engine::Texture picture(screen.width(), screen.height());
    std::vector<engine::Color32> px = screen.pixels();
    for (auto& p : px) p.a = 255;
    picture.SetPixels32(px);
    return engine::ImageConversion::EncodeToPNG(picture);
}

// The effect clips of the sound player are the generated sounds of the same names.
void GiveSoundsTheirClips() {
    SoundControl* player = SoundControl::Instance.get();
    if (!player) return;
    auto& clips = engine::AudioClipRegistry::Instance();
    player->click = clips.Load("Sounds/Click");
    player->claim = clips.Load("Sounds/Claim");
    player->levelUp = clips.Load("Sounds/LevelUp");
    player->CameraFlash = clips.Load("Sounds/CameraFlash");
    player->openCarEngine = clips.Load("Sounds/OpenCarEngine");
    player->expoltion = clips.Load("Sounds/Explosion");
}

}  // namespace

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

    // Run from outside the source tree, the content is found where the build put it.
    if (!std::getenv("BIGCITY_CONTENT_DIR") && !std::filesystem::is_directory("content"))
        engine::Resources::SetContentFolder(BIGCITY_CONTENT_DIR);
    if (opt.dataDir) engine::Application::SetPersistentDataPath(*opt.dataDir);
    // An autoplay session is a first launch: it plays in a fresh data folder unless told otherwise.
    std::optional<std::filesystem::path> sessionFolder;
    if (opt.autoplay && !opt.dataDir) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bigcity-autoplay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "bigcity: no folder for the autoplay's data in %s\n",
                         std::filesystem::temp_directory_path().c_str());
            return 1;
        }
        sessionFolder = pattern;
        engine::Application::SetPersistentDataPath(*sessionFolder);
    }
    if (opt.autoplay) engine::Log::SetStderrLevel(engine::LogLevel::Warning);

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
    } else if (opt.screenshotDir) {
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
    auto engineOwner = std::make_unique<engine::Engine>(frameClock);
    engine::Engine& world = *engineOwner;
    std::unique_ptr<engine::AudioOutput> sound;
    if (window) {
        sound = std::make_unique<engine::AudioOutput>(world, std::make_shared<engine::SdlAudioBackend>());
        window->Attach(world);
        // Esc is the phone's back key: it presses the way back from what is shown on top.
        window->escapePressed.Add([] { BackButton::PressTopmost(); });
    }
    // The player's stores outlive the engine: the scene objects store the player's state as they are switched
    // off (the car's health and distance, the record), which happens when the engine goes.
    auto database = engine::Database::OpenInFolder(engine::Application::persistentDataPath());
    // A headless run is a check that something works; one that keeps nothing must not pass as one.
    if (opt.headless && !database->isPersistent()) {
        std::fprintf(stderr, "bigcity: the player database in %s could not be opened (see the log above)\n",
                     engine::Application::persistentDataPath().c_str());
        return 1;
    }
    auto prefs = std::make_unique<engine::PlayerPrefs>(database);
    auto saves = std::make_unique<engine::SaveStore>(database);
    engine::PlayerPrefs::SetCurrent(prefs.get());
    engine::SaveStore::SetCurrent(saves.get());
    prefs->AttachTo(world);
    saves->AttachTo(world);
    auto sdks = std::make_unique<SdkStandIns>(world, engine::Application::persistentDataPath());
    // A data folder an earlier session played in holds its record: this session is a returning player's.
    std::string recordUnreadable;
    const std::optional<AutoplayRecord> lastSession =
        opt.autoplay ? AutoplayRecord::Read(engine::Application::persistentDataPath(), &recordUnreadable)
                     : std::nullopt;
    if (opt.autoplay) AutoplayPlayer::PrepareLaunch(*sdks, opt.seed, lastSession);
    GameScenes::Register(world);
    world.LoadSceneImmediate(opt.scene);
    GiveSoundsTheirClips();

    if (window) {
        for (long long i = 0; (!opt.frames || i < *opt.frames) && !world.quitRequested(); ++i) world.Step();
        world.Quit();
        prefs->Detach();
        saves->Detach();
        window->Detach();  // the engine goes first
        sound.reset();
        world.DestroyEverything();  // the objects' last calls and writes still reach the SDKs and stores
        sdks.reset();               // the stand-ins go before the engine they were installed for
        engineOwner.reset();        // the engine itself, empty by now
        saves.reset();              // writes what a failed write left kept
        prefs.reset();              // saves what is pending
        return 0;
    }

    if (opt.autoplay) {
        AutoplayReport report;
        std::vector<std::string> leftOut;
        {
            const auto progress = AutoplayStages::Progress::Stored(lastSession || !recordUnreadable.empty());
            const std::vector<AutoplayStage> stages = AutoplayStages::Session(progress, &leftOut);
            AutoplayPlayer player(world, *clock, *sdks,
                                  {opt.seed, opt.screenshotDir, AutoplayStages::Interruptions(),
                                   engine::Application::persistentDataPath(), lastSession, recordUnreadable});
            report = player.Play(stages);
        }
        report.leftOut = leftOut;
        report.notBuilt = AutoplayStages::NotBuilt();
        world.Quit();
        prefs->Detach();
        saves->Detach();
        world.DestroyEverything();  // the objects' last calls and writes still reach the SDKs and stores
        sdks.reset();               // the stand-ins go before the engine they were installed for
        engineOwner.reset();        // the engine itself, empty by now
        saves.reset();              // writes what a failed write left kept
        prefs.reset();              // saves what is pending
        if (sessionFolder) {
            std::error_code ignored;
            std::filesystem::remove_all(*sessionFolder, ignored);
        }
        std::fputs(report.Text().c_str(), stdout);
        if (offscreen) {
            engine::Graphics::SetBackend(nullptr);
            static engine::HeadlessGlContext* kept = offscreen.release();
            (void)kept;
        }
        return report.AllReached() ? 0 : 1;
    }

    bool shoot = false;
    if (opt.screenshotDir) {
        std::filesystem::create_directories(*opt.screenshotDir);
        world.AddHook(engine::FramePhase::Render, [&shoot] {
            if (shoot) engine::Graphics::RenderScreen();
        });
    }
    int status = 0;
    for (long long i = 0; i < *opt.frames && !world.quitRequested() && status == 0; ++i) {
        clock->Advance(1.0 / 60.0);
        const long long frame = i + 1;
        shoot = opt.screenshotDir && (frame % kShotEvery == 0 || frame == *opt.frames);
        world.Step();
        sdks->Settle();  // what the SDKs owed this frame is in before the next one
        if (!shoot) continue;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05lld.png", frame);
        const std::string path = (*opt.screenshotDir / name).string();
        if (engine::ImageConversion::WriteFile(path, OpaqueScreenPng())) {
            std::printf("bigcity: wrote %s\n", path.c_str());
        } else {
            std::fprintf(stderr, "bigcity: could not write %s\n", path.c_str());
            status = 1;
        }
    }
    world.Quit();
    if (status == 0)
        std::printf("bigcity: ran %lld frames headless in %s, %.2f s of game time, %zu objects, data in %s\n",
                    *opt.frames, opt.scene.c_str(), world.time().time, world.ObjectCount(),
                    engine::Application::persistentDataPath().c_str());
    prefs->Detach();
    saves->Detach();
    world.DestroyEverything();  // the objects' last calls and writes still reach the SDKs and stores
    sdks.reset();               // the stand-ins go before the engine they were installed for
    engineOwner.reset();        // the engine itself, empty by now
    saves.reset();              // writes what a failed write left kept
    prefs.reset();              // saves what is pending
    if (offscreen) {
        // The renderer goes while its context is current; the context itself stays to the end of the
        // process, as tearing Mesa's driver down only loses memory the exit frees anyway.
        engine::Graphics::SetBackend(nullptr);
        static engine::HeadlessGlContext* kept = offscreen.release();
        (void)kept;
    }
    return status;
}
