// The binary save files under injected faults: every creation, write, sync, close and rename of a session
// of saves failed in turn, with an I/O error or a full disk, once or for good. A failed save is reported,
// the file on disk stays the last whole save, nothing is taken for damaged, and the next save once the
// fault clears stores what the game holds.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/base/FileData.h"
#include "platform/app/Application.h"
#include "platform/engine/Log.h"
#include "tests/support/FaultFileWriter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using testing_support::FaultFileWriter;
using testing_support::SaveFileOp;

namespace {

struct Garage {
    static constexpr std::string_view kSaveTypeName = "Garage";
    int coin = 0;
    std::string owner;
    std::vector<int> cars;
    bool operator==(const Garage&) const = default;
    template <class V>
    void Fields(V& v) {
        v("coin", coin);
        v("owner", owner);
        v("cars", cars);
    }
};

Garage Make(int coin, const std::string& owner, int cars) {
    Garage g{coin, owner, {}};
    for (int i = 0; i < cars; ++i) g.cars.push_back(coin * 10 + i);
    return g;
}

// The files of the session and the saves of the game, in order.
struct Change {
    std::string file;
    Garage record;
};
const std::vector<Change> kSession = {
    {"game", Make(110, "Bea", 3000)}, {"garage", Make(1, "red", 2)},  {"game", Make(120, "Bea", 10)},
    {"game", Make(130, "Cy", 5000)},  {"garage", Make(2, "blue", 1)},
};
const std::map<std::string, Garage> kLaunch = {{"game", Make(100, "Ann", 4)}, {"garage", Make(0, "grey", 1)}};

// Every file in folder whose name is not one of the save files themselves.
std::vector<std::string> Strays(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "game.gd" && name != "garage.gd") found.push_back(name);
    }
    return found;
}

std::string Name(SaveFileOp op, int nth, int error, bool sticky) {
    static const std::map<SaveFileOp, std::string> kOps = {{SaveFileOp::Create, "create"},
                                                           {SaveFileOp::Write, "write"},
                                                           {SaveFileOp::Sync, "sync"},
                                                           {SaveFileOp::Close, "close"},
                                                           {SaveFileOp::Rename, "rename"}};
    return kOps.at(op) + " " + std::to_string(nth) + (error == ENOSPC ? " full" : " io-error") +
           (sticky ? " sticky" : "");
}

class SaveFileFaultTest : public ::testing::Test {
  protected:
    ~SaveFileFaultTest() override { engine::Application::Reset(); }

    // A data folder holding what an earlier launch stored, put in use.
    std::filesystem::path Launched(int run) {
        const auto folder = root_.path() / ("run" + std::to_string(run));
        engine::Application::SetPersistentDataPath(folder);
        for (const auto& [file, record] : kLaunch) FileData::Save(file, record);
        return folder;
    }

    // Plays the session with the fault armed (none: only counting); answers the calls it counted.
    std::map<SaveFileOp, int> Play(const std::filesystem::path& folder, const SaveFileOp* op, int nth,
                                   int error, bool sticky) {
        std::map<std::string, Garage> memory = kLaunch;
        // What each file may hold: the last save that succeeded, or one a later failed save was writing.
        std::map<std::string, std::vector<Garage>> allowed;
        for (const auto& [file, record] : kLaunch) allowed[file] = {record};
        if (op) writer_.Arm(*op, nth, error, sticky);
        engine::LogCapture log;
        bool failed = false;
        for (const Change& change : kSession) {
            memory[change.file] = change.record;
            int reported = 0;
            FileData::Save(change.file, change.record, [&](const std::exception&) { ++reported; });
            const bool ok = reported == 0;
            if (ok) allowed[change.file].clear();
            allowed[change.file].push_back(change.record);
            if (ok) continue;
            failed = true;
            EXPECT_EQ(reported, 1);
            EXPECT_FALSE(log.Lines(engine::LogLevel::Exception).empty()) << "a failed save was not logged";
            // The next launch finds whole saves and nothing taken for damaged.
            for (const auto& [file, records] : allowed) {
                const Garage found = FileData::Load<Garage>(file);
                EXPECT_NE(std::find(records.begin(), records.end(), found), records.end())
                    << file << " holds a record that no save wrote: coin " << found.coin;
            }
            EXPECT_EQ(Strays(folder), std::vector<std::string>{}) << "a failed save left a file behind";
        }
        std::map<SaveFileOp, int> counts;
        for (SaveFileOp each :
             {SaveFileOp::Create, SaveFileOp::Write, SaveFileOp::Sync, SaveFileOp::Close, SaveFileOp::Rename})
            counts[each] = writer_.Count(each);
        EXPECT_TRUE(failed || !writer_.fired()) << "a fault was met but every save answered success";
        writer_.Clear();

        // The fault is gone: the game's next saves store what it holds.
        for (const auto& [file, record] : memory) {
            int reported = 0;
            FileData::Save(file, record, [&](const std::exception&) { ++reported; });
            EXPECT_EQ(reported, 0);
            EXPECT_EQ(FileData::Load<Garage>(file), record) << file;
        }
        EXPECT_EQ(Strays(folder), std::vector<std::string>{});
        return counts;
    }

    testing_support::TestWorld world_;
    FaultFileWriter writer_;
    TempFolder root_;
};

TEST_F(SaveFileFaultTest, EveryFaultOfASessionLeavesWholeFilesAndLosesNothing) {
    const std::map<SaveFileOp, int> counts = Play(Launched(0), nullptr, 0, 0, false);
    ASSERT_GE(counts.at(SaveFileOp::Rename), static_cast<int>(kSession.size()));
    int run = 1;
    for (const auto& [op, count] : counts) {
        for (int nth = 1; nth <= count; ++nth) {
            for (const int error : {EIO, ENOSPC}) {
                for (const bool sticky : {false, true}) {
                    SCOPED_TRACE(Name(op, nth, error, sticky));
                    Play(Launched(run++), &op, nth, error, sticky);
                    if (HasFailure()) return;  // one case's story is enough to read
                }
            }
        }
    }
}

}  // namespace
