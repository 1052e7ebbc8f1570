#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "autoplay/AutoplayRecord.h"
#include "tests/support/TempFolder.h"

namespace {

AutoplayRecord Sample() {
    AutoplayRecord r;
    r.coins = 23430;
    r.gems = 35;
    r.ownedCars = {4, 10};
    r.levels = {{"MegaRamp", 1}, {"Rada", 1}, {"RopeBank", 2}, {"Shipper", 1}, {"ZigZag", 1}};
    r.wantedStars = 3;
    r.endedAtTicks = 639080394524013048;
    return r;
}

void WriteText(const TempFolder& folder, const std::string& text) {
    std::ofstream(folder.path() / AutoplayRecord::kFileName) << text;
}

// What one session writes, the next reads back whole; a folder without a record has none, and nothing is
// said against it.
TEST(AutoplayRecord, WhatASessionWritesTheNextReadsBack) {
    TempFolder folder;
    std::string why;
    EXPECT_FALSE(AutoplayRecord::Read(folder.path(), &why).has_value());
    EXPECT_EQ(why, "");
    std::string problem;
    ASSERT_TRUE(Sample().Write(folder.path(), problem)) << problem;
    const auto back = AutoplayRecord::Read(folder.path(), &why);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(back->Text(), Sample().Text());
    EXPECT_TRUE(back->Differences(Sample()).empty());
    EXPECT_EQ(back->endedAtTicks, Sample().endedAtTicks);
}

// A record that is not whole or not the record's form is refused, saying why, rather than read as zeros.
TEST(AutoplayRecord, ADamagedRecordIsRefusedSayingWhy) {
    const std::string whole = Sample().Text();
    const struct {
        const char* name;
        std::string text;
    } kCases[] = {
        {"empty", ""},
        {"a figure left out", whole.substr(whole.find('\n') + 1)},
        {"a challenge's level left out", "coins 1\ngems 2\ncars 3\nlevel RopeBank 1\nwanted 0\nended 5\n"},
        {"a number that is not one", "coins many\n" + whole.substr(whole.find('\n') + 1)},
        {"a car id that is not one", whole + "cars 4 x\n"},
        {"an unknown line", whole + "diamonds 9\n"},
        {"not a record at all", std::string(5000, 'x')},
    };
    for (const auto& c : kCases) {
        TempFolder folder;
        WriteText(folder, c.text);
        std::string why;
        EXPECT_FALSE(AutoplayRecord::Read(folder.path(), &why).has_value()) << c.name;
        EXPECT_NE(why.find(AutoplayRecord::kFileName), std::string::npos) << c.name << ": " << why;
    }
}

// Each figure a session starts with that is not what the last one left is named with both values.
TEST(AutoplayRecord, EachFigureThatDiffersIsNamed) {
    AutoplayRecord now = Sample();
    now.coins = 2000;
    now.ownedCars = {10};
    now.levels["RopeBank"] = 0;
    now.wantedStars = 0;
    const std::vector<std::string> said = now.Differences(Sample());
    const std::vector<std::string> expected = {
        "coins 2000, the last session left 23430", "owned cars 10, the last session left 4 10",
        "RopeBank level 0, the last session left 2", "wanted stars 0, the last session left 3"};
    EXPECT_EQ(said, expected);
}

}  // namespace
