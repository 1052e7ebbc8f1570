#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/data/AchievementDatas.h"
#include "game/data/CarGameData.h"
#include "game/data/CharacterCustomData.h"
#include "game/data/DailyAchievementData.h"
#include "game/data/DailyGoalData.h"
#include "game/data/GameLevelData.h"
#include "game/data/GaraCustomData.h"
#include "game/data/LetterData.h"

// Reads the game's catalogues from their packaged JSON files ("Data/CarGameData" and so on). A file is
// taken whole or not at all: a missing file, a field missing, unknown or of the wrong type, a number
// outside its field's range (listed in content/Data/README.md), or a value name that is not one of its
// enumeration's throws a CatalogueError naming the file and the field. Enum values are spelled by name;
// colours are [r, g, b, a] in 0..1; a "comment" field may stand anywhere.
class CatalogueLoader {
  public:
    // The resource names of the catalogues.
    static constexpr std::string_view kCarGameData = "Data/CarGameData";
    static constexpr std::string_view kGaraCustomData = "Data/GaraCustomData";
    static constexpr std::string_view kCharacterCustomData = "Data/CharacterCustomData";
    static constexpr std::string_view kGameLevelData = "Data/GameLevelData";
    static constexpr std::string_view kAchievementDatas = "Data/AchievementDatas";
    static constexpr std::string_view kDailyAchievementData = "Data/DailyAchievementData";
    static constexpr std::string_view kDailyGoalData = "Data/DailyGoalData";
    static constexpr std::string_view kLetterData = "Data/LetterData";

    // The JSON of a packaged catalogue; throws when it is missing or not JSON.
    static nlohmann::json LoadJson(std::string_view resource);

    // Each catalogue from its JSON; resource names the file in errors.
    static CarGameData ReadCarGameData(const nlohmann::json& json, const std::string& resource);
    static GaraCustomData ReadGaraCustomData(const nlohmann::json& json, const std::string& resource);
    static CharacterCustomData ReadCharacterCustomData(const nlohmann::json& json,
                                                       const std::string& resource);
    static GameLevelData ReadGameLevelData(const nlohmann::json& json, const std::string& resource);
    static AchievementDatas ReadAchievementDatas(const nlohmann::json& json, const std::string& resource);
    static DailyAchievementData ReadDailyAchievementData(const nlohmann::json& json,
                                                         const std::string& resource);
    static DailyGoalData ReadDailyGoalData(const nlohmann::json& json, const std::string& resource);
    static LetterData ReadLetterData(const nlohmann::json& json, const std::string& resource);

    // Each catalogue from its packaged file.
    static CarGameData LoadCarGameData();
    static GaraCustomData LoadGaraCustomData();
    static CharacterCustomData LoadCharacterCustomData();
    static GameLevelData LoadGameLevelData();
    static AchievementDatas LoadAchievementDatas();
    static DailyAchievementData LoadDailyAchievementData();
    static DailyGoalData LoadDailyGoalData();
    static LetterData LoadLetterData();
};
