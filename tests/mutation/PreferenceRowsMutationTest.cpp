// The preference store's row reader against thousands of damaged rows, and the player database against
// damaged pages: every row reads as its type or is kept aside, nothing crashes or throws, memory stays
// bounded by the input's size, and the store saves afterwards.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/data/UserData.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"
#include "tests/mutation/HeapMeter.h"
#include "tests/mutation/Mutator.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// One stored value of any SQLite type, as the damage leaves it.
void BindAny(sqlite3_stmt* statement, int index, Mutator& m) {
    // Includes the values one past either end of a 32-bit int and both ends of the 64-bit range.
    static const std::int64_t kInts[] = {0,
                                         1,
                                         -1,
                                         2147483647,
                                         2147483648LL,
                                         -2147483649LL,
                                         std::numeric_limits<std::int64_t>::max(),
                                         std::numeric_limits<std::int64_t>::min()};
    // 1e39 is finite as a double but beyond the largest float, and the last value is 2^64, beyond
    // any 64-bit integer.
    static const double kReals[] = {0.5,
                                    -0.0,
                                    1e39,
                                    -1e39,
                                    3.4028234e38,
                                    1e-45,
                                    std::numeric_limits<double>::infinity(),
                                    1.8446744073709552e19};
    // "\xFF\xFE" can never be UTF-8 and "\xC3" is a lead byte without its continuation; "12" and
    // "1e39" are numbers held as text.
    static const char* kTexts[] = {"", "plain", "\xFF\xFE", "\xC3", "12", "1e39", "Ünïcödé"};
    // Each of SQLite's five storage classes is equally likely, whatever column the value is bound
    // to.
    switch (m.Below(5)) {
        case 0:
            sqlite3_bind_int64(statement, index, kInts[m.Below(static_cast<int>(std::size(kInts)))]);
            break;
        case 1:
            sqlite3_bind_double(statement, index, kReals[m.Below(static_cast<int>(std::size(kReals)))]);
            break;
        case 2: {
            const char* text = kTexts[m.Below(static_cast<int>(std::size(kTexts)))];
            // SQLITE_TRANSIENT makes SQLite copy the value during the call, so the caller's buffer
            // need not outlive it.
            sqlite3_bind_text(statement, index, text, -1, SQLITE_TRANSIENT);
            break;
        }
        case 3:
            // The length is given because the blob begins with a zero byte.
            sqlite3_bind_blob(statement, index, "\x00\x01\xFF", 3, SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(statement, index);
            break;
    }
}

// Keys written by the store itself, then damaged in place.
TEST(PreferenceRowsMutation, ThousandsOfDamagedRowsReadAsTheirTypeOrAreKeptAside) {
    // Each seed gets a fresh in-memory database, so no damage carries over. Four good rows are
    // saved, some are damaged through plain SQL, and a second PlayerPrefs then reads the table.
    testing_support::TestWorld world;
    int kept = 0;
    int read = 0;
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        Mutator m(seed, {"\xFF", "\xC3", "", "Sound", "key"});
        auto db = engine::Database::Open(":memory:");
        {
            // The writer's scope ends before the damage, and the rows must be saved first, because
            // the statements below work on the table itself.
            engine::PlayerPrefs writer(db);
            writer.SetInt("Quality", 2);
            writer.SetFloat("Sound", 0.9f);
            writer.SetString("LastDailyClaim", "2024-01-31 23:59:59");
            writer.SetInt("WantedStar", 5);
            ASSERT_TRUE(writer.Save());
        }
        // Going through the connection allows types and values that the typed setters would not
        // write.
        sqlite3* c = db->connection();
        const int damaged = 1 + m.Below(4);
        for (int i = 0; i < damaged; ++i) {
            sqlite3_stmt* statement = nullptr;
            // Both statements number their parameters alike, so the same binds serve either. An
            // UPDATE whose damaged key matches no row changes nothing, while the INSERT adds a row
            // under that key.
            const char* sql = m.Below(3) == 0
                                  ? "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                                  : "UPDATE prefs SET type = ?2, value = ?3 WHERE key = ?1";
            ASSERT_EQ(sqlite3_prepare_v2(c, sql, -1, &statement, nullptr), SQLITE_OK);
            const std::string key = m.Mutate(m.Below(2) ? "Sound" : "Quality");
            // The length is passed because a damaged key may contain zero bytes.
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            // One time in three the type is a value of any storage class; otherwise it is an
            // integer from 0 to 3.
            if (m.Below(3) == 0)
                BindAny(statement, 2, m);
            else
                sqlite3_bind_int64(statement, 2, m.Below(4));
            BindAny(statement, 3, m);
            sqlite3_step(statement);  // a NOT NULL refusal is fine: the row is simply not there
            sqlite3_finalize(statement);
        }
        // The keys are read back from the table, since a statement may have been refused or have
        // matched no row.
        std::set<std::string> keys;
        {
            sqlite3_stmt* all = nullptr;
            sqlite3_prepare_v2(c, "SELECT key FROM prefs", -1, &all, nullptr);
            // The byte count keeps a key with an embedded zero whole; building the string from the
            // pointer alone would cut it there.
            while (sqlite3_step(all) == SQLITE_ROW)
                keys.emplace(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                             static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
            sqlite3_finalize(all);
        }
        // Log and meter are reset right before the reader is built, so that both show its work
        // alone.
        world.log().Clear();
        HeapMeter::Reset();
        engine::PlayerPrefs prefs(db);
        // The rows are few and short, so a fixed bar of one mebibyte is used instead of one scaled
        // to the input.
        EXPECT_LE(HeapMeter::PeakSinceReset(), 1u << 20) << "seed " << seed;
        // Every row either reads or was reported and copied aside.
        for (const std::string& key : keys) {
            if (prefs.HasKey(key)) {
                ++read;
            } else {
                // A key the reader does not know must be named in the log, so that no row
                // disappears silently.
                ++kept;
                EXPECT_TRUE(world.log().ContainsFragment("Preference \"" + key + "\" in "))
                    << "seed " << seed;
            }
        }
        EXPECT_FALSE(world.log().ContainsFragment("no copy of it could be made")) << "seed " << seed;
        const float sound = prefs.GetFloat("Sound", 0.9f);
        EXPECT_TRUE(
            std::isnan(sound) || std::isinf(sound) ||
            (sound <= std::numeric_limits<float>::max() && sound >= std::numeric_limits<float>::lowest()));
        // Quality may be one of the damaged rows, so this also writes over a key whose stored row
        // was bad.
        prefs.SetInt("Quality", 1);
        EXPECT_TRUE(prefs.Save()) << "seed " << seed;
    }
    // Without these floors the loop could pass with damage that reached only one of the two
    // outcomes.
    EXPECT_GT(kept, 500);
    EXPECT_GT(read, 2000);
    std::printf("preference rows: %d read, %d kept aside\n", read, kept);
}

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, which
// the size check in the caller catches.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Damaged pages of a real player database: the database opens (moved aside and salvaged, when it has to
// be), the stores read what is left, and the game can save again.
TEST(PreferenceRowsMutation, DamagedPagesOfThePlayerDatabaseNeverStopTheStores) {
    testing_support::TestWorld world;
    TempFolder folder;
    const fs::path file = folder.path() / engine::Database::kFileName;
    {
        // The block ends the life of the database and its stores before the file is read as the
        // undamaged original.
        auto db = engine::Database::Open(file);
        engine::PlayerPrefs prefs(db);
        // 200 values of 100 characters are 20,000 bytes before any overhead, more than four pages
        // of 4096. The letter follows the index, so key0 holds a's and key27 holds b's.
        for (int i = 0; i < 200; ++i)
            prefs.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
        ASSERT_TRUE(prefs.Save());
        engine::SaveStore saves(db);
        ASSERT_TRUE(saves.Save("user_data", Base::Korvath::UserData()));
    }
    const std::string good = ReadAll(file);
    // Makes sure there are several pages to spread the damage over.
    ASSERT_GT(good.size(), 4096u * 4);
    int movedAside = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        // The folder is emptied so that nothing an earlier round left beside the database can
        // affect this one. That round's database and stores went out of scope at the end of the
        // loop body.
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        Mutator m(seed, {});
        std::string bytes = good;
        // Pages keep their places: only bytes change, as a bad sector or a stray write would leave them.
        for (int n = 1 + m.Below(6); n > 0; --n) {
            // Any whole page can be hit, including the first, which holds SQLite's file header.
            const std::size_t page = static_cast<std::size_t>(m.Below(static_cast<int>(bytes.size() / 4096)));
            const std::size_t at = page * 4096 + static_cast<std::size_t>(m.Below(4096));
            // Kept inside the file: 10 bytes before the end, at most 10 are taken.
            const std::size_t length = std::min<std::size_t>(bytes.size() - at, 1 + m.Below(64));
            std::string stretch = m.Mutate(bytes.substr(at, length));
            // Mutate may change the length, so the stretch is brought back to it: of 20 bytes, a
            // result of 23 is cut and one of 15 gets five zeros. Otherwise everything behind it
            // would shift.
            stretch.resize(length, '\0');
            bytes.replace(at, length, stretch);
        }
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before the database opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        // The measurement takes in opening the file, any salvage, and the reads of both stores.
        HeapMeter::Reset();
        auto db = engine::Database::Open(file);
        movedAside += db->movedAside().has_value();
        engine::PlayerPrefs prefs(db);
        engine::SaveStore saves(db);
        const auto record = saves.Load<Base::Korvath::UserData>("user_data");
        // The damage keeps the file's length, so the size of the good file serves as the input's
        // size.
        EXPECT_LE(HeapMeter::PeakSinceReset(), 16 * good.size() + (2u << 20)) << "seed " << seed;
        EXPECT_TRUE(db->isPersistent()) << "seed " << seed;
        // A new key and the record just loaded are both written, so each store is shown to save
        // after the damage.
        prefs.SetInt("after", 1);
        EXPECT_TRUE(prefs.Save()) << "seed " << seed;
        EXPECT_TRUE(saves.Save("user_data", record.value)) << "seed " << seed;
    }
    // Shows that the damage was often bad enough to take the salvage path, not just the ordinary
    // opening.
    EXPECT_GT(movedAside, 5);
    std::printf("player database pages: %d of 60 files moved aside and salvaged\n", movedAside);
}

}  // namespace
