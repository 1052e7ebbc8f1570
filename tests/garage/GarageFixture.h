#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/Character.h"
#include "game/screens/GaraCamera.h"
#include "game/screens/GaraManager.h"
#include "game/screens/UIChooseCar.h"
#include "game/screens/UIGaraCustom.h"
#include "game/screens/UIGaraManager.h"
#include "game/ui/ScreenPanel.h"
#include "platform/anim/Animator.h"
#include "platform/app/LocalClock.h"
#include "platform/app/ScopedLocalTime.h"
#include "platform/sdk/analytics/Analytics.h"
#include "tests/ui_root/RootFixture.h"

namespace garage_test {

using engine::sdk::analytics::RecordedEvent;

// The game's scenes with the real catalogues, a player record, the analytics stand-in taking events and
// a local clock that only moves when told. Open() starts in the garage as a launch does.
class GarageFixture : public ui_root_test::RootFixture {
  protected:
    // A later launch that has chosen its first car and claimed today's reward: the garage screen opens.
    static void ReturningPlayer() {
        PlayerPreb::SetFirstTimeOpenGame(1);
        PlayerPreb::SetShowDaily(1);
        PlayerPreb::SetFirstTimeTryCar(1);
    }
    // Starts in the garage with the catalogues loaded and lets the first screen finish coming in.
    void Open() {
        world.Create("GameDataManager")->AddComponent<GameDataManager>();
        Start(GameScenes::kGarage);
        StartAnalytics();
        world.RunFor(1.0);
    }
    UserDataManager& Data() { return *UserDataManager::Instance; }
    // Sets the balances (a new record starts with 2000 coins).
    void SetCoins(int coins) { Data().SetUserCoin(coins - Data().GetUserCoin()); }
    void SetGems(int gems) { Data().SetUserGem(gems - Data().GetUserGem()); }
    // Gives the player the car the garage shows first (a new record equips car 0 without owning it).
    int OwnEquippedCar() {
        const int car = Data().GetCurrentItemUserUse(ItemType::Car);
        Data().UnlockItem(ItemType::Car, car);
        Select(car);
        return car;
    }
    UIGaraManager& Gara() { return *UIInstance::Instance->uiGara; }
    GaraManager& Garage() { return *GaraManager::Instance; }
    std::string CameraView() { return Garage().garaCamera->animator->currentStateName(); }
    // Selects a car the way a tile tap does.
    void Select(int carId) {
        UIInstance::Instance->onItemChanged.Invoke(*GameDataManager::Instance->GetItemCarData(carId));
    }
    // The events the analytics SDK received since the last call.
    std::vector<RecordedEvent> TakeEvents() {
        auto all = analytics->runtime().Events();
        std::vector<RecordedEvent> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    // The events of one name among those.
    static std::vector<RecordedEvent> Named(const std::vector<RecordedEvent>& events,
                                            const std::string& name) {
        std::vector<RecordedEvent> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }
    // The text of a parameter of an event, or "" when it has none of that name.
    static std::string Param(const RecordedEvent& e, const std::string& key) {
        for (const auto& p : e.parameters)
            if (p.name == key) {
                if (const auto* text = std::get_if<std::string>(&p.value)) return *text;
            }
        return "";
    }
    static float Goal(GoalType type) { return PlayerPreb::GetDailyGoal(EnumNumber(type)); }
    static float Achievement(AchievementType type) {
        return PlayerPreb::GetDailyAchievement(EnumNumber(type));
    }

    std::shared_ptr<engine::ManualLocalTime> clock =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2026, 12, 26, 10, 0, 0));
    engine::ScopedLocalTime localClock_{clock};

  private:
    std::size_t seen_ = 0;
};

}  // namespace garage_test
