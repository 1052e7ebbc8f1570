#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

// One day cell of the daily login reward: what the day pays, a cover over a claimed day and an outline
// around today. The cell marks itself each time it is shown, so a screen shown again on a later day (a
// run that lives past midnight) shows that day.
class DailyRewardChild : public engine::Component {
  public:
    int day = 0;                                 // the cell's day index
    RewardType rewardType = RewardType::Coin;    // what the day pays
    int value = 0;                               // coins, gems, the car id or the skin id
    engine::Handle<engine::GameObject> cover;    // shown over a claimed day
    engine::Handle<engine::GameObject> outline;  // marks the day to claim

    // Pays the day plainly, then marks it claimed.
    void Reward();
    // Pays the day doubled (coins and gems; a car or skin is granted once), then marks it claimed.
    void RewardX2();
    // Marks the day claimed and moves the stored day on.
    void ChangeState();
    // Shows the cover on days before the stored day and the outline on the stored day, and neither
    // elsewhere.
    void Mark();

  protected:
    void OnEnable() override;

  private:
    void Pay(int times, const char* coinSource, const char* gemSource);
};
