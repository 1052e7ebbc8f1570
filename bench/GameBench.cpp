// The whole game stepped headless: the city scene as `bigcity` loads it (the city with its traffic of 40
// cars, the HUD, the city controller and every game component, on the SDK stand-ins), the player's car
// driven by the autoplay's road-graph driver through its input source. Two cases: free roam with five
// police cars chasing at five wanted stars, and the bank chase, taken up at its street marker as a player
// takes it (the offer accepts itself, the city reloads with the challenge) and played on its last level,
// whose four police cars chase the car while its clock runs. Each reports simulated seconds per wall second
// and per CPU second of the main thread (one core), and the main thread's CPU per vehicle per physics step.
// Before and after timing it checks that the scene holds what it says (the HUD, 40 traffic cars, the
// chasers, the challenge still running) and that the cars drove while timed (the player's car, the
// traffic's on average, each chaser); a check that fails ends the program with an error, so a scene
// missing its cars, or whose cars stand, cannot pass as a fast one.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "autoplay/AutoplayDriver.h"
#include "autoplay/AutoplayPlayer.h"
#include "bench/CheckedRun.h"
#include "game/city/CarHP.h"
#include "game/city/GameManager.h"
#include "game/city/LevelManager.h"
#include "game/city/MissionBankManager.h"
#include "game/city/MissionCall.h"
#include "game/city/MissionPoint.h"
#include "game/city/PoliceCarAI.h"
#include "game/city/UICrash.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIWinNew.h"
#include "game/ui/UIInstance.h"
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
#include "platform/traffic/TrafficCar.h"
#include "platform/ui/Screen.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/GameScenes.h"
#include "startup/SdkStandIns.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kPhysicsStep = 0.02;
constexpr int kTraffic = 40;
constexpr int kPolice = 5;
// The bank chase is played on its last saved level (the tenth), which places the most police cars and
// gives the longest clock to outlast.
constexpr int kBankLevel = 9;
constexpr int kBankPolice = 4;
// The metres the bank chase's car first dashes straight on, away from the police waiting behind it.
constexpr float kBankDashMetres = 150;
// Real-time speed the game must reach on one core.
constexpr double kGoal = 175;
// The least the player's car must drive while timed (metres): a car held up or wrecked all along measures
// a city with no player in it.
constexpr double kDrivenMetres = 300;
// The least the traffic's cars must drive while timed, on average (metres), and the least each chasing
// police car must drive: a jammed city or parked chasers are not the city measured. The other cars are
// looked at every this many frames.
constexpr double kTrafficMetres = 100;
constexpr double kChaserMetres = 50;
constexpr long long kLookFrames = 30;
// A car whose up axis leans further than this from the vertical (its cosine) lies on its side or roof;
// lying there this many frames it is set back on its wheels.
constexpr float kUprightCos = 0.3f;
constexpr int kOverturnedFrames = 60;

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

// One launch straight into the city, as `bigcity --scene BigCity` makes it, in a fresh data folder, with
// this many wanted stars stored.
class Game {
  public:
    explicit Game(int stars) {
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
        // Once the city's start delay has passed, one police car per star chases the player.
        prefs_->SetInt("WantedStar", stars);
        GameScenes::Register(*engine_);
        engine_->LoadSceneImmediate(GameScenes::kBigCity);
        driver_ = std::make_shared<AutoplayDriver>(*engine_, random_);
        driver_->chaseTactics = false;  // the chases are timed on the plain getaway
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
    AutoplayDriver& driver() { return *driver_; }
    // Hands the car to the driver again: each load of the city has its own car scene manager.
    void Steer() { engine::CarSceneManager::SetInputOverride(driver_); }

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
    int traffic = 0;
    int police = 0;  // free roam: the star chasers; the bank chase: its police cars chasing the player
    bool hud = false;
    engine::Vector3 player;
    bool havePlayer = false;
    // The bank chase's: its manager running with its clock, no result shown, and where its police are.
    bool bankRunning = false;
    int clock = 0;
    std::vector<engine::Vector3> chasers;
};

bool ResultShown() {
    UIInstance* ui = UIInstance::Instance.get();
    auto shown = [](const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); };
    return ui && (shown(ui->uiWin.get()) || shown(ui->uiFail.get()));
}

MissionBankManager* RunningBank() {
    UIInstance* ui = UIInstance::Instance.get();
    if (!ui || ui->currentMission != MissionType::RopeBank) return nullptr;
    auto* bank = dynamic_cast<MissionBankManager*>(MissionManager::Running());
    return bank && bank->isActiveAndEnabled() && bank->levelManager ? bank : nullptr;
}

Census Count(bool bankChase) {
    Census c;
    GameManager* city = GameManager::Instance.get();
    if (city) {
        c.police = city->numberPoliceOn;
        if (engine::CityTraffic* traffic = city->trafficComponent.get())
            c.traffic = static_cast<int>(traffic->activeVehicles().size());
    }
    c.hud = UIGamePlayManager::Instance.get() != nullptr;
    engine::CarController* player = engine::CarSceneManager::PlayerVehicle();
    if (player) {
        c.player = player->transform().position();
        c.havePlayer = true;
    }
    if (!bankChase) return c;
    c.police = 0;
    MissionBankManager* bank = RunningBank();
    if (!bank) return c;
    c.bankRunning = !ResultShown();
    c.clock = bank->count();
    // A chaser has its engine on and its driver enabled, chasing the player's car.
    for (const auto& car : bank->carAiList) {
        if (!car || !car->engineRunning()) continue;
        auto* ai = car->gameObject().GetComponent<engine::AICarController>();
        if (!ai || !ai->enabled() || ai->mode != engine::AICarController::Mode::ChaseTarget || !player ||
            ai->target.get() != &player->gameObject())
            continue;
        ++c.police;
        c.chasers.push_back(car->transform().position());
    }
    return c;
}

bool Check(benchmark::State& state, const Census& before, const Census& after, bool bankChase,
           const char* when) {
    if (!after.hud) return Fail(state, std::string("no HUD ") + when), false;
    if (!after.havePlayer || !before.havePlayer)
        return Fail(state, std::string("no player car ") + when), false;
    if (!bankChase && after.traffic < kTraffic)
        return Fail(state, "only " + std::to_string(after.traffic) + " traffic cars " + when), false;
    // The bank chase's 3-2-1-GO leaves the traffic off, so its streets hold only the police and the car.
    if (bankChase && after.traffic != 0)
        return Fail(state, std::to_string(after.traffic) + " traffic cars in the bank chase " + when), false;
    if (bankChase && !after.bankRunning)
        return Fail(state, std::string("the bank chase is not running ") + when), false;
    if (bankChase && after.clock <= 0)
        return Fail(state, std::string("the bank chase's clock does not run ") + when), false;
    const int police = bankChase ? kBankPolice : kPolice;
    if (after.police != police)
        return Fail(state, std::to_string(after.police) + " police cars chase " + when), false;
    if ((after.player - before.player).Magnitude() < 5)
        return Fail(state, std::string("the player's car does not move ") + when), false;
    if (bankChase && before.chasers.size() == after.chasers.size())
        for (std::size_t i = 0; i < after.chasers.size(); ++i)
            if ((after.chasers[i] - before.chasers[i]).Magnitude() < 5)
                return Fail(state, "police car " + std::to_string(i + 1) + " does not move " + when), false;
    return true;
}

// Five police cars wreck a car in free roam within the minute: it is repaired as the crash popup repairs
// it (its rewarded ad), so the minute is driven, not stood through. Their rams may also leave it on its
// side or roof, where it stands unbroken: after a second there it is set back on its wheels the same way
// (the repair puts the car back upright where it stood). Answers 1 for a repair.
int RepairBrokenCar(int& framesOverturned) {
    engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
    CarHP* health = car ? car->gameObject().GetComponent<CarHP>() : nullptr;
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    if (!health || !hud || !hud->uICrash) return 0;
    framesOverturned = car->transform().up().y < kUprightCos ? framesOverturned + 1 : 0;
    if (!health->isBroken() && framesOverturned < kOverturnedFrames) return 0;
    framesOverturned = 0;
    hud->uICrash->FixCar();
    hud->uICrash->Close();
    return 1;
}

// In free roam the car drives away from the police on its tail, as the autoplay's getaway does.
void FleePolice(Game& game) {
    std::vector<engine::Vector3> police;
    if (GameManager* city = GameManager::Instance.get())
        for (const auto& chaser : city->policeCars)
            if (chaser) police.push_back(chaser->transform().position());
    game.driver().Getaway(std::move(police));
}

// The autoplay's way to outlast the bank chase: straight on down the bank's street, away from the police
// behind the start, then on along the roads at speed, away from the police.
void Flee(Game& game, MissionBankManager& bank) {
    engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
    const engine::GameObject* start = bank.levelManager ? bank.levelManager->startPos.get() : nullptr;
    if (start && car) {
        const engine::Transform& at = start->transform();
        const engine::Vector3 ahead = at.position() + at.forward() * kBankDashMetres;
        if (engine::Vector3::Dot(ahead - car->transform().position(), at.forward()) > 20) {
            game.driver().Toward(ahead, {ahead}, true);
            return;
        }
    }
    // Away from the police cars, where they are now.
    std::vector<engine::Vector3> police;
    for (const auto& chaser : bank.carAiList)
        if (chaser) police.push_back(chaser->transform().position());
    game.driver().Getaway(std::move(police));
}

// The ways the city's other cars drove while timed, looked at every few frames (a pooled traffic car
// placed again elsewhere counts from its new place on).
class Ways {
  public:
    void Look(const void* car, const engine::Vector3& at) {
        auto [it, added] = last_.try_emplace(car, at);
        if (!added) {
            const engine::Vector3 step = at - it->second;
            // A jump of more than a street's length between two looks is a car placed again, not driven.
            if (step.Magnitude() < kPlacedAgainMetres) metres_[car] += step.Magnitude();
            it->second = at;
        }
    }
    double Total() const {
        double sum = 0;
        for (const auto& [car, m] : metres_) sum += m;
        return sum;
    }
    // The least any of these cars drove (0 for one never seen to move).
    double Least(const std::vector<const void*>& cars) const {
        double least = cars.empty() ? 0 : std::numeric_limits<double>::max();
        for (const void* car : cars) {
            auto it = metres_.find(car);
            least = std::min(least, it == metres_.end() ? 0.0 : it->second);
        }
        return least;
    }

  private:
    static constexpr float kPlacedAgainMetres = 30;
    std::map<const void*, engine::Vector3> last_;
    std::map<const void*, double> metres_;
};

// The chasers of the case: the city's police cars in free roam, the bank's in the bank chase.
std::vector<engine::Transform*> Chasers(bool bankChase) {
    std::vector<engine::Transform*> out;
    if (bankChase) {
        if (MissionBankManager* bank = RunningBank())
            for (const auto& car : bank->carAiList)
                if (car) out.push_back(&car->transform());
    } else if (GameManager* city = GameManager::Instance.get()) {
        for (const auto& chaser : city->policeCars)
            if (chaser) out.push_back(&chaser->transform());
    }
    return out;
}

// Times the frames the state asks for and reports the figures, with the case's checks after. In the bank
// chase the car flees as it did before timing, every frame.
void Measure(benchmark::State& state, Game& game, const Census& before, bool bankChase, const char* what) {
    long long frames = 0;
    int repairs = 0;
    int framesOverturned = 0;
    // The way the player's car drove while timed (a respawned car starts where the broken one stood).
    double driven = 0;
    engine::Vector3 previous;
    bool havePrevious = false;
    Ways trafficWays, chaserWays;
    const double simStart = game.engine().time().time;
    const double cpuStart = ThreadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (bankChase)
            if (MissionBankManager* bank = RunningBank()) Flee(game, *bank);
        game.Frame();
        ++frames;
        if (!bankChase) {
            repairs += RepairBrokenCar(framesOverturned);
            FleePolice(game);
        }
        if (engine::CarController* car = engine::CarSceneManager::PlayerVehicle()) {
            const engine::Vector3 at = car->transform().position();
            if (havePrevious) driven += (at - previous).Magnitude();
            previous = at;
            havePrevious = true;
        }
        if (frames % kLookFrames == 0) {
            GameManager* city = GameManager::Instance.get();
            if (engine::CityTraffic* traffic = city ? city->trafficComponent.get() : nullptr)
                for (engine::TrafficCar* car : traffic->activeVehicles())
                    trafficWays.Look(car, car->transform().position());
            for (engine::Transform* chaser : Chasers(bankChase)) chaserWays.Look(chaser, chaser->position());
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = ThreadCpuSeconds() - cpuStart;
    const double sim = game.engine().time().time - simStart;
    const Census after = Count(bankChase);
    if (!Check(state, before, after, bankChase, "while timed")) return;
    if (driven < kDrivenMetres)
        return Fail(state, "the player's car drove only " + std::to_string(static_cast<int>(driven)) +
                               " m while timed");
    const double trafficMetres = bankChase ? 0 : trafficWays.Total() / kTraffic;
    if (!bankChase && trafficMetres < kTrafficMetres)
        return Fail(state, "the traffic's cars drove only " +
                               std::to_string(static_cast<int>(trafficMetres)) + " m each while timed");
    std::vector<const void*> chasers;
    for (engine::Transform* chaser : Chasers(bankChase)) chasers.push_back(chaser);
    const double chaserMetres = chaserWays.Least(chasers);
    if (chaserMetres < kChaserMetres)
        return Fail(state, "a police car chasing drove only " +
                               std::to_string(static_cast<int>(chaserMetres)) + " m while timed");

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
        "one core (goal %.0fx: %s); %.2f us of CPU per vehicle per physics step, %d vehicles; %s\n",
        sim, wall, cpu, sim / cpu, kGoal, sim / cpu >= kGoal ? "met" : "NOT met",
        cpu / steps / vehicles * 1e6, vehicles, what);
    char trafficText[64] = "";
    if (!bankChase)
        std::snprintf(trafficText, sizeof trafficText, " (%.0f m driven each on average)", trafficMetres);
    std::printf(
        "GameBench: checked while timed: the HUD up, the player's car drove %.0f m (%d repairs) and ended "
        "%.0f m from its start, %d traffic cars%s, %d police cars chasing it (the least of them drove %.0f "
        "m)%s\n",
        driven, repairs, (after.player - before.player).Magnitude(), after.traffic, trafficText, after.police,
        chaserMetres, bankChase ? "; the bank chase running on its clock" : "");
}

void BM_GameFrame(benchmark::State& state) {
    Game game(kPolice);
    // The city's start delay (10 s) passes, the chasers join, the traffic fills round the player.
    for (int i = 0; i < 8 * 60; ++i) game.Frame();
    const Census early = Count(false);
    for (int i = 0; i < 12 * 60; ++i) game.Frame();
    const Census before = Count(false);
    if (!Check(state, early, before, false, "after warm-up")) return;
    Measure(state, game, before, false,
            "free roam (the busiest the city gets: a challenge runs without traffic)");
}

// The bank chase taken up as a player does: the car driven to the bank's street marker and held there
// until the offer shows; another challenge's offer is given up. The offer then accepts itself after its
// countdown, and the city reloads with the challenge.
bool TakeUpBankChase(benchmark::State& state, Game& game) {
    for (int frame = 0; frame < 180 * 60; ++frame) {
        if (RunningBank()) {
            game.Steer();
            return true;
        }
        UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
        MissionCall* call = hud ? hud->missionCall.get() : nullptr;
        UIInstance* ui = UIInstance::Instance.get();
        const bool offered = call && call->main && call->main->gameObject().activeInHierarchy();
        if (ui && ui->currentMission == MissionType::RopeBank) {
            game.driver().Hold();  // accepted: the city is reloading
        } else if (offered && call->missionType == MissionType::RopeBank) {
            game.driver().Hold();
        } else {
            if (offered) call->ClickGiveUp();
            MissionPoint* marker = nullptr;
            for (MissionPoint* point : game.engine().FindObjectsOfType<MissionPoint>())
                if (point->missionType == MissionType::RopeBank) marker = point;
            if (marker)
                game.driver().Toward(marker->transform().position());
            else
                game.driver().Cruise();
        }
        game.Frame();
    }
    Fail(state, "the bank chase was not taken up at its marker");
    return false;
}

// Steps the bank chase's frames, the car fleeing; false when the challenge ended or left on the way.
bool PlayBankChase(Game& game, int frames) {
    for (int i = 0; i < frames; ++i) {
        MissionBankManager* bank = RunningBank();
        if (!bank) return false;
        Flee(game, *bank);
        game.Frame();
    }
    return true;
}

void BM_BankChaseFrame(benchmark::State& state) {
    // No stars: free roam's own police would only be in the way to the marker.
    Game game(0);
    // The first police intro has been seen, so the challenge goes straight to its 3-2-1-GO.
    PlayerPreb::SetFirstWanted(1);
    for (int i = 0; i < 2 * 60; ++i) game.Frame();
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return Fail(state, "no player data in the city");
    data->SetMissionLevel(MissionType::RopeBank, kBankLevel);
    if (!TakeUpBankChase(state, game)) return;
    // The 3-2-1-GO hands the car over and starts the clock and the police; the chase settles in.
    if (!PlayBankChase(game, 6 * 60)) return Fail(state, "the bank chase ended before it was timed");
    const Census early = Count(true);
    if (!PlayBankChase(game, 4 * 60)) return Fail(state, "the bank chase ended before it was timed");
    const Census before = Count(true);
    if (!Check(state, early, before, true, "after warm-up")) return;
    Measure(state, game, before, true,
            "the bank chase (its last level: its 4 police cars chasing the car while its clock runs; the "
            "game keeps the traffic off during it)");
}

}  // namespace

// One run of a fixed length each (50 s of game time free roaming, 40 s of the bank chase, within its 75 s
// clock): the game is launched once per case and every figure comes from the same drive.
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);
BENCHMARK(BM_BankChaseFrame)->Unit(benchmark::kMillisecond)->Iterations(2400);

int main(int argc, char** argv) {
    if (const char* env = std::getenv("BIGCITY_CONTENT_DIR"); !env || !*env)
        engine::Resources::SetContentFolder(BIGCITY_CONTENT_DIR);
    return RunCheckedBenchmarks(
        argc, argv, g_failed, "GameBench: the game did not run as measured; the figures above are not valid");
}
