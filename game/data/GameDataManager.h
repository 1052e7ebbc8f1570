#pragma once

#include <vector>

#include "game/data/AchievementDatas.h"
#include "game/data/CarGameData.h"
#include "game/data/CharacterCustomData.h"
#include "game/data/DailyAchievementData.h"
#include "game/data/DailyGoalData.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLevelData.h"
#include "game/data/GaraCustomData.h"
#include "game/data/LetterData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

// The one persistent holder of the game's catalogues. The first holder records itself as Instance, keeps
// its object across scene loads and loads the catalogues from the packaged files (unless a scene builder
// filled them in first); any later holder removes its own object. While enabled it applies the stored
// graphics quality; when disabled, and when the application goes to the background, it rolls the daily
// login reward over to the next cycle.
class GameDataManager : public engine::Component {
  public:
    // The live holder; empty when there is none (a destroyed holder counts as absent).
    static engine::Handle<GameDataManager> Instance;

    CarGameData carGameData;                    // the cars
    GaraCustomData garaCustomData;              // the car customisation pieces
    GameLevelData gameLevelData;                // the challenge levels
    AchievementDatas achievementDatas;          // the distance achievements
    ::DailyGoalData DailyGoalData;              // the daily goal sets
    DailyAchievementData dailyAchievementData;  // the daily achievements
    LetterData letterData;                      // the hidden words
    CharacterCustomData characterCustomData;    // the driver wardrobe

    // The first player car with that id, or nullptr.
    const CarItemData* GetItemCarData(int id) const;
    // The wardrobe list of a kind of piece, or nullptr for a kind that is not a wardrobe piece.
    const std::vector<CharacterItem>* GetCharItemArray(ItemType type) const;

    // Loads every catalogue from its packaged file, all or none; throws a CatalogueError naming the file.
    void LoadCatalogues();
    // The daily login reward's roll-over: seven reward days in the first cycle, five in every later one.
    static void RollDailyLoginOver();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

  private:
    // True for the recorded holder; a duplicate about to go does nothing.
    bool IsInstance() const;
};
