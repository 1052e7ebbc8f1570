#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/data/PlayerPrebKeys.h"
#include "platform/app/DateTime.h"

// The kind of value a preference holds (see PlayerPrebKeys.h).
enum class PrefType { Int, Float, Flag, Date };

// One row of the fixed-key table, as the accessors use it.
struct PrefKeyInfo {
    std::string_view accessor;  // the accessor's name
    std::string_view key;       // the stored key
    PrefType type;              // the kind of value
    double defaultValue;        // the value read while the key is absent (Date: none)
};

// One family of numbered keys: the key is the prefix followed by the id's decimal digits.
struct PrefFamilyInfo {
    std::string_view accessor;  // the name after Get/Set
    std::string_view prefix;    // the key prefix
    PrefType type;              // Int or Float
    double defaultValue;        // the value read while the key is absent
};

// The C++ value types of each kind of preference, for reading and for writing.
namespace player_preb_types {
using Get_Int = int;
using Set_Int = int;
using Get_Float = float;
using Set_Float = float;
using Get_Flag = bool;
using Set_Flag = bool;
using Get_Date = std::optional<engine::DateTime>;
using Set_Date = std::optional<engine::DateTime>;  // nothing stores the empty text: no date
}  // namespace player_preb_types

// The game's one gateway to the preference store: a static accessor pair per fixed key and a Get/Set pair
// per family of numbered keys. Absent keys read as their defaults; values are written at once and reach
// disk with the store's own saving. Main thread only.
class PlayerPreb {
  public:
    PlayerPreb() = delete;

#define BIGCITY_PREB_DECLARE(name, key, kind, def) \
    static player_preb_types::Get_##kind name();   \
    static void Set##name(player_preb_types::Set_##kind value);
    // Fixed keys: name() reads, Setname(value) writes (see PlayerPrebKeys.h for each key's meaning).
    BIGCITY_PLAYER_PREB_FIXED_KEYS(BIGCITY_PREB_DECLARE)
#undef BIGCITY_PREB_DECLARE

    // Today's progress of a daily achievement ("AchievementDaily" + AchievementType).
    static float GetDailyAchievement(int id);
    // Writes it unconditionally.
    static void SetDailyAchievement(int id, float value);
    // The claimed level of a daily achievement ("AchievementDailyLV" + AchievementType).
    static int GetDailyAchievementLV(int id);
    // Writes it unconditionally.
    static void SetDailyAchievementLV(int id, int value);
    // Today's progress of a daily goal ("DailyGoal" + GoalType); -1 once claimed.
    static float GetDailyGoal(int id);
    // Writes it unless the goal is claimed (stored -1): a claim sticks until ResetDailyGoal.
    static void SetDailyGoal(int id, float value);
    // Missions of a kind played today ("GoalMission" + MissionType); -1 once claimed.
    static int GetGoalMission(int id);
    // Writes it unless the goal is claimed (stored -1).
    static void SetGoalMission(int id, int value);
    // 1 when the letter at that position of the current word was found ("LetterPos" + position).
    static float GetLetterPos(int id);
    // Writes it unconditionally.
    static void SetLetterPos(int id, float value);
    // Starts a new day of goals: every "DailyGoal" and "GoalMission" of ids 0 to 7 back to 0, claims
    // included.
    static void ResetDailyGoal();

    // The fixed-key table, in accessor order.
    static std::span<const PrefKeyInfo> FixedKeys();
    // The numbered-key families.
    static std::span<const PrefFamilyInfo> Families();
};
