// The whole game stepped headless: the city scene as `bigcity` loads it (the city with its traffic of 40
// cars, the HUD, the city controller and every game component, on the SDK stand-ins), the player's car
// driven by the autoplay's road-graph driver through its input source, and five police cars chasing it at
// five wanted stars. Reports simulated seconds per wall second and per CPU second of the main thread (one
// core), and the main thread's CPU per vehicle per physics step. Before and after timing it checks that the
// scene holds what it says (the HUD, 40 traffic cars, 5 chasers) and that the player's car moves; a check
// that fails ends the program with an error, so a scene missing its cars cannot pass as a fast one.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "autoplay/AutoplayDriver.h"
#include "autoplay/AutoplayPlayer.h"
#include "bench/CheckedRun.h"
#include "game/city/GameManager.h"
#include "game/city/UIGamePlayManager.h"
#include "platform/app/Application.h"
#include "platform/app/Random.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "platform/save/SaveStore.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/ui/Screen.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/GameScenes.h"
#include "startup/SdkStandIns.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kPhysicsStep = 0.02;
constexpr int kTraffic = 40;
constexpr int kPolice = 5;
// Real-time speed the game must reach on one core.
constexpr double kGoal = 175;

bool g_failed = false;

void Fail(benchmark::State& state, const std::string& why) {
    std::fprintf(stderr, "GameBench: %s\n", why.c_str());
    g_failed = true;
    state.SkipWithError(why.c_str());
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One launch straight into the city, as `bigcity --scene BigCity` makes it, in a fresh data folder.
class Game {
  public:
    Game() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bigcity-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        engine::Application::SetPersistentDataPath(folder_);
        engine::Screen::SetResolution(1280, 720);
        engine::Log::SetStderrEnabled(false);
        engine_ = std::make_unique<engine::Engine>(clock_);
        auto database = engine::Database::OpenInFolder(folder_);
        prefs_ = std::make_unique<engine::PlayerPrefs>(database);
        saves_ = std::make_unique<engine::SaveStore>(database);
        engine::PlayerPrefs::SetCurrent(prefs_.get());
        engine::SaveStore::SetCurrent(saves_.get());
        prefs_->AttachTo(*engine_);
        saves_->AttachTo(*engine_);
        sdks_ = std::make_unique<SdkStandIns>(*engine_, folder_);
        AutoplayPlayer::PrepareLaunch(*sdks_, 1);
        // Five stars: once the city's start delay has passed, one police car per star chases the player.
        prefs_->SetInt("WantedStar", kPolice);
        GameScenes::Register(*engine_);
        engine_->LoadSceneImmediate(GameScenes::kBigCity);
        driver_ = std::make_shared<AutoplayDriver>(*engine_, random_);
        driver_->Cruise();
        engine::CarSceneManager::SetInputOverride(driver_);
    }
    ~Game() {
        engine::CarSceneManager::SetInputOverride(nullptr);
        driver_.reset();
        sdks_.reset();
        prefs_->Detach();
        saves_->Detach();
        engine_.reset();
        saves_.reset();
        prefs_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void Frame() {
        clock_->Advance(kFrame);
        engine_->Step();
        sdks_->Settle();
    }
    engine::Engine& engine() { return *engine_; }

  private:
    std::filesystem::path folder_;
    std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::PlayerPrefs> prefs_;
    std::unique_ptr<engine::SaveStore> saves_;
    std::unique_ptr<SdkStandIns> sdks_;
    engine::Random random_{1};
    std::shared_ptr<AutoplayDriver> driver_;
};

// What the scene holds now.
struct Census {
    int traffic = 0, police = 0;
    bool hud = false;
    engine::Vector3 player;
    bool havePlayer = false;
};

Census Count() {
    Census c;
    GameManager* city = GameManager::Instance.get();
    if (city) {
        c.police = city->numberPoliceOn;
        if (engine::CityTraffic* traffic = city->trafficComponent.get())
            c.traffic = static_cast<int>(traffic->activeVehicles().size());
    }
    c.hud = UIGamePlayManager::Instance.get() != nullptr;
    if (engine::CarController* car = engine::CarSceneManager::PlayerVehicle()) {
        c.player = car->transform().position();
        c.havePlayer = true;
    }
    return c;
}

bool Check(benchmark::State& state, const Census& before, const Census& after, const char* when) {
    if (!after.hud) return Fail(state, std::string("no HUD ") + when), false;
    if (!after.havePlayer || !before.havePlayer)
        return Fail(state, std::string("no player car ") + when), false;
    if (after.traffic < kTraffic)
        return Fail(state, "only " + std::to_string(after.traffic) + " traffic cars " + when), false;
    if (after.police != kPolice)
        return Fail(state, std::to_string(after.police) + " police cars chase " + when), false;
    if ((after.player - before.player).Magnitude() < 5)
        return Fail(state, std::string("the player's car does not move ") + when), false;
    return true;
}

void BM_GameFrame(benchmark::State& state) {
    Game game;
    // The city's start delay (10 s) passes, the chasers join, the traffic fills round the player.
    for (int i = 0; i < 8 * 60; ++i) game.Frame();
    const Census early = Count();
    for (int i = 0; i < 12 * 60; ++i) game.Frame();
    const Census before = Count();
    if (!Check(state, early, before, "after warm-up")) return;

    long long frames = 0;
    const double simStart = game.engine().time().time;
    const double cpuStart = ThreadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        game.Frame();
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = ThreadCpuSeconds() - cpuStart;
    const double sim = game.engine().time().time - simStart;
    const Census after = Count();
    if (!Check(state, before, after, "while timed")) return;

    const double steps = sim / kPhysicsStep;
    const int vehicles = 1 + after.traffic + after.police;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["traffic"] = after.traffic;
    state.counters["police"] = after.police;
    state.counters["x_real_time_wall"] = sim / wall;
    state.counters["x_real_time_cpu"] = sim / cpu;
    state.counters["cpu_us_per_vehicle_step"] = cpu / steps / vehicles * 1e6;
    std::printf(
        "GameBench: %.1f s simulated in %.2f s wall, %.2f s CPU of the main thread: %.1fx real time on "
        "one core (goal %.0fx: %s); %.2f us of CPU per vehicle per physics step, %d vehicles; "
        "free roam (no challenge: the police do not chase during one)\n",
        sim, wall, cpu, sim / cpu, kGoal, sim / cpu >= kGoal ? "met" : "NOT met",
        cpu / steps / vehicles * 1e6, vehicles);
}

}  // namespace

// One run of a fixed length (50 s of game time): the game is launched once and every figure comes from
// the same drive.
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

int main(int argc, char** argv) {
    if (const char* env = std::getenv("BIGCITY_CONTENT_DIR"); !env || !*env)
        engine::Resources::SetContentFolder(BIGCITY_CONTENT_DIR);
    return RunCheckedBenchmarks(
        argc, argv, g_failed, "GameBench: the game did not run as measured; the figures above are not valid");
}
