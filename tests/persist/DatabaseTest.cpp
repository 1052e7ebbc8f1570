/*
 * Checks how the player database recovers from a damaged or unusable file. The tests share a
 * fixture with a temporary folder, a captured log and a local clock that stands still, so the
 * names of moved files can be compared exactly. A typical test fills a database through the
 * preference and save stores, lets every handle go, damages the raw bytes and opens the path
 * again. It then compares the fresh database, the file moved aside and the log with what was
 * stored. Raw edits need the connection closed first, and expected bytes are read before the
 * reopening moves the file.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "platform/app/LocalClock.h"
#include "platform/app/Random.h"
#include "platform/app/ScopedLocalTime.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"
#include "tests/persist/TestRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::Database;
using engine::PlayerPrefs;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for later comparison; a file that cannot be opened reads as an
// empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// caller's next step opens the file.
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Members are built from top to bottom and destroyed in reverse: the log capture in world_ exists
// before the folder does and outlives it.
class DatabaseTest : public ::testing::Test {
  protected:
    fs::path File() const { return folder_.path() / Database::kFileName; }

    // A database with enough in it to span many pages, closed cleanly.
    void FillDatabase() {
        auto db = Database::Open(File());
        PlayerPrefs prefs(db);
        // Each value is 200 copies of one letter picked by the key's number, so a reader can
        // recompute it: key0 holds 'a', key27 holds 'b'. The values alone take 60,000 bytes, more
        // than fourteen pages of 4096.
        for (int i = 0; i < 300; ++i)
            prefs.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        ASSERT_TRUE(prefs.Save());
        engine::SaveStore saves(db);
        ASSERT_TRUE(saves.Save("user_data", Profile{}));
    }

    testing_support::TestWorld world_;
    std::shared_ptr<engine::ManualLocalTime> clock_ =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2024, 3, 9, 17, 45, 2));
    // Takes clock_ as its argument, so it must stay declared after it. The civil time above gives
    // the suffix 20240309-174502 that the tests expect.
    engine::ScopedLocalTime localClock_{clock_};
    TempFolder folder_;
};

TEST_F(DatabaseTest, ADamagedFileIsMovedAsideAndAFreshOneStarted) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"truncated to a third", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 3); }},
        {"cut inside the header", [](const fs::path& f) { fs::resize_file(f, 50); }},
        {"random bytes",
         [](const fs::path& f) {
             // A fixed seed gives the same damage on each run.
             engine::Random random(99);
             std::string bytes(64 * 1024, '\0');
             for (char& b : bytes) b = static_cast<char>(random.Range(0, 256));
             WriteAll(f, bytes);
         }},
        {"pages overwritten after the header",
         [](const fs::path& f) {
             std::string bytes = ReadAll(f);
             engine::Random random(5);
             // Starting at 4096 leaves the first page whole, so the file still begins like a
             // genuine database and the damage shows only further in.
             for (std::size_t i = 4096; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(random.Range(0, 256));
             WriteAll(f, bytes);
         }},
        {"a folder in its place",
         [](const fs::path& f) {
             // The name must be free before a folder can be created under it.
             fs::remove(f);
             fs::create_directory(f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies left by the case before would take the dated name, since the clock stands still,
        // and this case's copy would then end in "-2".
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        FillDatabase();
        c.damage(File());
        // Both the kind of entry and its bytes are noted now, because the next Open moves the
        // entry away.
        const bool wasFile = fs::is_regular_file(File());
        const std::string damagedBytes = wasFile ? ReadAll(File()) : "";
        // Leaves only the lines of the coming Open, so errors[0] below is the first one it
        // reports.
        world_.log().Clear();

        auto db = Database::Open(File());
        ASSERT_TRUE(db->movedAside());
        const fs::path aside = *db->movedAside();
        EXPECT_EQ(aside.filename(), "player.db.damaged-20240309-174502");
        if (wasFile) {
            EXPECT_EQ(ReadAll(aside), damagedBytes);  // kept byte for byte, for a later rescue
        }
        const auto errors = world_.log().Lines(engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("player.db.damaged-20240309-174502"), std::string::npos);
        // A folder has no rows to rescue, so that case expects the other message.
        EXPECT_TRUE(world_.log().ContainsFragment(wasFile
                                                      ? "Carried over from the damaged database: "
                                                      : "Nothing could be carried over from the damaged"));
        EXPECT_TRUE(db->isPersistent());

        // The game keeps running on a fresh database that keeps what it is given; whatever was carried
        // into it is what was stored.
        {
            PlayerPrefs prefs(db);
            for (int i = 0; i < 300; ++i) {
                const std::string key = "key" + std::to_string(i);
                // How many keys survive depends on the damage, so none is required here; one that
                // is present must have its full original value.
                if (prefs.HasKey(key)) {
                    EXPECT_EQ(prefs.GetString(key), std::string(200, 'a' + i % 26)) << key;
                }
            }
            prefs.SetInt("fresh", 1);
            ASSERT_TRUE(prefs.Save());
            engine::SaveStore saves(db);
            EXPECT_FALSE(saves.Exists("user_data"));
        }
        // The stores above went out of scope with their block, so this drops the test's last
        // handle before the file is opened a second time.
        db.reset();

        // The next run finds nothing wrong.
        world_.log().Clear();
        auto again = Database::Open(File());
        EXPECT_FALSE(again->movedAside());
        EXPECT_TRUE(world_.log().Lines(engine::LogLevel::Error).empty());
        EXPECT_EQ(PlayerPrefs(again).GetInt("fresh"), 1);
    }
}

// The page of the file that holds the root of the named b-tree, counted from 1.
int RootPage(const fs::path& file, const std::string& name) {
    auto db = Database::Open(file);
    // Stays 0 when no row has the name; callers demand a page above 1 before they damage anything.
    int page = 0;
    std::string sql = "SELECT rootpage FROM sqlite_master WHERE name = '" + name + "'";
    sqlite3_exec(
        db->connection(), sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::stoi(values[0]);
            // Any other value would make sqlite3_exec stop with an abort.
            return 0;
        },
        &page, nullptr);
    return page;
}

// The page number of the middle child of an interior table page (the file format's big-endian fields).
int MiddleLeaf(const fs::path& file, int interior) {
    const std::string bytes = ReadAll(file);
    // Page 1 carries the 100-byte database header ahead of its b-tree header; other pages start
    // with theirs. Page 3, for example, gives offset 8192.
    const std::size_t page = static_cast<std::size_t>(interior - 1) * 4096 + (interior == 1 ? 100 : 0);
    // The step through unsigned char keeps bytes of 0x80 and above from turning negative before
    // they are shifted together.
    auto at = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes.at(i))); };
    if (at(page) != 0x05) return 0;  // not an interior table page
    const unsigned cells = at(page + 3) << 8 | at(page + 4);
    // An interior page has a 12-byte header followed by two-byte cell pointers. With 15 cells the
    // middle index is 7, so its pointer lies 26 bytes past the header's start.
    const std::size_t pointer = page + 12 + 2 * (cells / 2);
    // Cell pointers count from the start of the page, even on page 1, so the extra 100 is not
    // added here.
    const std::size_t cell =
        static_cast<std::size_t>(interior - 1) * 4096 + (at(pointer) << 8 | at(pointer + 1));
    // An interior table cell begins with the four-byte page number of its left child.
    const int child =
        static_cast<int>(at(cell) << 24 | at(cell + 1) << 16 | at(cell + 2) << 8 | at(cell + 3));
    // A child that is itself interior, as in a deeper tree, gives 0, which the caller treats as a
    // failed setup.
    return at(static_cast<std::size_t>(child - 1) * 4096) == 0x0D ? child : 0;  // a leaf table page
}

// Overwrites one page of the file with bytes that are no b-tree page.
void ScribbleOverPage(const fs::path& file, int page) {
    std::string bytes = ReadAll(file);
    const std::size_t size = 4096;
    ASSERT_GE(bytes.size(), page * size);
    // Page 3 covers bytes 8192 to 12287. Page starts are multiples of 256, so the first byte
    // written is 0xA5, which is none of the b-tree page types.
    for (std::size_t i = (page - 1) * size; i < page * size; ++i)
        bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    WriteAll(file, bytes);
}

TEST_F(DatabaseTest, EveryRowThatStillReadsIsCarriedIntoTheFreshDatabase) {
    FillDatabase();
    {
        // The block ends all use of this connection before the file is edited as raw bytes.
        auto db = Database::Open(File());
        engine::SaveStore saves(db);
        ASSERT_TRUE(saves.SaveText("user_data.unreadable-20240101-000000", "an earlier copy"));
        PlayerPrefs prefs(db);
        prefs.SetFloat("Sound", 0.25f);
        prefs.SetInt("coins", -7);
        ASSERT_TRUE(prefs.Save());
        ASSERT_TRUE(db->Exec("DROP TABLE prefs_unreadable"));  // as a file of an older build has it
    }
    // The index of the preference keys is damaged; every row of the table itself is whole.
    const int index = RootPage(File(), "sqlite_autoindex_prefs_1");
    ASSERT_GT(index, 1);
    ScribbleOverPage(File(), index);
    const std::string damaged = ReadAll(File());

    auto db = Database::Open(File());
    ASSERT_TRUE(db->movedAside());
    EXPECT_EQ(ReadAll(*db->movedAside()), damaged);  // reading it changed nothing
    // The 302 are the 300 filled keys plus "Sound" and "coins"; the two records are "user_data"
    // and the earlier unreadable copy.
    EXPECT_TRUE(
        world_.log().Contains("Carried over from the damaged database: 302 preferences, 2 saved records"));
    EXPECT_EQ(world_.log().Lines(engine::LogLevel::Error).size(), 1u);  // only the move aside

    PlayerPrefs prefs(db);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(prefs.GetString("key" + std::to_string(i)), std::string(200, 'a' + i % 26)) << i;
    EXPECT_EQ(prefs.GetFloat("Sound"), 0.25f);
    EXPECT_EQ(prefs.GetInt("coins"), -7);
    engine::SaveStore saves(db);
    EXPECT_EQ(saves.Load<Profile>("user_data").status, engine::LoadStatus::Loaded);
    EXPECT_EQ(saves.LoadText("user_data.unreadable-20240101-000000"), "an earlier copy");
    db.reset();
    world_.log().Clear();
    EXPECT_FALSE(Database::Open(File())->movedAside());  // the fresh file is sound
}

TEST_F(DatabaseTest, RowsOnADamagedTablePageStayInTheFileMovedAsideAndAreReported) {
    FillDatabase();
    // A leaf page in the middle of the preference table: the rows on it are lost to the fresh file, the
    // rows on the pages around it are not.
    const int root = RootPage(File(), "prefs");
    const int leaf = MiddleLeaf(File(), root);
    // Also stops on the 0 that MiddleLeaf returns when the table has no leaf where it looks.
    ASSERT_GT(leaf, 1);
    ScribbleOverPage(File(), leaf);

    auto db = Database::Open(File());
    ASSERT_TRUE(db->movedAside());
    PlayerPrefs prefs(db);
    int carried = 0;
    for (int i = 0; i < 300; ++i) carried += prefs.HasKey("key" + std::to_string(i));
    // A 4096-byte page has room for about 20 values of 200 bytes, so losing one leaf leaves
    // roughly 280 keys; the bound is loose on purpose of layout changes.
    EXPECT_GT(carried, 200);
    EXPECT_LT(carried, 300);
    EXPECT_TRUE(prefs.HasKey("key0"));
    EXPECT_TRUE(prefs.HasKey("key299"));
    // The logged count must equal the keys really found in the fresh database, not merely be
    // plausible.
    EXPECT_TRUE(world_.log().Contains("Carried over from the damaged database: " + std::to_string(carried) +
                                      " preferences, 1 saved records"));
    const auto errors = world_.log().Lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // rfind from position 0 tests for a prefix; the row number that follows depends on page layout
    // and is left open.
    EXPECT_EQ(errors[1].rfind("Could not be read from the damaged database and stay only in "
                              "player.db.damaged-20240309-174502: prefs: rows after row ",
                              0),
              0u)
        << errors[1];
}

TEST_F(DatabaseTest, EachDamageGetsItsOwnName) {
    const char* names[] = {"player.db.damaged-20240309-174502", "player.db.damaged-20240309-174502-2",
                           "player.db.damaged-20240309-174502-3"};
    for (int n = 0; n < 3; ++n) {
        // Overwrites the fresh database that the round before left at this path; its handle was
        // released when that round ended.
        WriteAll(File(), "this is not a database, it is much too short and wrong " + std::to_string(n));
        auto db = Database::Open(File());
        ASSERT_TRUE(db->movedAside());
        EXPECT_EQ(db->movedAside()->filename(), names[n]);
    }
    // The first copy still ends in 0, so the later moves did not replace it.
    EXPECT_EQ(ReadAll(folder_.path() / "player.db.damaged-20240309-174502"),
              "this is not a database, it is much too short and wrong 0");
}

TEST_F(DatabaseTest, AFolderThatCannotHoldTheFileLeavesTheGameRunningInMemory) {
    WriteAll(folder_.path() / "blocker", "a file where the data folder should be");
    // A regular file sits where a parent folder is needed, so "data" cannot be created beneath it.
    auto db = Database::OpenInFolder(folder_.path() / "blocker" / "data");
    EXPECT_FALSE(db->isPersistent());
    EXPECT_FALSE(db->movedAside());
    EXPECT_EQ(world_.log().Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(ReadAll(folder_.path() / "blocker"), "a file where the data folder should be");
    PlayerPrefs prefs(db);
    prefs.SetInt("coins", 5);
    // Saving succeeds against the in-memory database, so callers need no special case for it.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("coins"), 5);
}

TEST_F(DatabaseTest, TheFileIsInWalMode) {
    auto db = Database::Open(File());
    PlayerPrefs prefs(db);
    prefs.SetInt("x", 1);
    ASSERT_TRUE(prefs.Save());
    // Checked while db is still open, because SQLite normally deletes the -wal file when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(fs::path(File().string() + "-wal")));
}

}  // namespace
