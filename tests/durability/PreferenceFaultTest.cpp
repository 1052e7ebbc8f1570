// The preference store under injected I/O faults: every write, sync, truncate and open of a session of
// changes and saves failed in turn, once or for good. The store must say so, play on from memory, leave on
// disk only whole saves, and save everything once the fault clears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/durability/FaultCases.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::Database;
using engine::PlayerPrefs;
using testing_support::FaultVfs;
using testing_support::FileOp;

namespace {

// The keys of the session and their types.
const std::vector<std::string> kInts = {"coins", "level", "old"};
const std::vector<std::string> kFloats = {"volume"};
const std::vector<std::string> kStrings = {"name", "story"};

StoreState Read(const PlayerPrefs& prefs) {
    StoreState state;
    for (const std::string& key : kInts)
        if (prefs.HasKey(key)) state[key] = std::to_string(prefs.GetInt(key, -1));
    for (const std::string& key : kFloats)
        if (prefs.HasKey(key)) state[key] = std::to_string(prefs.GetFloat(key, -1));
    for (const std::string& key : kStrings)
        if (prefs.HasKey(key)) state[key] = prefs.GetString(key, "?");
    return state;
}

// What the next launch finds in folder (through the fault layer, unwatched there, so nothing fails).
StoreState ReadBack(const std::filesystem::path& folder) {
    auto db = Database::OpenInFolder(folder, FaultVfs::kName);
    EXPECT_TRUE(db->isPersistent());
    EXPECT_FALSE(db->movedAside()) << "a sound file was taken for a damaged one";
    return Read(PlayerPrefs(db));
}

// One turn of the player's session: some changes, then a save.
using Turn = std::function<void(PlayerPrefs&)>;
const std::vector<Turn> kSession = {
    [](PlayerPrefs& p) {
        p.SetInt("coins", 110);
        p.SetFloat("volume", 0.5f);
    },
    [](PlayerPrefs& p) {
        p.SetString("name", "Bea");
        p.DeleteKey("old");
        // Larger than a page: the save spans several writes, so a cut one leaves a torn frame behind.
        p.SetString("story", std::string(6000, 's'));
    },
    [](PlayerPrefs& p) {
        p.SetInt("coins", 120);
        p.SetInt("level", 2);
        p.SetString("story", std::string(9000, 't'));
    },
    [](PlayerPrefs& p) {
        p.DeleteAll();
        p.SetInt("coins", 5);
    },
    [](PlayerPrefs& p) {
        p.SetInt("coins", 6);
        p.SetString("name", "Cy");
        p.SetFloat("volume", 1.0f);
    },
};

class PreferenceFaultTest : public ::testing::Test {
  protected:
    PreferenceFaultTest() { vfs_.Clear(); }
    ~PreferenceFaultTest() override { vfs_.Watch({}); }

    // A data folder holding what an earlier launch stored.
    std::filesystem::path Launched(int run) {
        const auto folder = root_.path() / ("run" + std::to_string(run));
        PlayerPrefs prefs(Database::OpenInFolder(folder, FaultVfs::kName));
        prefs.SetInt("coins", 100);
        prefs.SetString("name", "Ann");
        prefs.SetInt("old", 1);
        EXPECT_TRUE(prefs.Save());
        return folder;
    }

    // When the fault is armed: for the session, for the quit alone, or for the session with the game then
    // quitting before the fault clears (a card taken out for good).
    enum class Phase { Session, Quit, SessionAndQuit };

    // Plays the session on folder, then quits, with fault (none: only counting) armed in phase. Answers
    // the calls counted while it was armed.
    std::map<FileOp, int> Play(const std::filesystem::path& folder, const FaultCase* fault,
                               Phase phase = Phase::Session) {
        const bool atQuit = phase == Phase::Quit;
        const StoreState launch = ReadBack(folder);
        vfs_.Watch(folder);
        if (fault && !atQuit) vfs_.Arm(fault->op, fault->nth, fault->fault, fault->sticky);
        engine::LogCapture log;
        auto db = Database::OpenInFolder(folder, FaultVfs::kName);
        auto prefs = std::make_unique<PlayerPrefs>(db);
        StoreState memory = db->isPersistent() ? launch : StoreState{};
        EXPECT_EQ(Read(*prefs), memory);
        CrashOutcomes outcomes(launch);
        bool failed = false;
        for (const Turn& turn : kSession) {
            turn(*prefs);
            const bool ok = prefs->Save();
            memory = Read(*prefs);
            if (db->isPersistent()) outcomes.Saved(memory, ok);
            if (!ok) {
                failed = true;
                EXPECT_FALSE(log.Lines(engine::LogLevel::Error).empty()) << "a failed save was not reported";
                const auto crashed = folder.parent_path() / (folder.filename().string() + "-crash");
                CopyAsCrashed(folder, crashed);
                const StoreState found = ReadBack(crashed);
                EXPECT_TRUE(outcomes.Allows(found))
                    << "after a crash: " << Describe(found) << ", expected " << outcomes.Describe();
            }
        }
        std::map<FileOp, int> counts = Counts();
        const bool fired = vfs_.fired();
        if (phase == Phase::SessionAndQuit) {
            // The last try on the way out fails too; the next launch finds the last whole save.
            outcomes.Saved(memory, false);
            prefs.reset();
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
            prefs.reset();
            db.reset();
            EXPECT_EQ(ReadBack(folder), launch);
            return counts;
        }
        EXPECT_TRUE(failed || !fired) << "a fault was met but every save answered success";
        // The fault is gone: the next save takes everything the player did meanwhile.
        EXPECT_TRUE(prefs->Save());
        EXPECT_FALSE(prefs->HasUnsavedChanges());
        const auto crashed = folder.parent_path() / (folder.filename().string() + "-crash");
        CopyAsCrashed(folder, crashed);
        EXPECT_EQ(ReadBack(crashed), memory);
        // Quitting folds the journal into the file; a fault there must not lose what was committed.
        if (atQuit && fault) vfs_.Arm(fault->op, fault->nth, fault->fault, fault->sticky);
        prefs.reset();
        db.reset();
        if (atQuit) counts = Counts();
        vfs_.Clear();
        EXPECT_EQ(ReadBack(folder), memory);
        return counts;
    }

    std::map<FileOp, int> Counts() const {
        std::map<FileOp, int> counts;
        for (FileOp op : {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Truncate})
            counts[op] = vfs_.Count(op);
        return counts;
    }

    testing_support::TestWorld world_;
    FaultVfs& vfs_ = FaultVfs::Instance();
    TempFolder root_;
};

TEST_F(PreferenceFaultTest, EveryFaultOfASessionLeavesWholeSavesAndLosesNothing) {
    const std::map<FileOp, int> counts = Play(Launched(0), nullptr);
    ASSERT_GT(counts.at(FileOp::Write), static_cast<int>(kSession.size()));
    ASSERT_GE(counts.at(FileOp::Sync), static_cast<int>(kSession.size()));
    ASSERT_GE(counts.at(FileOp::Open), 1);
    int run = 1;
    for (const FaultCase& fault : AllFaultCases(counts)) {
        SCOPED_TRACE(fault.Name());
        Play(Launched(run++), &fault);
        if (HasFailure()) break;  // one case's story is enough to read
    }
}

TEST_F(PreferenceFaultTest, AFaultWhileQuittingLosesNothingCommitted) {
    const std::map<FileOp, int> counts = Play(Launched(0), nullptr, Phase::Quit);
    ASSERT_GE(counts.at(FileOp::Write), 1);
    int run = 1;
    for (const FaultCase& fault : AllFaultCases(counts)) {
        SCOPED_TRACE(fault.Name());
        Play(Launched(run++), &fault, Phase::Quit);
        if (HasFailure()) break;
    }
}

TEST_F(PreferenceFaultTest, QuittingWhileTheCardIsGoneLeavesTheLastWholeSave) {
    const std::map<FileOp, int> counts = Play(Launched(0), nullptr);
    int run = 1;
    for (const FaultCase& fault : AllFaultCases(counts)) {
        if (!fault.sticky) continue;
        SCOPED_TRACE(fault.Name());
        Play(Launched(run++), &fault, Phase::SessionAndQuit);
        if (HasFailure()) break;
    }
}

// The first launch creates the database; a fault anywhere in it, up to quitting, must leave a folder the
// next launch opens as the player's (nothing moved aside as damaged), holding the save if it succeeded.
TEST_F(PreferenceFaultTest, AFaultWhileCreatingTheDatabaseLeavesAFileTheNextLaunchOpens) {
    int run = 0;
    auto firstLaunch = [&](const FaultCase* fault) {
        const auto folder = root_.path() / ("first" + std::to_string(run++));
        std::filesystem::create_directories(folder);
        vfs_.Watch(folder);
        if (fault) vfs_.Arm(fault->op, fault->nth, fault->fault, fault->sticky);
        bool kept = false;
        {
            engine::LogCapture log;
            auto db = Database::OpenInFolder(folder, FaultVfs::kName);
            PlayerPrefs prefs(db);
            prefs.SetInt("coins", 7);
            kept = prefs.Save() && db->isPersistent();
            EXPECT_TRUE(kept || !log.Lines(engine::LogLevel::Error).empty()) << "a failure was not reported";
        }
        const std::map<FileOp, int> counts = Counts();
        vfs_.Clear();
        auto db = Database::OpenInFolder(folder, FaultVfs::kName);
        EXPECT_TRUE(db->isPersistent());
        EXPECT_FALSE(db->movedAside()) << "what a failed first launch left was taken for damaged";
        PlayerPrefs prefs(db);
        // Absent is allowed only when the save did not succeed.
        EXPECT_EQ(prefs.GetInt("coins", kept ? -1 : 7), 7);
        prefs.SetInt("coins", 8);
        EXPECT_TRUE(prefs.Save());
        return counts;
    };
    const std::map<FileOp, int> counts = firstLaunch(nullptr);
    for (const FaultCase& fault : AllFaultCases(counts)) {
        SCOPED_TRACE(fault.Name());
        firstLaunch(&fault);
        if (HasFailure()) break;
    }
}

}  // namespace
