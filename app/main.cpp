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
#include "platform/app/DataFolderLock.h"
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
#include "platform/save/FinalSave.h"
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

// Where the game reads its content and keeps the player's data. An autoplay session is a first launch: it
// plays in a fresh data folder unless told otherwise, which goes at the end. False when that folder cannot
// be made.
bool ChooseFolders(const LaunchOptions& opt, std::optional<std::filesystem::path>& sessionFolder) {
    // Run from outside the source tree, the content is found where the build put it.
    if (!std::getenv("BIGCITY_CONTENT_DIR") && !std::filesystem::is_directory("content"))
        engine::Resources::SetContentFolder(BIGCITY_CONTENT_DIR);
    if (opt.dataDir) engine::Application::SetPersistentDataPath(*opt.dataDir);
    if (opt.autoplay && !opt.dataDir) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bigcity-autoplay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "bigcity: no folder for the autoplay's data in %s\n",
                         std::filesystem::temp_directory_path().c_str());
            return false;
        }
        sessionFolder = pattern;
        engine::Application::SetPersistentDataPath(*sessionFolder);
    }
    return true;
}

// One game per data folder, for the whole run: a second one refuses before it writes anything there (the
// exit status it answers). A lock that cannot be taken for another reason (no folder can be made there, a
// read-only disk) is logged and the run goes on; opening the database then says what can be kept.
std::optional<int> LockDataFolder(std::unique_ptr<engine::DataFolderLock>& lock) {
    engine::DataFolderLock::Outcome outcome;
    std::string problem;
    lock = engine::DataFolderLock::Acquire(engine::Application::persistentDataPath(), outcome, problem);
    if (outcome == engine::DataFolderLock::Outcome::HeldElsewhere) {
        std::fprintf(stderr, "bigcity: %s\n", problem.c_str());
        return 2;
    }
    if (!lock) engine::Log::Error("The data folder is not locked, another game could share it: " + problem);
    return std::nullopt;
}

// The renderer: a window when there is a display, an off-screen context for pictures, none otherwise.
struct Renderer {
    std::unique_ptr<engine::GameWindow> window;
    std::unique_ptr<engine::HeadlessGlContext> offscreen;
};

// Opens the renderer the options ask for; the exit status when it cannot.
std::optional<int> OpenRenderer(const LaunchOptions& opt, Renderer& out) {
    std::string why;
    if (!opt.headless) {
        out.window = engine::GameWindow::Open("bigcity", opt.width, opt.height, &why);
        if (!out.window) {
            std::fprintf(stderr, "bigcity: %s; run with --headless --frames N\n", why.c_str());
            return 2;
        }
        return std::nullopt;
    }
    if (!opt.screenshotDir) return std::nullopt;
    out.offscreen = engine::HeadlessGlContext::Create(&why);
    if (!out.offscreen) {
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
    return std::nullopt;
}

// The renderer goes while its context is current; the context itself stays to the end of the process, as
// tearing Mesa's driver down only loses memory the exit frees anyway.
void KeepOffscreenToTheEnd(Renderer& renderer) {
    if (!renderer.offscreen) return;
    engine::Graphics::SetBackend(nullptr);
    static engine::HeadlessGlContext* kept = renderer.offscreen.release();
    (void)kept;
}

// The running game: its clock, the engine, the sound, the player's stores and the SDK stand-ins, in the
// order they are made; ShutDown takes them down in the order they must go.
struct Game {
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::Engine> engineOwner;
    std::unique_ptr<engine::AudioOutput> sound;
    std::shared_ptr<engine::Database> database;
    std::unique_ptr<engine::PlayerPrefs> prefs;
    std::unique_ptr<engine::SaveStore> saves;
    std::unique_ptr<SdkStandIns> sdks;

    engine::Engine& world() { return *engineOwner; }

    // The engine's quit, unless the window or the autoplay quit it already (once is what a quit is).
    void Quit() {
        if (!world().quitRequested()) world().Quit();
    }

    // After Quit: everything goes, and the stores write what they hold. Answers what could not be stored,
    // named ("" when everything reached the disk).
    std::string ShutDown(engine::GameWindow* window) {
        prefs->Detach();
        saves->Detach();
        if (window) window->Detach();  // the engine goes first
        sound.reset();
        world().DestroyEverything();  // the objects' last calls and writes still reach the SDKs and stores
        sdks.reset();                 // the stand-ins go before the engine they were installed for
        engineOwner.reset();          // the engine itself, empty by now
        std::string notStored = engine::FinalSave::Finish(*database, *prefs, *saves);
        saves.reset();
        prefs.reset();
        // A run that lost the player's progress says so and fails, however it ran.
        if (!notStored.empty()) std::fprintf(stderr, "bigcity: %s\n", notStored.c_str());
        return notStored;
    }
};

// The engine on its clock (the manual one, unless a window plays in real time), and the window's sound and
// input hooked to it.
void StartEngine(Renderer& renderer, Game& game) {
    game.clock = std::make_shared<engine::ManualClock>();
    std::shared_ptr<engine::Clock> frameClock = game.clock;
    if (renderer.window) frameClock = std::make_shared<engine::SteadyClock>();
    game.engineOwner = std::make_unique<engine::Engine>(frameClock);
    if (renderer.window) {
        game.sound =
            std::make_unique<engine::AudioOutput>(game.world(), std::make_shared<engine::SdlAudioBackend>());
        renderer.window->Attach(game.world());
        // Esc is the phone's back key: it presses the way back from what is shown on top.
        renderer.window->escapePressed.Add([] { BackButton::PressTopmost(); });
    }
}

// The player's stores, made current and attached to the engine. The stores outlive the engine: the scene
// objects store the player's state as they are switched off (the car's health and distance, the record),
// which happens when the engine goes. False when a headless run would keep nothing.
bool OpenStores(const LaunchOptions& opt, Game& game) {
    auto database = engine::Database::OpenInFolder(engine::Application::persistentDataPath());
    game.database = database;
    // A headless run is a check that something works; one that keeps nothing must not pass as one.
    if (opt.headless && !database->isPersistent()) {
        std::fprintf(stderr, "bigcity: the player database in %s could not be opened (see the log above)\n",
                     engine::Application::persistentDataPath().c_str());
        return false;
    }
    // From the engine's quit on, whoever asks for it, every wait for a lock another program holds shares one
    // bound: before the stores' own writes at the quit, which come after this in the quit's order.
    game.world().applicationQuitting.Add([database] { engine::FinalSave::Begin(*database); });
    game.prefs = std::make_unique<engine::PlayerPrefs>(database);
    game.saves = std::make_unique<engine::SaveStore>(database);
    engine::PlayerPrefs::SetCurrent(game.prefs.get());
    engine::SaveStore::SetCurrent(game.saves.get());
    game.prefs->AttachTo(game.world());
    game.saves->AttachTo(game.world());
    return true;
}

// What the last autoplay session on the data folder left: its record, or why it could not be read (neither
// on a folder no session played in). With one, this session is a returning player's.
struct LastSession {
    std::optional<AutoplayRecord> record;
    std::string unreadable;

    bool any() const { return record || !unreadable.empty(); }
    // Whether every challenge was past its first level when the last session ended.
    bool FirstLevelsWon() const {
        if (!record || record->levels.empty()) return false;
        for (const auto& [challenge, level] : record->levels)
            if (level < 1) return false;
        return true;
    }
};

LastSession ReadLastSession(const LaunchOptions& opt) {
    LastSession last;
    if (opt.autoplay)
        last.record = AutoplayRecord::Read(engine::Application::persistentDataPath(), &last.unreadable);
    return last;
}

// The SDK stand-ins, the game's scenes, and the first scene loaded.
void StartGame(const LaunchOptions& opt, const LastSession& last, Game& game) {
    game.sdks = std::make_unique<SdkStandIns>(game.world(), engine::Application::persistentDataPath());
    if (opt.autoplay) AutoplayPlayer::PrepareLaunch(*game.sdks, opt.seed, last.record);
    GameScenes::Register(game.world());
    game.world().LoadSceneImmediate(opt.scene);
    GiveSoundsTheirClips();
}

// Played in the window, frame by frame in real time, until the player quits (or the frames asked for ran);
// nonzero when the last save did not reach the disk.
int RunWindowed(const LaunchOptions& opt, Renderer& renderer, Game& game) {
    engine::Engine& world = game.world();
    for (long long i = 0; (!opt.frames || i < *opt.frames) && !world.quitRequested(); ++i) world.Step();
    game.Quit();
    return game.ShutDown(renderer.window.get()).empty() ? 0 : 1;
}

// The scripted player's session, its report printed; the status says whether every stage was reached and
// the session's last save reached the disk. The stages follow the player's stored progress: a returning
// player's session leaves out what it has behind.
int RunAutoplay(const LaunchOptions& opt, const std::optional<std::filesystem::path>& sessionFolder,
                const LastSession& last, Renderer& renderer, Game& game) {
    AutoplayReport report;
    {
        const std::vector<AutoplayStage> stages = AutoplayStages::Session(
            AutoplayStages::Progress::Stored(last.any(), last.FirstLevelsWon()), &report.leftOut);
        AutoplayPlayer player(game.world(), *game.clock, *game.sdks,
                              {opt.seed, opt.screenshotDir, AutoplayStages::Interruptions(),
                               engine::Application::persistentDataPath(), last.record, last.unreadable});
        const std::vector<std::string> leftOut = report.leftOut;
        report = player.Play(stages);
        report.leftOut = leftOut;
    }
    report.notBuilt = AutoplayStages::NotBuilt();
    game.Quit();
    report.savesNotStored = game.ShutDown(nullptr);
    if (sessionFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(*sessionFolder, ignored);
    }
    std::fputs(report.Text().c_str(), stdout);
    KeepOffscreenToTheEnd(renderer);
    return report.Passed() ? 0 : 1;
}

// The frames asked for on the manual clock, a picture written every so often when asked for; nonzero when a
// picture could not be written.
int RunFrames(const LaunchOptions& opt, Game& game) {
    engine::Engine& world = game.world();
    bool shoot = false;
    std::optional<engine::EventToken> drawing;
    if (opt.screenshotDir) {
        std::filesystem::create_directories(*opt.screenshotDir);
        drawing = world.AddHook(engine::FramePhase::Render, [&shoot] {
            if (shoot) engine::Graphics::RenderScreen();
        });
    }
    int status = 0;
    for (long long i = 0; i < *opt.frames && !world.quitRequested() && status == 0; ++i) {
        game.clock->Advance(1.0 / 60.0);
        const long long frame = i + 1;
        shoot = opt.screenshotDir && (frame % kShotEvery == 0 || frame == *opt.frames);
        world.Step();
        game.sdks->Settle();  // what the SDKs owed this frame is in before the next one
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
    if (drawing) world.RemoveHook(engine::FramePhase::Render, *drawing);  // it reads this run's `shoot`
    return status;
}

// A headless run of a number of frames, and what it ran; nonzero when a picture or the last save could not
// be written.
int RunHeadless(const LaunchOptions& opt, Renderer& renderer, Game& game) {
    int status = RunFrames(opt, game);
    engine::Engine& world = game.world();
    game.Quit();
    if (status == 0)
        std::printf("bigcity: ran %lld frames headless in %s, %.2f s of game time, %zu objects, data in %s\n",
                    *opt.frames, opt.scene.c_str(), world.time().time, world.ObjectCount(),
                    engine::Application::persistentDataPath().c_str());
    if (!game.ShutDown(nullptr).empty() && status == 0) status = 1;
    KeepOffscreenToTheEnd(renderer);
    return status;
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
    std::optional<std::filesystem::path> sessionFolder;
    if (!ChooseFolders(opt, sessionFolder)) return 1;
    std::unique_ptr<engine::DataFolderLock> lock;  // the last to go
    if (const std::optional<int> refused = LockDataFolder(lock)) return *refused;
    if (opt.autoplay) engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    Renderer renderer;
    if (const std::optional<int> failed = OpenRenderer(opt, renderer)) return *failed;
    engine::WavClipLoader::Install();
    Game game;
    StartEngine(renderer, game);
    if (!OpenStores(opt, game)) return 1;
    const LastSession last = ReadLastSession(opt);
    StartGame(opt, last, game);
    if (renderer.window) return RunWindowed(opt, renderer, game);
    if (opt.autoplay) return RunAutoplay(opt, sessionFolder, last, renderer, game);
    return RunHeadless(opt, renderer, game);
}
