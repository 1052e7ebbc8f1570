// The last writes of a run when the disk is full or another program holds the database lock to the end:
// the quit waits no longer than its bound, however many writes wait, and what could not be stored is named
// so that the program can say so and exit non-zero. Before, a full disk ended a session with its progress
// lost and an exit status of 0, and a held lock made the quit wait 2 s per write.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/FinalSave.h"
#include "platform/save/SaveStore.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::Database;
using engine::FinalSave;
using engine::PlayerPrefs;
using engine::SaveStore;
using testing_support::Fault;
using testing_support::FaultVfs;
using testing_support::FileOp;

namespace {

class FinalSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FaultVfs::Instance().Watch(folder.path());
        database = Database::OpenInFolder(folder.path(), FaultVfs::kName);
        prefs = std::make_unique<PlayerPrefs>(database);
        saves = std::make_unique<SaveStore>(database);
        prefs->AttachTo(world.engine());
        saves->AttachTo(world.engine());
        prefs->SetInt("coin", 2000);
        ASSERT_TRUE(prefs->Save());
        ASSERT_TRUE(saves->SaveText("user_data", R"({"coin":2000})"));
    }
    void TearDown() override { FaultVfs::Instance().Clear(); }

    // The session's last moves: progress made, then the quit, with its writes, as the program makes them.
    std::string PlayAndQuit() {
        prefs->SetInt("coin", 24930);
        prefs->SetInt("gem", 40);
        saves->SaveText("user_data", R"({"coin":24930})");
        world.engine().Quit();  // both stores write now
        prefs->Detach();
        saves->Detach();
        saves->SaveText("user_data", R"({"coin":24931})");  // an object's last write as it is switched off
        return FinalSave::Finish(*database, *prefs, *saves);
    }

    // What the next launch finds.
    std::pair<int, std::string> ReadBack() {
        prefs.reset();  // their destructors try once more, still on the failing disk
        saves.reset();
        database.reset();
        FaultVfs::Instance().Clear();
        auto db = Database::OpenInFolder(folder.path());
        return {PlayerPrefs(db).GetInt("coin"), SaveStore(db).LoadText("user_data").value_or("")};
    }

    testing_support::TestWorld world;
    TempFolder folder;
    std::shared_ptr<Database> database;
    std::unique_ptr<PlayerPrefs> prefs;
    std::unique_ptr<SaveStore> saves;
};

TEST_F(FinalSaveTest, AFullDiskAtQuitNamesWhatWasNotStored) {
    for (const Fault fault : {Fault::DiskFull, Fault::IoError}) {
        SCOPED_TRACE(fault == Fault::DiskFull ? "full disk" : "I/O error");
        if (fault == Fault::IoError) SetUp();  // a session of its own on the same folder
        FaultVfs::Instance().Arm(FileOp::Write, 1, fault, /*sticky=*/true);
        EXPECT_EQ(
            PlayAndQuit(),
            "the saved record \"user_data\" and the preferences \"coin\", \"gem\" could not be stored in "
            "player.db");
        EXPECT_TRUE(prefs->WriteFailing());
        EXPECT_TRUE(saves->WriteFailing());
        // The last whole save is what stays: the old progress, never a mix.
        EXPECT_EQ(ReadBack(), std::make_pair(2000, std::string(R"({"coin":2000})")));
    }
}

TEST_F(FinalSaveTest, ADiskThatRecoversBeforeTheEndLeavesNothingToName) {
    FaultVfs::Instance().Arm(FileOp::Write, 1, Fault::DiskFull, /*sticky=*/false);
    EXPECT_EQ(PlayAndQuit(), "");
    EXPECT_FALSE(prefs->WriteFailing());
    EXPECT_EQ(ReadBack(), std::make_pair(24930, std::string(R"({"coin":24931})")));
}

// The lock is held by a second connection, as another process would hold it, to the end. The waits are
// counted on a manual clock that only the waits move on: the whole quit (the quit's own writes, the
// objects' last writes, the final saves and the stores' destructors) waits the bound once, not per write.
TEST_F(FinalSaveTest, AHeldLockAtQuitIsWaitedForTwoSecondsInAll) {
    auto blocker = Database::OpenInFolder(folder.path());
    ASSERT_TRUE(blocker->Exec("BEGIN IMMEDIATE"));
    auto clock = std::make_shared<engine::ManualClock>();
    int pauses = 0;
    FinalSave::Begin(*database, clock, [&](double seconds) {
        clock->Advance(seconds);
        ++pauses;
    });
    EXPECT_EQ(PlayAndQuit(),
              "the saved record \"user_data\" and the preferences \"coin\", \"gem\" could not be stored in "
              "player.db");
    EXPECT_NEAR(clock->Now(), FinalSave::kLongestWait, 1e-9);
    EXPECT_GT(pauses, 1);
    prefs.reset();  // their last saves find the bound spent
    saves.reset();
    EXPECT_NEAR(clock->Now(), FinalSave::kLongestWait, 1e-9);
    ASSERT_TRUE(blocker->Exec("ROLLBACK"));
    blocker.reset();
    EXPECT_EQ(ReadBack(), std::make_pair(2000, std::string(R"({"coin":2000})")));
}

// A lock given up within the bound is taken: the quit's writes go through once it is free.
TEST_F(FinalSaveTest, ALockGivenUpWithinTheBoundLetsEverythingThrough) {
    auto blocker = Database::OpenInFolder(folder.path());
    ASSERT_TRUE(blocker->Exec("BEGIN IMMEDIATE"));
    auto clock = std::make_shared<engine::ManualClock>();
    FinalSave::Begin(*database, clock, [&](double seconds) {
        clock->Advance(seconds);
        if (blocker && clock->Now() >= 1.5) {
            blocker->Exec("ROLLBACK");
            blocker.reset();
        }
    });
    EXPECT_EQ(PlayAndQuit(), "");
    EXPECT_LT(clock->Now(), FinalSave::kLongestWait);
    EXPECT_EQ(ReadBack(), std::make_pair(24930, std::string(R"({"coin":24931})")));
}

}  // namespace
