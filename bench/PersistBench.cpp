// The two writes the game makes most: the whole player record after a change, and a preference flush; and
// the launch's open of the player database with its full integrity check.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"

namespace {

// A folder under the system's temporary folder, removed afterwards.
struct BenchFolder {
    std::filesystem::path path;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bigcity-bench-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside pattern's own buffer and returns a pointer to it, so
        // path has to take its copy before pattern goes out of scope.
        path = mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal here instead of throwing out of a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Fields hands a visitor each name with a reference to its member, so a member left out of Fields
// never reaches the writer. Vehicle and Player do the same, their vectors included.
struct Part {
    int id = 0;
    bool isUnlocked = true;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("isUnlocked", isUnlocked);
    }
};

struct Vehicle {
    int id = 0;
    int colorID = 0;
    int hp = 100;
    std::vector<Part> skin, color, tires;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("colorID", colorID);
        v("hp", hp);
        v("skin", skin);
        v("color", color);
        v("tires", tires);
    }
};

struct Player {
    int coin = 2000;
    float km = 0;
    std::vector<Vehicle> cars;
    template <class V>
    void Fields(V& v) {
        v("coin", coin);
        v("km", km);
        v("cars", cars);
    }
};

// About 10 KB of JSON, shaped like the player record.
Player TenKilobyteRecord() {
    Player p;
    // 24 cars with 6 + 4 + 3 parts each make 312 parts, which account for most of the text.
    for (int id = 0; id < 24; ++id) {
        Vehicle c;
        c.id = id;
        for (int i = 0; i < 6; ++i) c.skin.push_back({i, true});
        for (int i = 0; i < 4; ++i) c.color.push_back({i, true});
        for (int i = 0; i < 3; ++i) c.tires.push_back({i, true});
        p.cars.push_back(c);
    }
    return p;
}

void BM_SaveRecord10KB(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    // Declared before the store, so it is destroyed after it: the folder is removed once the store
    // is gone.
    BenchFolder folder;
    engine::SaveStore store(engine::Database::OpenInFolder(folder.path));
    Player record = TenKilobyteRecord();
    state.counters["json_bytes"] = static_cast<double>(engine::RecordWriter::Write(record).dump().size());
    for (auto _ : state) {
        // The changed coin makes each record differ from the one saved before it.
        record.coin += 1;
        benchmark::DoNotOptimize(store.Save("user_data", record));
    }
}
BENCHMARK(BM_SaveRecord10KB)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefsFlush100DirtyKeys(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    BenchFolder folder;
    engine::PlayerPrefs prefs(engine::Database::OpenInFolder(folder.path));
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("DailyGoal" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        // Setting the values is kept off the clock, so the time is that of Save alone.
        state.PauseTiming();
        ++round;
        // Of the 100 keys 34 hold ints, 33 floats and 33 strings. The round number gives the ints
        // and floats a new value before each flush.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i % 3 == 0)
                prefs.SetInt(keys[i], round);
            else if (i % 3 == 1)
                prefs.SetFloat(keys[i], static_cast<float>(round) * 0.5f);
            else
                prefs.SetString(keys[i], "2024-01-31 23:59:59");
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(prefs.Save());
    }
}
BENCHMARK(BM_PrefsFlush100DirtyKeys)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A player's database as a long-played game leaves it: a hundred preferences and the 10 KB record.
void FillPlayerDatabase(const std::filesystem::path& folder) {
    auto db = engine::Database::OpenInFolder(folder);
    engine::PlayerPrefs prefs(db);
    for (int i = 0; i < 100; ++i) prefs.SetString("DailyGoal" + std::to_string(i), "2024-01-31 23:59:59");
    prefs.Save();
    engine::SaveStore(db).Save("user_data", TenKilobyteRecord());
}

// The whole open at launch: the file, WAL mode, the integrity check and the tables.
void BM_OpenPlayerDatabase(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    BenchFolder folder;
    FillPlayerDatabase(folder.path);
    for (auto _ : state) {
        auto db = engine::Database::OpenInFolder(folder.path);
        if (!db->isPersistent() || db->movedAside()) state.SkipWithError("the database did not open sound");
        benchmark::DoNotOptimize(db);
    }
}
BENCHMARK(BM_OpenPlayerDatabase)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The check alone on the open database: the full one the launch runs (0), and the quick one (1) that
// misses an index entry no longer matching its row.
void BM_IntegrityCheck(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    BenchFolder folder;
    FillPlayerDatabase(folder.path);
    auto db = engine::Database::OpenInFolder(folder.path);
    const char* check = state.range(0) == 0 ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)";
    for (auto _ : state) benchmark::DoNotOptimize(db->Exec(check));
}
BENCHMARK(BM_IntegrityCheck)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
