// A damaged player database met with a fault while its readable rows are carried into a fresh one: the run
// goes on, and the rows are never left behind for good; the next launch carries them over.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"
#include "tests/durability/FaultCases.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::Database;
using engine::PlayerPrefs;
using testing_support::FaultVfs;
using testing_support::FileOp;

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 200;

std::string Value(int i) {
    return std::string(200, static_cast<char>('a' + i % 26));
}

// A player database whose index of preference keys is overwritten: every row of the tables still reads.
void MakeDamaged(const fs::path& folder) {
    {
        auto db = Database::OpenInFolder(folder, FaultVfs::kName);
        PlayerPrefs prefs(db);
        for (int i = 0; i < kKeys; ++i) prefs.SetString("key" + std::to_string(i), Value(i));
        ASSERT_TRUE(prefs.Save());
        ASSERT_TRUE(engine::SaveStore(db).SaveText("user_data", "{\"coin\":2500}"));
    }
    const fs::path file = folder / Database::kFileName;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    int page = 0;
    sqlite3_exec(
        raw, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::stoi(values[0]);
            return 0;
        },
        &page, nullptr);
    sqlite3_close(raw);
    ASSERT_GT(page, 1);
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(page - 1) * 4096);
    const std::string scribble(4096, '\xA5');
    out.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
}

// True when the database in folder holds every row the damaged one could still give.
void ExpectEverythingCarried(const fs::path& folder) {
    auto db = Database::OpenInFolder(folder, FaultVfs::kName);
    ASSERT_TRUE(db->isPersistent());
    PlayerPrefs prefs(db);
    int missing = 0;
    for (int i = 0; i < kKeys; ++i) missing += prefs.GetString("key" + std::to_string(i)) == Value(i) ? 0 : 1;
    EXPECT_EQ(missing, 0) << "preferences left behind in the damaged file";
    EXPECT_EQ(engine::SaveStore(db).LoadText("user_data"), "{\"coin\":2500}");
}

class SalvageFaultTest : public ::testing::Test {
  protected:
    SalvageFaultTest() { vfs_.Clear(); }
    ~SalvageFaultTest() override { vfs_.Watch({}); }

    testing_support::TestWorld world_;
    FaultVfs& vfs_ = FaultVfs::Instance();
    TempFolder root_;
};

TEST_F(SalvageFaultTest, AFaultWhileCarryingRowsOverLeavesThemForTheNextLaunch) {
    const fs::path damaged = root_.path() / "damaged";
    MakeDamaged(damaged);
    ASSERT_FALSE(HasFailure());
    int run = 0;
    // One launch on a copy of the damaged folder with fault armed (none: only counting), then the next.
    auto launch = [&](const FaultCase* fault) {
        const fs::path folder = root_.path() / ("run" + std::to_string(run++));
        fs::copy(damaged, folder);
        vfs_.Watch(folder);
        if (fault) vfs_.Arm(fault->op, fault->nth, fault->fault, fault->sticky);
        {
            engine::LogCapture log;
            auto db = Database::OpenInFolder(folder, FaultVfs::kName);
            PlayerPrefs prefs(db);
            // The run goes on, whatever it could keep.
            prefs.SetInt("played", 1);
            EXPECT_FALSE(log.Lines(engine::LogLevel::Error).empty());  // at least the damage is reported
        }
        std::map<FileOp, int> counts;
        for (FileOp op : {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Truncate})
            counts[op] = vfs_.Count(op);
        vfs_.Clear();
        ExpectEverythingCarried(folder);
        return counts;
    };
    const std::map<FileOp, int> counts = launch(nullptr);
    ASSERT_GE(counts.at(FileOp::Write), 2);
    for (const FaultCase& fault : AllFaultCases(counts)) {
        SCOPED_TRACE(fault.Name());
        launch(&fault);
        if (HasFailure()) break;
    }
}

}  // namespace
