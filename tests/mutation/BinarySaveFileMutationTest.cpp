// The binary save file reader against thousands of damaged files: each one reads or is refused with the
// format's own error, nothing else escapes, and the reader never holds much more memory than the file's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/BinaryArchive.h"
#include "framework/base/FileData.h"
#include "framework/base/GameConfigBase.h"
#include "framework/base/ItemData.h"
#include "framework/base/LevelData.h"
#include "framework/base/UpgradeItem.h"
#include "platform/app/Application.h"
#include "tests/mutation/HeapMeter.h"
#include "tests/mutation/Mutator.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// Every kind of value the format holds, nested the way the base library's records nest them.
struct Stock {
    static constexpr std::string_view kSaveTypeName = "Stock";
    std::string owner = "owner";
    std::vector<ItemData> items;
    LevelData level;
    std::vector<int> scores;
    std::optional<double> bonus;
    std::vector<std::vector<std::string>> tags;
    float ratio = 0.5f;
    std::uint64_t big = 0;
    bool open = false;
    CurrencyType currency = CurrencyType::Soft;
    template <class V>
    void Fields(V& v) {
        v("owner", owner);
        v("items", items);
        v("level", level);
        v("scores", scores);
        v("bonus", bonus);
        v("tags", tags);
        v("ratio", ratio);
        v("big", big);
        v("open", open);
        v("currency", currency);
    }
};

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> AsBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Puts a correct checksum at the end, so that the damage reaches the reader behind it.
void FixChecksum(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4) return;
    const std::uint32_t crc = BinaryArchive::Crc32(bytes.data(), bytes.size() - 4);
    for (int k = 0; k < 4; ++k)
        bytes[bytes.size() - 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(crc >> (8 * k));
}

std::vector<std::string> Dictionary() {
    auto number = [](char kind, std::uint64_t v) {
        std::string s(1, kind);
        for (int k = 0; k < 8; ++k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
        return s;
    };
    const auto bigBits = std::bit_cast<std::uint64_t>(1e39);
    return {
        std::string("\x07\x00\x00\x00\x00", 5),   // a record without fields
        std::string("\x08\xFF\xFF\xFF\x7F", 5),   // a list claiming two thousand million items
        std::string("\x08\x00\x00\x10\x00", 5),   // a list of a million items
        std::string("\x05\xFF\xFF\xFF\xFF", 5),   // a text longer than any file
        std::string("\x06", 1),                   // an empty optional
        std::string("\x01\x02", 2),               // a flag that is neither
        number('\x04', bigBits),                  // a number too large for a float
        number('\x03', ~std::uint64_t{0}),        // 2^64-1
        number('\x02', std::uint64_t{1} << 63),   // the least 64-bit number
        std::string("\x05\x00\x00\x00items", 9),  // a field name
        std::string("\x05\x00\x00\x00level", 9),
    };
}

// The inputs the damage starts from: real files of the record types above.
struct Base {
    std::vector<std::uint8_t> bytes;
    int type;  // which type it is read back as: 0 Stock, 1 GameConfigBase, 2 UpgradeItem
};

std::vector<Base> Bases() {
    Stock stock;
    stock.items.resize(3);
    stock.items[1].name = "Red Car";
    stock.items[2].count = 9;
    stock.scores = {1, -2, 3};
    stock.bonus = 0.25;
    stock.tags = {{"a", "b"}, {}, {"Zoë"}};
    stock.big = 1u << 20;
    UpgradeItem upgrade;
    upgrade.id = "engine";
    return {{BinaryArchive::Encode(stock), 0},
            {BinaryArchive::Encode(Stock{}), 0},
            {BinaryArchive::Encode(GameConfigBase{}), 1},
            {BinaryArchive::Encode(upgrade), 2}};
}

// Reads bytes as the type of the base; true when it read, false when it was refused.
bool Decode(const std::vector<std::uint8_t>& bytes, int type) {
    switch (type) {
        case 0:
            BinaryArchive::Decode<Stock>(bytes);
            break;
        case 1:
            BinaryArchive::Decode<GameConfigBase>(bytes);
            break;
        default:
            BinaryArchive::Decode<UpgradeItem>(bytes);
            break;
    }
    return true;
}

TEST(BinarySaveFileMutation, ThousandsOfDamagedFilesReadOrAreRefusedWithMemoryBoundedByTheirSize) {
    testing_support::TestWorld world;
    const std::vector<Base> bases = Bases();
    int read = 0;
    int refused = 0;
    double worstRatio = 0;
    for (std::uint64_t seed = 1; seed <= 4000; ++seed) {
        Mutator mutator(seed, Dictionary());
        const Base& base = bases[seed % bases.size()];
        std::vector<std::uint8_t> bytes = AsBytes(mutator.Mutate(AsText(base.bytes)));
        if (mutator.Below(8) != 0) FixChecksum(bytes);
        const int type = mutator.Below(10) == 0 ? mutator.Below(3) : base.type;
        HeapMeter::Reset();
        try {
            read += Decode(bytes, type);
        } catch (const BinaryArchive::FormatError&) {
            ++refused;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "seed " << seed << ": " << e.what();
        }
        const std::size_t peak = HeapMeter::PeakSinceReset();
        EXPECT_LE(peak, 20 * bytes.size() + (2u << 20)) << "seed " << seed;
        worstRatio = std::max(worstRatio, static_cast<double>(peak) / static_cast<double>(bytes.size() + 1));
    }
    // The damage reaches both outcomes, so both paths were walked.
    EXPECT_GT(read, 100);
    EXPECT_GT(refused, 1000);
    std::printf("binary save files: %d read, %d refused, worst peak %.1f bytes per byte of file\n", read,
                refused, worstRatio);
}

TEST(BinarySaveFileMutation, DamagedFilesOnDiskLoadAsTheDefaultAndAreKeptAside) {
    testing_support::TestWorld world;
    TempFolder folder;
    engine::Application::SetPersistentDataPath(folder.path());
    const std::vector<Base> bases = Bases();
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Mutator mutator(seed * 7919, Dictionary());
        std::vector<std::uint8_t> bytes = AsBytes(mutator.Mutate(AsText(bases[0].bytes)));
        if (mutator.Below(4) != 0) FixChecksum(bytes);
        {
            std::FILE* out = std::fopen((folder.path() / "stock.gd").c_str(), "wb");
            ASSERT_NE(out, nullptr);
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        world.log().Clear();
        Stock loaded = FileData::Load<Stock>("stock");
        const bool refused = !world.log().Lines(engine::LogLevel::Exception).empty();
        if (refused) {
            EXPECT_EQ(loaded.owner, "owner") << "seed " << seed;  // the default
            EXPECT_TRUE(world.log().ContainsFragment("a copy is kept as \"stock.gd.unreadable-"))
                << "seed " << seed;
        }
        FileData::Save("stock", loaded);  // what the game does next: it replaces the file whole
        EXPECT_EQ(FileData::Load<Stock>("stock").owner, loaded.owner) << "seed " << seed;
    }
    engine::Application::Reset();
}

}  // namespace
