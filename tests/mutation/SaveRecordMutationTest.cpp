// The save store's record reader against thousands of damaged stored records: each one loads or is kept
// aside as unreadable, nothing throws, and the reader's memory stays bounded by the text's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/data/UserData.h"
#include "platform/prefs/Database.h"
#include "platform/save/RecordWriter.h"
#include "platform/save/SaveStore.h"
#include "tests/mutation/HeapMeter.h"
#include "tests/mutation/Mutator.h"
#include "tests/support/TestWorld.h"

using Base::Korvath::UserData;

namespace {

std::vector<std::string> JsonDictionary() {
    return {"{",
            "}",
            "[",
            "]",
            ",",
            ":",
            "\"",
            "null",
            "true",
            "-",
            "1e39",
            "-1e39",
            "1e999",
            "3.5",
            "-1",
            "0",
            "[]",
            "{}",
            "[{}]",
            "\"\\u0000\"",
            "\"\\ud800\"",
            "\xFF",
            "\xC3",
            "2147483648",
            "-2147483649",
            "18446744073709551615",
            "9223372036854775808",
            "\"NaN\"",
            "\"Infinity\"",
            "\"cars\":",
            "\"coin\":",
            "\"hp\":",
            "[[[[[[[[",
            "]]]]]]]]"};
}

std::vector<std::string> Bases() {
    UserData rich;
    rich.coin = 123456;
    rich.km = 88.5f;
    rich.nitros = {{1, 30}, {2, 0}};
    rich.achievements = {{3, true}};
    rich.cars[4].isUnlocked = true;
    rich.cars[4].skin.push_back({7, true});
    rich.cars.resize(5);  // a few cars carry every kind of field; more would only slow the run down
    UserData small;
    small.cars.resize(1);
    return {engine::RecordWriter::Write(rich).dump(), engine::RecordWriter::Write(small).dump()};
}

TEST(SaveRecordMutation, ThousandsOfDamagedRecordsLoadOrAreKeptAsideWithMemoryBoundedByTheirSize) {
    testing_support::TestWorld world;
    // In memory: the reader is under test here, not the disk.
    engine::SaveStore store(engine::Database::Open(":memory:"));
    const std::vector<std::string> bases = Bases();
    const std::string newPlayer = engine::RecordWriter::Write(UserData()).dump();
    int loaded = 0;
    int unreadable = 0;
    double worstRatio = 0;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        Mutator mutator(seed, JsonDictionary());
        // Now and then the whole record of a new player, 24 cars and all.
        const std::string text = mutator.Mutate(seed % 50 == 0 ? newPlayer : bases[seed % bases.size()]);
        ASSERT_TRUE(store.SaveText("user_data", text));
        HeapMeter::Reset();
        engine::LoadResult<UserData> result;
        try {
            result = store.Load<UserData>("user_data");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "seed " << seed << ": " << e.what();
            continue;
        }
        const std::size_t peak = HeapMeter::PeakSinceReset();
        // The parsed JSON tree costs a few dozen bytes per byte of text at worst; the records built from it
        // are charged against the text's size.
        EXPECT_LE(peak, 64 * text.size() + (2u << 20)) << "seed " << seed;
        worstRatio = std::max(worstRatio, static_cast<double>(peak) / static_cast<double>(text.size() + 1));
        if (result.loaded()) {
            ++loaded;
        } else {
            ++unreadable;
            EXPECT_EQ(result.status, engine::LoadStatus::Unreadable) << "seed " << seed;
            EXPECT_EQ(store.LoadText(result.backupKey), text) << "seed " << seed;
            EXPECT_TRUE(store.Delete(result.backupKey));
        }
        // Whatever was read stores again (checked now and then: the writer is not what is under test).
        if (seed % 10 != 0) continue;
        bool saved = false;
        EXPECT_NO_THROW(saved = store.Save("user_data", result.value)) << "seed " << seed;
        EXPECT_TRUE(saved) << "seed " << seed;
    }
    EXPECT_GT(loaded, 150);
    EXPECT_GT(unreadable, 1000);
    std::printf("save records: %d loaded, %d unreadable, worst peak %.1f bytes per byte of text\n", loaded,
                unreadable, worstRatio);
}

}  // namespace
