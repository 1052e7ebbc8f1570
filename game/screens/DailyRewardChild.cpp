/*
 * Pays one day's reward and moves on a stored day counter that each cell compares with its own
 * index. Reward and RewardX2 both go through Pay and then ChangeState, which covers the cell and
 * raises the counter; Mark reads the counter back whenever the cell is enabled.
 */
#include "game/screens/DailyRewardChild.h"

#include "game/data/FirebaseEvent.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "platform/engine/GameObject.h"

void DailyRewardChild::OnEnable() {
    Mark();
}

void DailyRewardChild::Mark() {
    const int today = PlayerPreb::DailyReward();
    // With a stored day of 2, cells 0 and 1 are covered and cell 2 is outlined.
    if (cover) cover->SetActive(day < today);
    if (outline) outline->SetActive(day == today);
}

void DailyRewardChild::Pay(int times, const char* coinSource, const char* gemSource) {
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return;
    switch (rewardType) {
        case RewardType::Coin:
            data->SetUserCoin(times * value);
            FirebaseLog::LogEarnVirtualCurrency(times * value, coinSource);
            break;
        case RewardType::Gem:
            data->SetUserGem(times * value);
            FirebaseLog::LogEarnVirtualCurrency(times * value, gemSource);
            break;
        case RewardType::Car:
            // Here value is an id and not an amount, so times must not multiply it.
            data->UnlockItem(ItemType::Car, value);
            break;
        case RewardType::Skin:
            data->UnlockItem(ItemType::Skin, value);
            break;
        case RewardType::None:
            break;
    }
}

void DailyRewardChild::Reward() {
    Pay(1, FirebaseEvent::VALUE_COIN_DAILYREWARD, FirebaseEvent::VALUE_DIAMON_DAILYREWARD);
    ChangeState();
}

void DailyRewardChild::RewardX2() {
    Pay(2, FirebaseEvent::VALUE_X2_DAILY_COIN, FirebaseEvent::VALUE_X2_DAILY_GEM);
    ChangeState();
}

void DailyRewardChild::ChangeState() {
    if (cover) cover->SetActive(true);
    PlayerPreb::SetDailyReward(PlayerPreb::DailyReward() + 1);
}
