#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <typeinfo>

#include "platform/engine/Clock.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlStatement.h"
#include "platform/save/SaveStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::Database;
using engine::PlayerPrefs;
using engine::SqlStatement;

namespace {

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // A store on the folder's database, as the next launch would open it.
    std::unique_ptr<PlayerPrefs> Open() {
        return std::make_unique<PlayerPrefs>(Database::OpenInFolder(folder_.path()));
    }
    // What a second process would read from the file right now.
    std::unique_ptr<PlayerPrefs> OnDisk() { return Open(); }

    testing_support::TestWorld world_;  // captures the log
    TempFolder folder_;
};

TEST_F(PlayerPrefsTest, EveryValueTypeSurvivesARestart) {
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    const float floats[] = {0.0f,    -0.0f,   0.1f,         0.9f,     -123.456f,
                            FLT_MAX, FLT_MIN, FLT_TRUE_MIN, INFINITY, -INFINITY};
    const std::string strings[] = {"",
                                   "plain",
                                   "2024-01-31 23:59:59",
                                   "Ünïcödé ✓ 日本",
                                   std::string("a\0b", 3),
                                   std::string(5000, 'x'),
                                   "'; DROP TABLE prefs; --"};
    {
        auto prefs = Open();
        for (std::size_t i = 0; i < std::size(ints); ++i) prefs->SetInt("int" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            prefs->SetFloat("float" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            prefs->SetString("string" + std::to_string(i), strings[i]);
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = Open();
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(prefs->GetInt("int" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float back = prefs->GetFloat("float" + std::to_string(i), 7.0f);
        EXPECT_EQ(back, floats[i]) << i;
        EXPECT_EQ(std::signbit(back), std::signbit(floats[i])) << i;
    }
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(prefs->GetString("string" + std::to_string(i), "?"), strings[i]) << i;
}

TEST_F(PlayerPrefsTest, ANotANumberFloatStaysAFloat) {
    Open()->SetFloat("nan", std::nanf(""));
    auto prefs = Open();
    EXPECT_TRUE(std::isnan(prefs->GetFloat("nan", 1.0f)));
    EXPECT_EQ(prefs->GetInt("nan", 3), 3);
}

TEST_F(PlayerPrefsTest, AbsentKeysAndWrongTypesAnswerTheCallersDefault) {
    auto prefs = Open();
    prefs->SetInt("i", 5);
    prefs->SetFloat("f", 2.5f);
    prefs->SetString("s", "text");
    for (int pass = 0; pass < 2; ++pass) {  // in memory, then read back from the file
        EXPECT_EQ(prefs->GetInt("absent", 42), 42);
        EXPECT_EQ(prefs->GetInt("absent"), 0);
        EXPECT_EQ(prefs->GetFloat("absent"), 0.0f);
        EXPECT_EQ(prefs->GetString("absent"), "");
        EXPECT_EQ(prefs->GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(prefs->GetString("i", "d"), "d");
        EXPECT_EQ(prefs->GetInt("f", -1), -1);
        EXPECT_EQ(prefs->GetString("f", "d"), "d");
        EXPECT_EQ(prefs->GetInt("s", -1), -1);
        EXPECT_EQ(prefs->GetFloat("s", -1.0f), -1.0f);
        EXPECT_TRUE(prefs->HasKey("i") && prefs->HasKey("f") && prefs->HasKey("s"));
        EXPECT_FALSE(prefs->HasKey("absent"));
        ASSERT_TRUE(prefs->Save());
        prefs = Open();
    }
    // Setting another type replaces the value, type included.
    prefs->SetString("i", "now text");
    ASSERT_TRUE(prefs->Save());
    prefs = Open();
    EXPECT_EQ(prefs->GetInt("i", -1), -1);
    EXPECT_EQ(prefs->GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFile) {
    auto prefs = Open();
    prefs->SetInt("keep", 1);
    prefs->SetInt("drop", 2);
    ASSERT_TRUE(prefs->Save());
    prefs->DeleteKey("drop");
    prefs->DeleteKey("never-there");
    ASSERT_TRUE(prefs->Save());
    prefs = Open();
    EXPECT_TRUE(prefs->HasKey("keep"));
    EXPECT_FALSE(prefs->HasKey("drop"));

    // Delete-all followed by new values in the same batch: only the new values remain.
    prefs->SetInt("old", 3);
    ASSERT_TRUE(prefs->Save());
    prefs->DeleteAll();
    prefs->SetInt("after", 4);
    EXPECT_FALSE(prefs->HasKey("keep"));
    ASSERT_TRUE(prefs->Save());
    prefs = Open();
    EXPECT_FALSE(prefs->HasKey("keep"));
    EXPECT_FALSE(prefs->HasKey("old"));
    EXPECT_EQ(prefs->GetInt("after"), 4);
}

TEST_F(PlayerPrefsTest, ChangesWaitInMemoryUntilSaved) {
    auto prefs = Open();
    prefs->SetInt("coins", 10);
    EXPECT_TRUE(prefs->HasUnsavedChanges());
    EXPECT_FALSE(OnDisk()->HasKey("coins"));
    ASSERT_TRUE(prefs->Save());
    EXPECT_FALSE(prefs->HasUnsavedChanges());
    EXPECT_EQ(OnDisk()->GetInt("coins"), 10);
}

TEST_F(PlayerPrefsTest, AnAttachedStoreWritesWithinOneSecondOfAChange) {
    auto prefs = Open();
    prefs->AttachTo(world_.engine());
    world_.RunFor(5.0);  // a quiet store writes nothing
    EXPECT_FALSE(prefs->HasUnsavedChanges());

    prefs->SetInt("a", 1);
    world_.RunFor(0.25);
    prefs->SetInt("b", 2);
    double waited = 0.25;
    while (prefs->HasUnsavedChanges() && waited < 2.0) {
        world_.Frame(1.0 / 60.0);
        waited += 1.0 / 60.0;
    }
    EXPECT_LE(waited, 1.0);
    auto disk = OnDisk();
    EXPECT_EQ(disk->GetInt("a"), 1);
    EXPECT_EQ(disk->GetInt("b"), 2);
    prefs->Detach();
}

TEST_F(PlayerPrefsTest, ALaterChangeDoesNotPushTheFirstOnesDeadlineBack) {
    auto prefs = Open();
    prefs->AttachTo(world_.engine());
    // A value written every frame (a distance counter, say) must still reach the file: the deadline runs
    // from the first change that is not saved, not from the latest one.
    prefs->SetInt("first", 1);
    const double frame = 1.0 / 60.0;
    double waited = 0;
    int frames = 0;
    while (!OnDisk()->HasKey("first") && waited < 2.0) {
        prefs->SetInt("every-frame", ++frames);
        world_.Frame(frame);
        waited += frame;
    }
    EXPECT_LE(waited, PlayerPrefs::kFlushDelay + 2 * frame);
    // The next stretch of changes gets its own deadline, from its own first change.
    const int flushedAt = OnDisk()->GetInt("every-frame");
    EXPECT_GT(flushedAt, 0);
    waited = 0;
    while (OnDisk()->GetInt("every-frame") == flushedAt && waited < 2.0) {
        prefs->SetInt("every-frame", ++frames);
        world_.Frame(frame);
        waited += frame;
    }
    EXPECT_LE(waited, PlayerPrefs::kFlushDelay + 2 * frame);
    prefs->Detach();
}

TEST_F(PlayerPrefsTest, ADatabaseLockedByAnotherProgramDoesNotStallFrames) {
    auto database = Database::OpenInFolder(folder_.path());
    auto prefs = std::make_unique<PlayerPrefs>(database);
    prefs->AttachTo(world_.engine());
    // A second connection, as another process would hold it, keeps the write lock.
    auto blocker = Database::OpenInFolder(folder_.path());
    ASSERT_TRUE(blocker->Exec("BEGIN IMMEDIATE"));
    // A wait for the lock would pause on this clock; the frames' flushes must not pause at all.
    auto lockClock = std::make_shared<engine::ManualClock>();
    int pauses = 0;
    database->SetLockDeadline(60, lockClock, [&](double seconds) {
        ++pauses;
        lockClock->Advance(seconds);
    });
    prefs->SetInt("coins", 5);

    world_.RunFor(2.0);  // several flushes come due and find the lock
    EXPECT_EQ(pauses, 0) << "a frame's flush waited for the lock";
    EXPECT_TRUE(prefs->HasUnsavedChanges());
    EXPECT_EQ(prefs->GetInt("coins"), 5);
    EXPECT_EQ(world_.log().Lines(engine::LogLevel::Error).size(), 1u);  // reported once

    ASSERT_TRUE(blocker->Exec("ROLLBACK"));
    world_.RunFor(1.0);  // the next flush gets through
    EXPECT_FALSE(prefs->HasUnsavedChanges());
    EXPECT_TRUE(world_.log().Contains("Preferences saved again after a failure"));
    blocker.reset();
    EXPECT_EQ(OnDisk()->GetInt("coins"), 5);
    prefs->Detach();
}

TEST_F(PlayerPrefsTest, ARowThatDoesNotReadAsItsTypeReadsAsAbsentAndIsKeptAside) {
    struct Case {
        const char* key;
        const char* row;  // type, value as SQL
        const char* problem;
    };
    const Case cases[] = {
        {"max64", "0, 18446744073709551615",
         "an int that is not a whole number"},  // SQLite keeps it as a real
        {"wide", "0, 4294967296", "an int out of range (4294967296)"},
        {"real", "0, 2.5", "an int that is not a whole number"},
        {"huge", "1, 1e39", "a float out of range"},
        {"word", "1, 'fast'", "a float that is not a number"},
        {"blob", "2, x'00ff'", "a string that is not text"},
        {"kind", "9, 1", "of unknown type 9"},
        {"untyped", "'int', 1", "its type is not a number"},
    };
    {
        auto db = Database::OpenInFolder(folder_.path());
        for (const Case& c : cases)
            ASSERT_TRUE(db->Exec(std::string("INSERT INTO prefs VALUES('") + c.key + "', " + c.row + ")"));
        ASSERT_TRUE(
            db->Exec("INSERT INTO prefs VALUES('largest', 0, 2147483647), ('whole', 1, 3), "
                     "('infinite', 1, 1e999)"));
    }
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("largest"), 2147483647);
    EXPECT_EQ(prefs->GetFloat("whole"), 3.0f);
    EXPECT_EQ(prefs->GetFloat("infinite"), INFINITY);  // what a stored infinity looks like
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(prefs->HasKey(c.key));
        EXPECT_EQ(prefs->GetInt(c.key, 42), 42);
        EXPECT_EQ(prefs->GetFloat(c.key, 4.5f), 4.5f);
        EXPECT_TRUE(world_.log().Contains(
            std::string("Preference \"") + c.key + "\" in player.db could not be read (" + c.problem +
            "); it reads as absent, and a copy is kept in the table prefs_unreadable"));
    }
    // The copies outlive the game storing over the rows, and the same row met again is copied once.
    prefs->SetInt("max64", 1);
    ASSERT_TRUE(prefs->Save());
    prefs = Open();
    prefs.reset();
    auto db = Database::OpenInFolder(folder_.path());
    SqlStatement count(db->connection(), "SELECT count(*), sum(key = 'max64') FROM prefs_unreadable");
    ASSERT_EQ(count.Step(), SQLITE_ROW);
    EXPECT_EQ(count.ColumnInt(0), static_cast<std::int64_t>(std::size(cases)));
    EXPECT_EQ(count.ColumnInt(1), 1);
    EXPECT_EQ(PlayerPrefs(db).GetInt("max64"), 1);
}

TEST_F(PlayerPrefsTest, PauseAndQuitWriteAtOnce) {
    auto prefs = Open();
    prefs->AttachTo(world_.engine());
    prefs->SetInt("before-pause", 1);
    world_.engine().SetApplicationPaused(true);
    EXPECT_EQ(OnDisk()->GetInt("before-pause"), 1);  // no frame ran: the process may be killed right now
    world_.engine().SetApplicationPaused(false);

    prefs->SetFloat("before-quit", 0.5f);
    world_.engine().Quit();
    EXPECT_EQ(OnDisk()->GetFloat("before-quit"), 0.5f);

    // Once detached the engine's notifications no longer reach the store.
    prefs->Detach();
    prefs->SetInt("detached", 1);
    world_.engine().SetApplicationPaused(true);
    world_.RunFor(2.0);
    EXPECT_FALSE(OnDisk()->HasKey("detached"));
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheChangesForTheNextTry) {
    auto db = Database::OpenInFolder(folder_.path());
    auto prefs = std::make_unique<PlayerPrefs>(db);
    prefs->SetInt("coins", 99);
    // Another writer holds the file: the commit cannot get through.
    auto blocker = Database::OpenInFolder(folder_.path());
    ASSERT_TRUE(blocker->Exec("PRAGMA busy_timeout=0; BEGIN IMMEDIATE;"));
    ASSERT_TRUE(db->Exec("PRAGMA busy_timeout=0"));
    EXPECT_FALSE(prefs->Save());
    EXPECT_TRUE(prefs->HasUnsavedChanges());
    EXPECT_EQ(world_.log().Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(prefs->GetInt("coins"), 99);
    EXPECT_FALSE(prefs->Save());
    EXPECT_EQ(world_.log().Lines(engine::LogLevel::Error).size(), 1u);  // one report per failing stretch

    ASSERT_TRUE(blocker->Exec("ROLLBACK"));
    EXPECT_TRUE(prefs->Save());
    EXPECT_TRUE(world_.log().Contains("Preferences saved again after a failure"));
    blocker.reset();
    EXPECT_EQ(OnDisk()->GetInt("coins"), 99);
}

// Both stores answer the one their owner named, whatever else is made and destroyed meanwhile.
template <class Store>
void CheckTheStoreInUseIsTheOneItsOwnerNamed(const std::filesystem::path& folder) {
    SCOPED_TRACE(typeid(Store).name());
    auto db = Database::OpenInFolder(folder);
    EXPECT_EQ(Store::Current(), nullptr);
    auto owned = std::make_unique<Store>(db);
    EXPECT_EQ(Store::Current(), nullptr);  // made, but nobody named it
    Store::SetCurrent(owned.get());
    {
        Store probe(db);  // a store made to look at the file (the next launch, a test)
        EXPECT_EQ(Store::Current(), owned.get());
    }
    EXPECT_EQ(Store::Current(), owned.get());  // an older store outlives the later one
    owned.reset();
    EXPECT_EQ(Store::Current(), nullptr);  // never answers a store that is gone
}

TEST_F(PlayerPrefsTest, TheStoreInUseIsTheOneItsOwnerNamed) {
    CheckTheStoreInUseIsTheOneItsOwnerNamed<PlayerPrefs>(folder_.path());
    CheckTheStoreInUseIsTheOneItsOwnerNamed<engine::SaveStore>(folder_.path());
}

TEST_F(PlayerPrefsTest, DestroyingTheStoreWritesWhatIsPending) {
    Open()->SetInt("last-words", 1);
    EXPECT_EQ(OnDisk()->GetInt("last-words"), 1);
}

}  // namespace
