#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::Database;
using engine::PlayerPrefs;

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
    prefs->SetInt("b", 2);  // a later change does not push the first one's deadline back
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

TEST_F(PlayerPrefsTest, DestroyingTheStoreWritesWhatIsPending) {
    Open()->SetInt("last-words", 1);
    EXPECT_EQ(OnDisk()->GetInt("last-words"), 1);
}

}  // namespace
