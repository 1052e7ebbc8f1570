/*
 * The first holder to wake claims Instance, and the enable, disable and pause callbacks act only
 * for that holder. Catalogues are filled once during Awake, and the lookups then hand out pointers
 * into them rather than copies. The login roll-over works on stored preferences alone, so it needs
 * no catalogue.
 */
#include "game/data/GameDataManager.h"

#include <string>

#include "game/data/CatalogueError.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/PlayerPreb.h"
#include "game/data/QualityType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/QualitySettings.h"

engine::Handle<GameDataManager> GameDataManager::Instance;

namespace {

// Reward days of the first cycle and of every later one.
constexpr int kFirstCycleDays = 7;
constexpr int kLaterCycleDays = 5;

}  // namespace

// The pointer refers to an element of carGameData.playerCar, so it must not be kept across a
// reload or a change to that list.
const CarItemData* GameDataManager::GetItemCarData(int id) const {
    for (const CarItemData& car : carGameData.playerCar) {
        if (car.id == id) return &car;
    }
    return nullptr;
}

const std::vector<CharacterItem>* GameDataManager::GetCharItemArray(ItemType type) const {
    switch (type) {
        case ItemType::Glasses:
            return &characterCustomData.glasses;
        case ItemType::Hair:
            return &characterCustomData.hair;
        case ItemType::Set:
            return &characterCustomData.set;
        case ItemType::Shirt:
            return &characterCustomData.shirt;
        case ItemType::Mask:
            return &characterCustomData.mask;
        case ItemType::Pants:
            return &characterCustomData.pants;
        case ItemType::Shoes:
            return &characterCustomData.shoes;
        case ItemType::HairColor:
            return &characterCustomData.hairColor;
        default:
            return nullptr;
    }
}

void GameDataManager::LoadCatalogues() {
    // Read everything first, so a bad file leaves the holder as it was.
    CarGameData cars = CatalogueLoader::LoadCarGameData();
    GaraCustomData custom = CatalogueLoader::LoadGaraCustomData();
    GameLevelData levels = CatalogueLoader::LoadGameLevelData();
    AchievementDatas distance = CatalogueLoader::LoadAchievementDatas();
    ::DailyGoalData goals = CatalogueLoader::LoadDailyGoalData();
    DailyAchievementData daily = CatalogueLoader::LoadDailyAchievementData();
    LetterData words = CatalogueLoader::LoadLetterData();
    CharacterCustomData wardrobe = CatalogueLoader::LoadCharacterCustomData();
    carGameData = std::move(cars);
    garaCustomData = std::move(custom);
    gameLevelData = std::move(levels);
    achievementDatas = std::move(distance);
    DailyGoalData = std::move(goals);
    dailyAchievementData = std::move(daily);
    letterData = std::move(words);
    characterCustomData = std::move(wardrobe);
}

// A count of 7 in the first cycle sets the end-of-first-week flag and returns to 0, so the second
// test then fails. A count of 5 stays in the first cycle but returns to 0 once the flag is 1.
// Running this twice in a row, as a pause followed by a disable does, changes nothing further.
void GameDataManager::RollDailyLoginOver() {
    PlayerPreb::SetShowDaily(0);
    if (PlayerPreb::DailyReward() >= kFirstCycleDays) {
        PlayerPreb::SetEndFirstWeek(1);
        PlayerPreb::SetDailyReward(0);
    }
    if (PlayerPreb::DailyReward() >= kLaterCycleDays && PlayerPreb::EndFirstWeek() == 1) {
        PlayerPreb::SetDailyReward(0);
    }
}

bool GameDataManager::IsInstance() const {
    return Instance.get() == this;
}

void GameDataManager::Awake() {
    GameDataManager* recorded = Instance.get();
    // A recorded holder already marked for destruction does not block this one, which takes its
    // place.
    if (recorded && recorded != this && !recorded->IsDestroyRequested()) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
    gameObject().engine().DontDestroyOnLoad(&gameObject());
    // Only the car list is tested: if it is empty, loading replaces the other catalogues too, even
    // ones already filled.
    if (!carGameData.playerCar.empty()) return;  // a scene builder has filled the catalogues in
    try {
        LoadCatalogues();
    } catch (const CatalogueError& e) {
        // The holder stays in place after a failed load with its car list still empty, so
        // GetItemCarData returns nullptr for every id.
        engine::Log::Error(std::string("GameDataManager: catalogue not loaded: ") + e.what());
    }
}

void GameDataManager::OnEnable() {
    if (IsInstance())
        engine::QualitySettings::SetQualityLevel(static_cast<int>(QualityChoice(PlayerPreb::Quality())));
}

// A holder that has been replaced as Instance no longer passes this check, so its late disable
// leaves the reward count alone.
void GameDataManager::OnDisable() {
    if (IsInstance()) RollDailyLoginOver();
}

void GameDataManager::OnApplicationPause(bool paused) {
    if (paused && IsInstance()) RollDailyLoginOver();
}
