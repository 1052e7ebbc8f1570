// One changed byte in the page of the saved records' key index: a change that leaves the page well formed
// hides the player's record from a look-up by key, so a launch that trusted the index would start a new
// player and write a second "user_data" row beside the first. Whatever byte of that page changes, the
// record reads back whole, and the key never holds two rows.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/UserData.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"
#include "tests/mutation/Mutator.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Base::Korvath::UserData;

constexpr int kCoins = 24930;
constexpr std::size_t kPageSize = 4096;  // SQLite's default, which the game keeps

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs sql on the file with a connection of its own, with no checks of the game's, and answers the first
// column of its first row.
std::string Query(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int, char** values, char**) {
                if (values[0]) *static_cast<std::string*>(out) = values[0];
                return 1;
            },
            &answer, nullptr);
    }
    sqlite3_close(db);
    return answer;
}

// The player's rows under "user_data", counted straight on the table: the index may be what is damaged.
int UserDataRows(const fs::path& file) {
    return std::stoi(Query(file, "SELECT count(*) FROM saves NOT INDEXED WHERE key = 'user_data'"));
}

// A player's database as the game leaves it: two hundred preferences and three saved records.
struct PlayerFile {
    TempFolder folder;
    fs::path file = folder.path() / engine::Database::kFileName;
    std::string good;
    std::size_t indexPage = 0;    // where the saved records' key index starts in the file
    std::size_t userDataKey = 0;  // where its entry for "user_data" holds the key's text

    PlayerFile() {
        {
            auto db = engine::Database::Open(file);
            engine::PlayerPrefs prefs(db);
            for (int i = 0; i < 200; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'k'));
            prefs.Save();
            engine::SaveStore saves(db);
            UserData player;
            player.coin = kCoins;
            saves.Save("daily", UserData());
            saves.Save("user_data", player);
            saves.Save("wardrobe", UserData());
        }
        good = ReadAll(file);
        const int root = std::stoi(
            Query(file, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_saves_1'"));
        indexPage = static_cast<std::size_t>(root - 1) * kPageSize;
        userDataKey = good.find("user_data", indexPage);
    }

    // Puts bytes in place of the file and opens it as the game does; answers the coins of the record
    // loaded, or -1 when there was none.
    int LaunchWith(const std::string& bytes) {
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        WriteAll(file, bytes);
        auto db = engine::Database::Open(file);
        engine::SaveStore saves(db);
        const auto record = saves.Load<UserData>("user_data");
        if (record.status != engine::LoadStatus::Loaded) {
            saves.Save("user_data", UserData());  // what a new player's launch stores
            return -1;
        }
        UserData next = record.value;
        next.coin += 100;
        EXPECT_TRUE(saves.Save("user_data", next));
        return record.value.coin;
    }
};

TEST(PlayerIndexMutation, AChangedByteInTheKeyIndexNeverHidesTheRecordNorLetsASecondRowIn) {
    testing_support::TestWorld world;
    PlayerFile player;
    ASSERT_NE(player.userDataKey, std::string::npos);
    ASSERT_LT(player.userDataKey, player.indexPage + kPageSize);

    // Every byte of the key's entry (from its cell's header to its row number), then bytes anywhere in the
    // page; each changed alone.
    constexpr std::size_t kKeyEntry = 12;
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < kKeyEntry; ++i) positions.push_back(player.userDataKey - 2 + i);
    Mutator m(39, {});
    for (int i = 0; i < 60; ++i)
        positions.push_back(player.indexPage +
                            static_cast<std::size_t>(m.Below(static_cast<int>(kPageSize))));
    int movedAside = 0;
    int keyEntryCaught = 0;
    for (std::size_t n = 0; n < positions.size(); ++n) {
        const std::size_t at = positions[n];
        for (const unsigned char flip : {0x01, 0x20, 0x80}) {
            SCOPED_TRACE("byte " + std::to_string(at - player.indexPage) + " of the index page ^ " +
                         std::to_string(flip));
            std::string bytes = player.good;
            bytes[at] = static_cast<char>(bytes[at] ^ flip);
            world.log().Clear();
            EXPECT_EQ(player.LaunchWith(bytes), kCoins);
            const bool caught = world.log().ContainsFragment("Damaged database moved aside");
            movedAside += caught;
            keyEntryCaught += caught && n < kKeyEntry;
            EXPECT_EQ(UserDataRows(player.file), 1);
            EXPECT_EQ(Query(player.file,
                            "SELECT json_extract(value, '$.coin') FROM saves NOT INDEXED "
                            "WHERE key = 'user_data'"),
                      std::to_string(kCoins + 100));
            EXPECT_EQ(Query(player.file, "PRAGMA integrity_check"), "ok");
        }
    }
    // A change to the key's entry is found every time; much of the rest of the page is unused space.
    EXPECT_EQ(keyEntryCaught, static_cast<int>(kKeyEntry) * 3);
    std::printf("saved records' key index: %d of %zu changed bytes found and the file salvaged\n", movedAside,
                positions.size() * 3);
}

// A file that an earlier build already let a second row into (the new player's, written past the hidden
// first): the launch finds the damage, keeps the player's own record and says what stays behind.
TEST(PlayerIndexMutation, AKeyThatAlreadyHoldsASecondRowKeepsItsFirst) {
    testing_support::TestWorld world;
    PlayerFile player;
    std::string bytes = player.good;
    bytes[player.userDataKey + 5] ^= 0x01;  // "user_data" reads "user_eata" in the index
    WriteAll(player.file, bytes);
    ASSERT_EQ(Query(player.file, "PRAGMA quick_check"), "ok");  // the damage SQLite does not see at open
    Query(player.file,
          "INSERT INTO saves(key, value) VALUES('user_data', '{\"coin\":2000}') "
          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    ASSERT_EQ(UserDataRows(player.file), 2);

    {
        auto db = engine::Database::Open(player.file);
        ASSERT_TRUE(db->movedAside());
        EXPECT_TRUE(world.log().ContainsFragment("a second row for the key user_data; the first is kept"));
        engine::SaveStore saves(db);
        const auto record = saves.Load<UserData>("user_data");
        ASSERT_EQ(record.status, engine::LoadStatus::Loaded);
        EXPECT_EQ(record.value.coin, kCoins);
        EXPECT_TRUE(saves.Save("user_data", record.value));
    }
    EXPECT_EQ(UserDataRows(player.file), 1);
}

}  // namespace
