#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/app/LocalClock.h"
#include "platform/app/Random.h"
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

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class DatabaseTest : public ::testing::Test {
  protected:
    DatabaseTest() { engine::LocalClock::SetSource(clock_); }
    ~DatabaseTest() override { engine::LocalClock::SetSource(nullptr); }

    fs::path File() const { return folder_.path() / Database::kFileName; }

    // A database with enough in it to span many pages, closed cleanly.
    void FillDatabase() {
        auto db = Database::Open(File());
        PlayerPrefs prefs(db);
        for (int i = 0; i < 300; ++i)
            prefs.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        ASSERT_TRUE(prefs.Save());
        engine::SaveStore saves(db);
        ASSERT_TRUE(saves.Save("user_data", Profile{}));
    }

    testing_support::TestWorld world_;
    std::shared_ptr<engine::ManualLocalTime> clock_ =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2024, 3, 9, 17, 45, 2));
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
             engine::Random random(99);
             std::string bytes(64 * 1024, '\0');
             for (char& b : bytes) b = static_cast<char>(random.Range(0, 256));
             WriteAll(f, bytes);
         }},
        {"pages overwritten after the header",
         [](const fs::path& f) {
             std::string bytes = ReadAll(f);
             engine::Random random(5);
             for (std::size_t i = 4096; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(random.Range(0, 256));
             WriteAll(f, bytes);
         }},
        {"a folder in its place",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        FillDatabase();
        c.damage(File());
        const bool wasFile = fs::is_regular_file(File());
        const std::string damagedBytes = wasFile ? ReadAll(File()) : "";
        world_.log().Clear();

        auto db = Database::Open(File());
        ASSERT_TRUE(db->movedAside());
        const fs::path aside = *db->movedAside();
        EXPECT_EQ(aside.filename(), "player.db.damaged-20240309-174502");
        if (wasFile) {
            EXPECT_EQ(ReadAll(aside), damagedBytes);  // kept byte for byte, for a later rescue
        }
        const auto errors = world_.log().Lines(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("player.db.damaged-20240309-174502"), std::string::npos);
        EXPECT_TRUE(db->isPersistent());

        // The game keeps running on a fresh, empty database that keeps what it is given.
        {
            PlayerPrefs prefs(db);
            EXPECT_FALSE(prefs.HasKey("key0"));
            prefs.SetInt("fresh", 1);
            ASSERT_TRUE(prefs.Save());
            engine::SaveStore saves(db);
            EXPECT_FALSE(saves.Exists("user_data"));
        }
        db.reset();

        // The next run finds nothing wrong.
        world_.log().Clear();
        auto again = Database::Open(File());
        EXPECT_FALSE(again->movedAside());
        EXPECT_TRUE(world_.log().Lines(engine::LogLevel::Error).empty());
        EXPECT_EQ(PlayerPrefs(again).GetInt("fresh"), 1);
    }
}

TEST_F(DatabaseTest, EachDamageGetsItsOwnName) {
    const char* names[] = {"player.db.damaged-20240309-174502", "player.db.damaged-20240309-174502-2",
                           "player.db.damaged-20240309-174502-3"};
    for (int n = 0; n < 3; ++n) {
        WriteAll(File(), "this is not a database, it is much too short and wrong " + std::to_string(n));
        auto db = Database::Open(File());
        ASSERT_TRUE(db->movedAside());
        EXPECT_EQ(db->movedAside()->filename(), names[n]);
    }
    EXPECT_EQ(ReadAll(folder_.path() / "player.db.damaged-20240309-174502"),
              "this is not a database, it is much too short and wrong 0");
}

TEST_F(DatabaseTest, AFolderThatCannotHoldTheFileLeavesTheGameRunningInMemory) {
    WriteAll(folder_.path() / "blocker", "a file where the data folder should be");
    auto db = Database::OpenInFolder(folder_.path() / "blocker" / "data");
    EXPECT_FALSE(db->isPersistent());
    EXPECT_FALSE(db->movedAside());
    EXPECT_EQ(world_.log().Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(ReadAll(folder_.path() / "blocker"), "a file where the data folder should be");
    PlayerPrefs prefs(db);
    prefs.SetInt("coins", 5);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("coins"), 5);
}

TEST_F(DatabaseTest, TheFileIsInWalMode) {
    auto db = Database::Open(File());
    PlayerPrefs prefs(db);
    prefs.SetInt("x", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(fs::exists(fs::path(File().string() + "-wal")));
}

}  // namespace
