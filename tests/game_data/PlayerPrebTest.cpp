/*
 * Checks the stored preferences behind PlayerPreb from two sides: through its typed accessors and
 * straight through the raw store. A hand-written list of rows gives the key, kind and default of
 * each fixed preference, and a macro binds each row to its getter and setter, so one loop can
 * compare texts whatever the value's type. The fixed-key tests run over those rows. The later
 * tests cover keys built from a prefix and an id, the refusal of new values after a goal is
 * claimed, and the daily reset. They share a fixture that supplies the world and the preference
 * store.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/GameEnums.h"
#include "game/data/PlayerPreb.h"
#include "platform/app/DateText.h"
#include "platform/app/DateTime.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

namespace {

// The stored preferences as the game's other screens rely on them: accessor, key, kind and the value read
// on a fresh install. Written out independently of the game's own table, so a slip in either shows.
struct ExpectedKey {
    const char* accessor;
    const char* key;
    PrefType type;
    // Kept as a double so that one field serves all kinds. For a Flag, 1 means true. For a Date
    // the number is a placeholder that no test compares, since a date's default is the absence of
    // a date.
    double defaultValue;
    // Reads through the accessor, as text ("7", "0.25", "true", "" for no date, else the date text).
    std::function<std::string()> read;
    // Writes through the accessor: Int and Float take the number, Flag true for non-zero, Date a sample.
    std::function<void(double)> write;
};

std::string Text(int v) {
    return std::to_string(v);
}
// Both sides of a float comparison go through this overload, so the number of digits it prints
// doesn't matter as long as the two floats are the same.
std::string Text(float v) {
    return std::to_string(v);
}
// Overload choice follows the accessor's return type. A flag accessor that returned int would give
// "1" here instead of "true", so comparing texts also catches a wrong type.
std::string Text(bool v) {
    return v ? "true" : "false";
}
std::string Text(const std::optional<engine::DateTime>& v) {
    return v ? engine::DateText::Write(*v) : "";
}

// Chosen to expose formatting slips: day 31 can't be taken for a month, month 1 and second 5 need
// a leading zero, and hour 23 needs the 24-hour clock.
const engine::DateTime kSampleDate = engine::DateTime::FromCivil(2024, 1, 31, 23, 59, 5);

// Turns the row's number into the setter's argument type. The branches must be resolved at compile
// time, because a cast from double to an optional date would not compile. For a date the number is
// ignored and the sample is used.
template <class T>
T From(double v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v != 0;
    } else if constexpr (std::is_same_v<T, std::optional<engine::DateTime>>) {
        return kSampleDate;
    } else {
        return static_cast<T>(v);
    }
}

// Builds the accessor's text, its getter call and its setter call from one name, so they can't
// drift apart, and a name without both functions fails to compile. For example, ROW(Sound,
// "Sound", Float, 0.9) reads PlayerPreb::Sound() and writes through PlayerPreb::SetSound with a
// value converted by From.
#define ROW(name, key, kind, def)                                                     \
    ExpectedKey {                                                                     \
#name, key, PrefType::kind, def, [] { return Text(PlayerPreb::name()); },           \
            [](double v) { PlayerPreb::Set##name(From<player_preb_types::Set_##kind>(v)); } \
    }

// The order of the rows matters: the table test compares them with PlayerPreb::FixedKeys() index
// by index, so a new preference must go in the same place in both. Keys may differ from accessor
// names, as with GaraChoose stored under "Gara". The list is built once and lives to the end of
// the run, so the returned reference stays valid.
const std::vector<ExpectedKey>& Expected() {
    static const std::vector<ExpectedKey> rows = {
        ROW(FirstTimeOpenGame, "FirstTimeOpen", Int, 0),
        ROW(ShowDaily, "ShowDaily", Int, 0),
        ROW(EndFirstWeek, "EndFirstWeek", Int, 0),
        ROW(DailyReward, "DailyReward", Int, 0),
        ROW(ShopReward, "ShopReward", Int, 0),
        ROW(LastDailyClaim, "LastDailyClaim", Date, 0),
        ROW(TimeClaimShop, "TimeClaimShop", Date, 0),
        ROW(FirstCarShow, "FirstCarShow", Int, -1),
        ROW(GaraChoose, "Gara", Int, 0),
        ROW(Sound, "Sound", Float, 0.9),
        ROW(Music, "Music", Float, 0.4),
        ROW(Quality, "Quality", Int, 2),
        ROW(PassKM, "PassKm", Int, 0),
        ROW(TimeShowInterCity, "TimeShowInterCity", Int, 120),
        ROW(TimeShowInterCityNext, "TimeShowInterCityNext", Int, 60),
        ROW(TimeToShowPopUpMission, "TIME_TO_SHOW_POPUP_MISSON", Int, 60),
        ROW(ShowInterUiWin, "SHOW_INTER_UI_WIN", Flag, 0),
        ROW(ShowInterUiMissionGiveUp, "SHOW_INTER_UI_MISSION", Flag, 1),
        ROW(TimeBreakInterShow, "TIMEBREAK_INTER_SHOW", Int, 3),
        ROW(TimeBreakUiOff, "TIMEBREAK_UI_OFF", Int, 10),
        ROW(FirstTimeDock, "first_time_dock", Int, 0),
        ROW(FirstWanted, "first_time_wanted", Int, 0),
        ROW(FirstTimeTryCar, "FirstTimeTryCar", Int, 0),
        ROW(FirstTimeTryCharacter, "FirstTimeTryCharacter", Int, 1),
        ROW(RemoveAds, "RemoveAds", Int, 0),
        ROW(MoneyPlayerSpend, "MoneySpend", Int, 0),
        ROW(PlayerSession, "PlayerSession", Int, 0),
        ROW(CarControl, "CarControl", Int, 0),
        ROW(DaiLyGoals, "DailyGoals", Int, 0),
        ROW(TimeDailyGoal, "TimeDailyGoal", Date, 0),
        ROW(StartCountTimeDailyGoal, "StartCountTimeDailyGoal", Int, 0),
        ROW(GoalComboDone, "GoalComboDone", Int, 0),
        ROW(WordNumber, "WordNumber", Int, 0),
        ROW(LetterPos, "LetterPos", Int, 0),
        ROW(WantedStars, "WantedStar", Int, 0),
        ROW(ShowUIRate, "SHOW_UI_RATE", Flag, 0),
        ROW(VoteCarType, "VOTE_CAR_TYPE", Flag, 0),
        ROW(UnlockItemPercent, "unlockitempercent", Float, 0),
        ROW(HeadLight, "HeadLight", Int, 2),
        ROW(BloomEffect, "BloomEffect", Int, 0),
        ROW(UsingSet, "UsingSet", Int, 0),
        ROW(UsingGlass, "UsingGlasses", Int, 1),
        ROW(TimeBigNative, "TimeBigNative", Int, 150),
        ROW(NativeVideo, "NATIVE_VIDEO", Flag, 1),
    };
    return rows;
}
#undef ROW

// Gives the text a row's getter should produce when nothing is stored. It narrows the number to
// the accessor's own type first, so 0.9 becomes the same float, and so the same text, as the
// getter's result.
std::string DefaultText(const ExpectedKey& row) {
    switch (row.type) {
        case PrefType::Int:
            return Text(static_cast<int>(row.defaultValue));
        case PrefType::Float:
            return Text(static_cast<float>(row.defaultValue));
        case PrefType::Flag:
            return Text(row.defaultValue == 1);
        case PrefType::Date:
            return "";
    }
    // Reached only if the kind is none of the four above. The text matches no number, flag or
    // date, so the comparison then fails visibly.
    return "?";
}

// A new fixture is built for each test. Members are constructed in the order written and destroyed
// in reverse, so the world exists before the preferences and outlives them.
class PlayerPrebTest : public ::testing::Test {
  protected:
    testing_support::TestWorld world;
    TempPrefs prefs;
};

TEST_F(PlayerPrebTest, TableHoldsEveryFixedKeyWithItsNameTypeAndDefaultInOrder) {
    const auto table = PlayerPreb::FixedKeys();
    // Must be an ASSERT: with tables of different length, the loop below would index past the end
    // of the expected rows.
    ASSERT_EQ(table.size(), Expected().size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ExpectedKey& want = Expected()[i];
        SCOPED_TRACE(want.accessor);
        EXPECT_EQ(table[i].accessor, want.accessor);
        EXPECT_EQ(table[i].key, want.key);
        EXPECT_EQ(table[i].type, want.type);
        if (want.type != PrefType::Date) {
            // Compared at float precision, because 0.9 as a double and 0.9 as a float are not
            // exactly equal.
            EXPECT_FLOAT_EQ(table[i].defaultValue, want.defaultValue);
        }
    }
}

TEST_F(PlayerPrebTest, FreshInstallReadsEveryDefault) {
    for (const ExpectedKey& row : Expected()) {
        SCOPED_TRACE(row.accessor);
        EXPECT_EQ(row.read(), DefaultText(row));
    }
}

// Tests each direction on its own: write through the accessor and read the raw store, then write
// the raw store and read through the accessor. The second value differs from the first (7, then
// 42), so a getter can't pass on what its own setter left behind.
TEST_F(PlayerPrebTest, EveryAccessorWritesItsOwnKeyWithItsOwnType) {
    auto& store = prefs.store();
    for (const ExpectedKey& row : Expected()) {
        SCOPED_TRACE(row.accessor);
        switch (row.type) {
            case PrefType::Int:
                row.write(7);
                // The fallback -999 is a value no row writes, so a setter that used another key
                // shows up as -999 rather than as a plausible number.
                EXPECT_EQ(store.GetInt(row.key, -999), 7);
                store.SetInt(row.key, 42);
                EXPECT_EQ(row.read(), "42");
                break;
            case PrefType::Float:
                row.write(0.25);
                EXPECT_FLOAT_EQ(store.GetFloat(row.key, -999), 0.25f);
                store.SetFloat(row.key, 0.75f);
                EXPECT_EQ(row.read(), Text(0.75f));
                break;
            case PrefType::Flag:
                row.write(1);
                EXPECT_EQ(store.GetInt(row.key, -999), 1);
                // Writing 1 before 0 shows that false is stored as a real 0. If the setter wrote
                // nothing for false, the 1 would still be there.
                row.write(0);
                EXPECT_EQ(store.GetInt(row.key, -999), 0);
                EXPECT_EQ(row.read(), "false");
                store.SetInt(row.key, 1);
                EXPECT_EQ(row.read(), "true");
                break;
            case PrefType::Date:
                // The number is ignored for dates; From supplies the sample date.
                row.write(0);
                // The invariant form, whatever the device's language or region.
                EXPECT_EQ(store.GetString(row.key, "absent"), "2024-01-31 23:59:05");
                store.SetString(row.key, "2025-06-01 08:00:00");
                EXPECT_EQ(row.read(), "2025-06-01 08:00:00");
                break;
        }
    }
    // Each row was written under its own key.
    for (const ExpectedKey& row : Expected()) {
        EXPECT_TRUE(store.HasKey(row.key)) << row.key;
    }
}

TEST_F(PlayerPrebTest, FlagReadsTrueOnlyForAStoredOne) {
    struct Case {
        int stored;
        bool reads;
    };
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        // These two flags have opposite defaults, true for NATIVE_VIDEO and false for
        // SHOW_UI_RATE. Equal results for both therefore come from the stored number and not from
        // a default: 2 and -1 read as false even where the default is true.
        prefs.store().SetInt("NATIVE_VIDEO", c.stored);
        prefs.store().SetInt("SHOW_UI_RATE", c.stored);
        EXPECT_EQ(PlayerPreb::NativeVideo(), c.reads);
        EXPECT_EQ(PlayerPreb::ShowUIRate(), c.reads);
    }
}

// The third text has the right shape but names 30 February, so a check of the pattern alone would
// not be enough to reject it.
TEST_F(PlayerPrebTest, DateThatCannotBeReadCountsAsNoDate) {
    // A text in some regional form (or damaged) is never misread as another date.
    for (const char* text :
         {"31/01/2024 23:59:05", "1/31/2024 11:59:05 PM", "2024-02-30 10:00:00", "garbage"}) {
        SCOPED_TRACE(text);
        prefs.store().SetString("TimeDailyGoal", text);
        EXPECT_FALSE(PlayerPreb::TimeDailyGoal().has_value());
    }
    PlayerPreb::SetTimeDailyGoal(kSampleDate);
    EXPECT_EQ(PlayerPreb::TimeDailyGoal(), kSampleDate);
    // Storing no date leaves the empty text, which reads as no date without a warning.
    PlayerPreb::SetTimeDailyGoal(std::nullopt);
    // The fallback "absent" would come back if the key had been removed, so this also shows that
    // the key stays in the store.
    EXPECT_EQ(prefs.store().GetString("TimeDailyGoal", "absent"), "");
    EXPECT_FALSE(PlayerPreb::TimeDailyGoal().has_value());
}

TEST_F(PlayerPrebTest, FamiliesUsePrefixAndDecimalIdWithoutSeparator) {
    struct Family {
        const char* accessor;
        const char* prefix;
        PrefType type;
    };
    // Same order as PlayerPreb::Families(). LetterPos is a Float here but an Int as a fixed key;
    // the two share a name and not a value.
    const Family expected[] = {
        {"DailyAchievement", "AchievementDaily", PrefType::Float},
        {"DailyAchievementLV", "AchievementDailyLV", PrefType::Int},
        {"DailyGoal", "DailyGoal", PrefType::Float},
        {"GoalMission", "GoalMission", PrefType::Int},
        {"LetterPos", "LetterPos", PrefType::Float},
    };
    const auto table = PlayerPreb::Families();
    ASSERT_EQ(table.size(), std::size(expected));
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].accessor, expected[i].accessor);
        EXPECT_EQ(table[i].prefix, expected[i].prefix);
        EXPECT_EQ(table[i].type, expected[i].type);
        EXPECT_EQ(table[i].defaultValue, 0);
    }

    auto& store = prefs.store();
    // Two-digit ids show that the id is appended as plain decimal digits: prefix
    // "AchievementDaily" with id 10 gives "AchievementDaily10".
    PlayerPreb::SetDailyAchievement(10, 3.5f);
    PlayerPreb::SetDailyAchievementLV(10, 4);
    PlayerPreb::SetDailyGoal(4, 2.5f);
    PlayerPreb::SetGoalMission(5, 3);
    PlayerPreb::SetLetterPos(12, 1);
    EXPECT_FLOAT_EQ(store.GetFloat("AchievementDaily10", -1), 3.5f);
    EXPECT_EQ(store.GetInt("AchievementDailyLV10", -1), 4);
    EXPECT_FLOAT_EQ(store.GetFloat("DailyGoal4", -1), 2.5f);
    EXPECT_EQ(store.GetInt("GoalMission5", -1), 3);
    EXPECT_FLOAT_EQ(store.GetFloat("LetterPos12", -1), 1.0f);
    // The plain key of the same name is another key.
    EXPECT_FALSE(store.HasKey("LetterPos"));
    EXPECT_EQ(PlayerPreb::LetterPos(), 0);
    // Id 11 was not written, so it reads the family default of 0 although its neighbour 12 holds
    // 1.
    EXPECT_FLOAT_EQ(PlayerPreb::GetLetterPos(11), 0);
    EXPECT_FLOAT_EQ(PlayerPreb::GetLetterPos(12), 1);
}

// A stored -1 marks a goal as claimed. The setter looks at the value already stored: 2 may be
// replaced by -1, but after that 5 and even 0 are refused. This keeps later progress from
// reopening a reward that was already taken.
TEST_F(PlayerPrebTest, ClaimedDailyGoalRefusesEveryBumpUntilTheDailyReset) {
    const int useNitro = EnumNumber(GoalType::UseNitro);
    PlayerPreb::SetDailyGoal(useNitro, 4);
    PlayerPreb::SetDailyGoal(3, 2);
    PlayerPreb::SetDailyGoal(3, -1);  // the claim itself is accepted
    PlayerPreb::SetDailyGoal(3, 5);
    PlayerPreb::SetDailyGoal(3, 0);
    EXPECT_FLOAT_EQ(PlayerPreb::GetDailyGoal(3), -1);
    EXPECT_FLOAT_EQ(PlayerPreb::GetDailyGoal(useNitro), 4);  // other goals go on

    // The reset has to get past the guard that refuses 0 through the setter; otherwise a claimed
    // goal would stay at -1 on the next day.
    PlayerPreb::ResetDailyGoal();
    EXPECT_FLOAT_EQ(PlayerPreb::GetDailyGoal(3), 0);
    PlayerPreb::SetDailyGoal(3, 1);
    EXPECT_FLOAT_EQ(PlayerPreb::GetDailyGoal(3), 1);
}

TEST_F(PlayerPrebTest, ClaimedMissionGoalRefusesEveryBumpUntilTheDailyReset) {
    const int bank = EnumNumber(MissionType::RopeBank);
    PlayerPreb::SetGoalMission(bank, 1);
    PlayerPreb::SetGoalMission(bank, -1);
    PlayerPreb::SetGoalMission(bank, 2);
    EXPECT_EQ(PlayerPreb::GetGoalMission(bank), -1);
    PlayerPreb::ResetDailyGoal();
    // The reset covers ids 0 to 7, so this expectation also needs the number of RopeBank to lie in
    // that range.
    EXPECT_EQ(PlayerPreb::GetGoalMission(bank), 0);
    PlayerPreb::SetGoalMission(bank, 1);
    EXPECT_EQ(PlayerPreb::GetGoalMission(bank), 1);
}

TEST_F(PlayerPrebTest, DailyResetClearsBothGoalFamiliesOfIdsZeroToSevenOnly) {
    auto& store = prefs.store();
    // Runs one id past the reset's range, so that id 8 can show where the clearing stops. Writing
    // to the store directly puts every goal in the claimed state without going through the
    // setters.
    for (int id = 0; id <= 8; ++id) {
        store.SetFloat("DailyGoal" + std::to_string(id), -1);
        store.SetInt("GoalMission" + std::to_string(id), -1);
    }
    PlayerPreb::SetDailyAchievement(3, 9);
    PlayerPreb::SetDailyAchievementLV(3, 2);
    PlayerPreb::ResetDailyGoal();
    for (int id = 0; id <= 7; ++id) {
        SCOPED_TRACE(id);
        // The fallback -5 separates a stored 0 from a missing key. Through the accessor both would
        // read 0, because that is the family's default.
        EXPECT_FLOAT_EQ(store.GetFloat("DailyGoal" + std::to_string(id), -5), 0);
        EXPECT_EQ(store.GetInt("GoalMission" + std::to_string(id), -5), 0);
    }
    EXPECT_FLOAT_EQ(PlayerPreb::GetDailyGoal(8), -1);
    // Achievements are lifetime counters: the daily reset leaves them.
    EXPECT_FLOAT_EQ(PlayerPreb::GetDailyAchievement(3), 9);
    EXPECT_EQ(PlayerPreb::GetDailyAchievementLV(3), 2);
}

// The contrast to the two goal families: here -1 is an ordinary value that doesn't lock the entry,
// so the next write replaces it.
TEST_F(PlayerPrebTest, UnconditionalFamiliesOverwriteMinusOne) {
    PlayerPreb::SetDailyAchievement(2, -1);
    PlayerPreb::SetDailyAchievement(2, 3);
    PlayerPreb::SetDailyAchievementLV(2, -1);
    PlayerPreb::SetDailyAchievementLV(2, 4);
    PlayerPreb::SetLetterPos(0, -1);
    PlayerPreb::SetLetterPos(0, 1);
    EXPECT_FLOAT_EQ(PlayerPreb::GetDailyAchievement(2), 3);
    EXPECT_EQ(PlayerPreb::GetDailyAchievementLV(2), 4);
    EXPECT_FLOAT_EQ(PlayerPreb::GetLetterPos(0), 1);
}

}  // namespace
