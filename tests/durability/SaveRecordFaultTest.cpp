// The save store under injected I/O faults: every write, sync, truncate and open of a session of record
// saves failed in turn, once or for good. A refused write is reported and kept, the disk holds only whole
// saves, and the next save once the fault clears takes every record the game stored meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/Database.h"
#include "platform/save/SaveStore.h"
#include "tests/durability/FaultCases.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::Database;
using engine::LoadStatus;
using engine::SaveStore;
using testing_support::FaultVfs;
using testing_support::FileOp;

namespace {

struct Progress {
    int coin = 0;
    std::string name;
    std::vector<int> cars;
    template <class V>
    void Fields(V& v) {
        v("coin", coin);
        v("name", name);
        v("cars", cars);
    }
};

std::string Text(const Progress& p) {
    long sum = 0;
    for (int car : p.cars) sum += car;
    return std::to_string(p.coin) + " " + p.name + " cars " + std::to_string(p.cars.size()) + "/" +
           std::to_string(sum);
}

// The records the game holds, key by key (nullopt: the game removed it).
using Records = std::map<std::string, std::optional<Progress>>;

StoreState StateOf(const Records& records) {
    StoreState state;
    for (const auto& [key, record] : records)
        if (record) state[key] = Text(*record);
    return state;
}

const std::vector<std::string> kKeys = {"user_data", "garage"};

StoreState Read(SaveStore& store) {
    StoreState state;
    for (const std::string& key : kKeys) {
        const auto loaded = store.Load<Progress>(key);
        if (loaded.status == LoadStatus::Loaded)
            state[key] = Text(loaded.value);
        else if (loaded.status == LoadStatus::Unreadable)
            state[key] = "unreadable: " + loaded.problem;
    }
    return state;
}

// What the next launch finds in folder (through the fault layer, unwatched there, so nothing fails).
StoreState ReadBack(const std::filesystem::path& folder) {
    auto db = Database::OpenInFolder(folder, FaultVfs::kName);
    EXPECT_TRUE(db->isPersistent());
    EXPECT_FALSE(db->movedAside()) << "a sound file was taken for a damaged one";
    SaveStore store(db);
    return Read(store);
}

Progress Make(int coin, const std::string& name, int cars) {
    Progress p{coin, name, {}};
    for (int i = 0; i < cars; ++i) p.cars.push_back(coin + i);
    return p;
}

// One save of the game: a record stored, or removed (nullopt).
struct Change {
    std::string key;
    std::optional<Progress> record;
};
const std::vector<Change> kSession = {
    // Records larger than a page: a save spans several writes, so a cut one leaves a torn frame behind.
    {"user_data", Make(110, "Bea", 1500)}, {"garage", Make(1, "red", 2)},
    {"user_data", Make(120, "Bea", 2500)}, {"garage", std::nullopt},
    {"user_data", Make(130, "Cy", 10)},    {"garage", Make(2, "blue", 3)},
};

class SaveRecordFaultTest : public ::testing::Test {
  protected:
    SaveRecordFaultTest() { vfs_.Clear(); }
    ~SaveRecordFaultTest() override { vfs_.Watch({}); }

    std::filesystem::path Launched(int run) {
        const auto folder = root_.path() / ("run" + std::to_string(run));
        SaveStore store(Database::OpenInFolder(folder, FaultVfs::kName));
        for (const auto& [key, record] : launch_) EXPECT_TRUE(store.Save(key, *record));
        return folder;
    }

    // Plays the session on folder with fault armed (none: only counting); with cardGone the game quits
    // before the fault clears. Answers the calls it counted.
    std::map<FileOp, int> Play(const std::filesystem::path& folder, const FaultCase* fault,
                               bool cardGone = false) {
        vfs_.Watch(folder);
        if (fault) vfs_.Arm(fault->op, fault->nth, fault->fault, fault->sticky);
        engine::LogCapture log;
        auto db = Database::OpenInFolder(folder, FaultVfs::kName);
        auto store = std::make_unique<SaveStore>(db);
        // A run that could not open the file plays on a database of its own in memory.
        Records memory = db->isPersistent() ? launch_ : Records{};
        CrashOutcomes outcomes(StateOf(launch_));
        bool failed = false;
        const auto crashed = folder.parent_path() / (folder.filename().string() + "-crash");
        for (const Change& change : kSession) {
            memory[change.key] = change.record;
            const bool ok =
                change.record ? store->Save(change.key, *change.record) : store->Delete(change.key);
            if (db->isPersistent()) outcomes.Saved(StateOf(memory), ok);
            // Until the card is gone, the store answers what the game stored, written or kept.
            if (!fault || !fault->sticky) {
                EXPECT_EQ(Read(*store), StateOf(memory));
            }
            if (ok) continue;
            failed = true;
            EXPECT_FALSE(log.Lines(engine::LogLevel::Error).empty()) << "a failed save was not reported";
            EXPECT_TRUE(store->HasUnsavedChanges());
            CopyAsCrashed(folder, crashed);
            const StoreState found = ReadBack(crashed);
            EXPECT_TRUE(outcomes.Allows(found))
                << "after a crash: " << Describe(found) << ", expected " << outcomes.Describe();
        }
        std::map<FileOp, int> counts;
        for (FileOp op : {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Truncate})
            counts[op] = vfs_.Count(op);
        const bool fired = vfs_.fired();
        if (cardGone) {
            // The last try on the way out fails too; the next launch finds the last whole save.
            outcomes.Saved(StateOf(memory), false);
            store.reset();
            db.reset();
            vfs_.Clear();
            const StoreState found = ReadBack(folder);
            EXPECT_TRUE(outcomes.Allows(found))
                << "after quitting: " << Describe(found) << ", expected " << outcomes.Describe();
            return counts;
        }
        vfs_.Clear();

        if (!db->isPersistent()) {
            // The file could not be opened: this run plays from memory, and the file is left as it was.
            EXPECT_TRUE(log.ContainsFragment("Database could not be opened"));
            store.reset();
            db.reset();
            EXPECT_EQ(ReadBack(folder), StateOf(launch_));
            return counts;
        }
        EXPECT_TRUE(failed || !fired) << "a fault was met but every save answered success";
        // The fault is gone: the game's next save, of one record, takes every record kept meanwhile.
        memory["garage"] = Make(3, "green", 1);
        EXPECT_TRUE(store->Save("garage", *memory["garage"]));
        EXPECT_FALSE(store->HasUnsavedChanges());
        CopyAsCrashed(folder, crashed);
        EXPECT_EQ(ReadBack(crashed), StateOf(memory));
        store.reset();
        db.reset();
        EXPECT_EQ(ReadBack(folder), StateOf(memory));
        return counts;
    }

    testing_support::TestWorld world_;
    FaultVfs& vfs_ = FaultVfs::Instance();
    TempFolder root_;
    const Records launch_ = {{"user_data", Make(100, "Ann", 5)}, {"garage", Make(0, "grey", 1)}};
};

TEST_F(SaveRecordFaultTest, EveryFaultOfASessionLeavesWholeSavesAndLosesNothing) {
    const std::map<FileOp, int> counts = Play(Launched(0), nullptr);
    ASSERT_GT(counts.at(FileOp::Write), static_cast<int>(kSession.size()));
    ASSERT_GE(counts.at(FileOp::Sync), static_cast<int>(kSession.size()));
    int run = 1;
    for (const FaultCase& fault : AllFaultCases(counts)) {
        SCOPED_TRACE(fault.Name());
        Play(Launched(run++), &fault);
        if (HasFailure()) break;  // one case's story is enough to read
    }
}

TEST_F(SaveRecordFaultTest, QuittingWhileTheCardIsGoneLeavesTheLastWholeSave) {
    const std::map<FileOp, int> counts = Play(Launched(0), nullptr);
    int run = 1;
    for (const FaultCase& fault : AllFaultCases(counts)) {
        if (!fault.sticky) continue;
        SCOPED_TRACE(fault.Name());
        Play(Launched(run++), &fault, /*cardGone=*/true);
        if (HasFailure()) break;
    }
}

}  // namespace
