/*
 * Turns each accessor call into one or more reads or writes of the current preference store and
 * keeps no values of its own. The fixed-key table is expanded three times: into the Fixed enum,
 * into the rows of kFixedKeys and into the accessor definitions, which go through the reader and
 * writer of their kind. Numbered families build their key from a prefix and an id at call time.
 * Without a store, reads give the default and writes are dropped with an error in the log.
 */
#include "game/data/PlayerPreb.h"

#include <array>
#include <cstddef>
#include <string>

#include "platform/app/DateText.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace player_preb_types;

namespace {

// The fixed keys by accessor, in table order.
enum class Fixed : std::size_t {
// This enum and kFixedKeys expand the same table, so an enumerator's number is its row's index:
// FirstTimeOpenGame is 0, ShowDaily is 1. Row relies on that.
#define BIGCITY_PREB_ENUM(name, key, kind, def) name,
    BIGCITY_PLAYER_PREB_FIXED_KEYS(BIGCITY_PREB_ENUM)
#undef BIGCITY_PREB_ENUM
};

constexpr PrefKeyInfo kFixedKeys[] = {
#define BIGCITY_PREB_ROW(name, key, kind, def) {#name, key, PrefType::kind, def},
    BIGCITY_PLAYER_PREB_FIXED_KEYS(BIGCITY_PREB_ROW)
#undef BIGCITY_PREB_ROW
};

// The families, and their rows in kFamilies.
enum class Family : std::size_t { DailyAchievement, DailyAchievementLV, DailyGoal, GoalMission, LetterPos };

// Written by hand, so the rows must stay in the order of Family: Row indexes this table by
// enumerator, and swapped rows would read and write another family's keys.
constexpr PrefFamilyInfo kFamilies[] = {
    {"DailyAchievement", "AchievementDaily", PrefType::Float, 0},
    {"DailyAchievementLV", "AchievementDailyLV", PrefType::Int, 0},
    {"DailyGoal", "DailyGoal", PrefType::Float, 0},
    {"GoalMission", "GoalMission", PrefType::Int, 0},
    {"LetterPos", "LetterPos", PrefType::Float, 0},
};

// The mark a claimed daily goal holds until the next day's reset.
constexpr int kClaimed = -1;
// ResetDailyGoal clears ids 0 to this one of both goal families.
constexpr int kLastDailyGoalId = 7;

const PrefKeyInfo& Row(Fixed key) {
    return kFixedKeys[static_cast<std::size_t>(key)];
}
const PrefFamilyInfo& Row(Family family) {
    return kFamilies[static_cast<std::size_t>(family)];
}
// DailyGoal with id 3 gives "DailyGoal3". The id is not range-checked, so a wrong one simply names
// another key.
std::string FamilyKey(Family family, int id) {
    return std::string(Row(family).prefix) + std::to_string(id);
}

// The store, or nullptr; a write without a store cannot be kept, so it is reported.
engine::PlayerPrefs* Store() {
    // Asked for on every access and not cached, so a change of the current store takes effect from
    // the next call.
    return engine::PlayerPrefs::Current();
}
engine::PlayerPrefs* StoreForWrite(std::string_view key) {
    engine::PlayerPrefs* store = Store();
    if (!store)
        engine::Log::Error("PlayerPreb: no preference store; \"" + std::string(key) + "\" is not kept");
    return store;
}

// Defaults are held as double so that one table column serves both whole and fractional values;
// the cast brings them back to the type of the key.
int ReadInt(std::string_view key, double fallback) {
    engine::PlayerPrefs* store = Store();
    return store ? store->GetInt(key, static_cast<int>(fallback)) : static_cast<int>(fallback);
}
float ReadFloat(std::string_view key, double fallback) {
    engine::PlayerPrefs* store = Store();
    return store ? store->GetFloat(key, static_cast<float>(fallback)) : static_cast<float>(fallback);
}
void WriteInt(std::string_view key, int value) {
    if (engine::PlayerPrefs* store = StoreForWrite(key)) store->SetInt(key, value);
}
void WriteFloat(std::string_view key, float value) {
    if (engine::PlayerPrefs* store = StoreForWrite(key)) store->SetFloat(key, value);
}

// One reader and one writer per kind of value, taking the key and the default from the table.
Get_Int Read_Int(Fixed key) {
    return ReadInt(Row(key).key, Row(key).defaultValue);
}
void Write_Int(Fixed key, Set_Int value) {
    WriteInt(Row(key).key, value);
}
Get_Float Read_Float(Fixed key) {
    return ReadFloat(Row(key).key, Row(key).defaultValue);
}
void Write_Float(Fixed key, Set_Float value) {
    WriteFloat(Row(key).key, value);
}
Get_Flag Read_Flag(Fixed key) {
    // The default passes through the same comparison: an absent flag with default 1 reads true,
    // while a stored 2 reads false.
    return ReadInt(Row(key).key, Row(key).defaultValue) == 1;
}
void Write_Flag(Fixed key, Set_Flag value) {
    WriteInt(Row(key).key, value ? 1 : 0);
}
Get_Date Read_Date(Fixed key) {
    engine::PlayerPrefs* store = Store();
    if (!store) return std::nullopt;
    const std::string text = store->GetString(Row(key).key);
    // Empty text is what Write_Date stores for no date, so it returns here without the warning
    // meant for unreadable text.
    if (text.empty()) return std::nullopt;
    std::optional<engine::DateTime> date = engine::DateText::Parse(text);
    // Kept as it is (the next write of the date replaces it); said once per read, so the cause is on record.
    if (!date)
        engine::Log::Warning("PlayerPreb: \"" + std::string(Row(key).key) + "\" holds \"" + text +
                             "\", which is not a stored date; read as no date");
    return date;
}
void Write_Date(Fixed key, Set_Date value) {
    if (engine::PlayerPrefs* store = StoreForWrite(Row(key).key)) {
        store->SetString(Row(key).key, value ? engine::DateText::Write(*value) : std::string());
    }
}

}  // namespace

// The kind is pasted into names: the Sound row, a Float, becomes Sound() over Read_Float and
// SetSound() over Write_Float. A new kind therefore needs its Get_ and Set_ types as well as a
// Read_ and Write_ pair.
#define BIGCITY_PREB_DEFINE(name, key, kind, def)  \
    Get_##kind PlayerPreb::name() {                \
        return Read_##kind(Fixed::name);           \
    }                                              \
    void PlayerPreb::Set##name(Set_##kind value) { \
        Write_##kind(Fixed::name, value);          \
    }
BIGCITY_PLAYER_PREB_FIXED_KEYS(BIGCITY_PREB_DEFINE)
#undef BIGCITY_PREB_DEFINE

float PlayerPreb::GetDailyAchievement(int id) {
    return ReadFloat(FamilyKey(Family::DailyAchievement, id), Row(Family::DailyAchievement).defaultValue);
}

void PlayerPreb::SetDailyAchievement(int id, float value) {
    WriteFloat(FamilyKey(Family::DailyAchievement, id), value);
}

int PlayerPreb::GetDailyAchievementLV(int id) {
    return ReadInt(FamilyKey(Family::DailyAchievementLV, id), Row(Family::DailyAchievementLV).defaultValue);
}

void PlayerPreb::SetDailyAchievementLV(int id, int value) {
    WriteInt(FamilyKey(Family::DailyAchievementLV, id), value);
}

float PlayerPreb::GetDailyGoal(int id) {
    return ReadFloat(FamilyKey(Family::DailyGoal, id), Row(Family::DailyGoal).defaultValue);
}

void PlayerPreb::SetDailyGoal(int id, float value) {
    // A claim is made by writing -1 through this same setter. From 3, setting -1 is stored;
    // setting 4 afterwards is ignored. The exact float comparison works because -1 has an exact
    // float form.
    if (GetDailyGoal(id) == static_cast<float>(kClaimed)) return;
    WriteFloat(FamilyKey(Family::DailyGoal, id), value);
}

int PlayerPreb::GetGoalMission(int id) {
    return ReadInt(FamilyKey(Family::GoalMission, id), Row(Family::GoalMission).defaultValue);
}

void PlayerPreb::SetGoalMission(int id, int value) {
    if (GetGoalMission(id) == kClaimed) return;
    WriteInt(FamilyKey(Family::GoalMission, id), value);
}

float PlayerPreb::GetLetterPos(int id) {
    return ReadFloat(FamilyKey(Family::LetterPos, id), Row(Family::LetterPos).defaultValue);
}

void PlayerPreb::SetLetterPos(int id, float value) {
    WriteFloat(FamilyKey(Family::LetterPos, id), value);
}

void PlayerPreb::ResetDailyGoal() {
    // Writes straight to the store, because SetDailyGoal and SetGoalMission would return early on
    // a claimed id and leave its -1 in place.
    for (int id = 0; id <= kLastDailyGoalId; ++id) {
        WriteFloat(FamilyKey(Family::DailyGoal, id), 0.0f);
        WriteInt(FamilyKey(Family::GoalMission, id), 0);
    }
}

std::span<const PrefKeyInfo> PlayerPreb::FixedKeys() {
    // The span views a constant table with static lifetime, so callers may keep it.
    return kFixedKeys;
}

std::span<const PrefFamilyInfo> PlayerPreb::Families() {
    return kFamilies;
}
