/*
 * Pays a pick-up when it is taken and keeps the city's coinCollected in step with it.
 * CollectedAction switches the item off, pays by its type and counts it; On takes it out of the
 * count when it is available again. The counted_ flag links the two calls.
 */
#include "game/city/Money.h"

#include "game/city/GameManager.h"
#include "game/city/UIGameOtherGift.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "platform/render/ParticleSystem.h"

void Money::CollectedAction() {
    if (particle) particle->Play();
    Off();
    UserDataManager* data = UserDataManager::Instance.get();
    if (collectItemType == CollectItemType::MoutainMoney) {
        if (data) data->SetUserCoin(kCoins);
        FirebaseLog::LogEarnVirtualCurrency(kCoins, "main_city");
    } else if (collectItemType == CollectItemType::Gem) {
        if (data) data->SetUserGem(kGems);
        FirebaseLog::LogEarnVirtualCurrency(kGems, "main_city_diamond");
    }
    // The flag is set only when a GameManager took the count, so On never subtracts a pick-up that
    // was not added.
    if (GameManager* city = GameManager::Instance.get(); city && !counted_) {
        ++city->coinCollected;
        counted_ = true;
    }
    if (collectItemType == CollectItemType::MoutainMoney) {
        UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
        if (hud && hud->uIGameOtherGift) hud->uIGameOtherGift->ShowBonusCoin();
        const int coin = static_cast<int>(AchievementType::CollectCoin);
        // The achievement counts pick-ups, not the coins paid: a progress of 3 becomes 4, not 503.
        PlayerPreb::SetDailyAchievement(coin, PlayerPreb::GetDailyAchievement(coin) + 1);
    }
}

void Money::Off() {
    CollectItem::Off();
    if (cirlceGlow) cirlceGlow->Stop();
}

void Money::On() {
    CollectItem::On();
    if (cirlceGlow) cirlceGlow->Play();
    // Only a pick-up taken in this visit is in the count; one still cooling from an earlier visit never was.
    if (!counted_) return;
    counted_ = false;
    if (GameManager* city = GameManager::Instance.get(); city && city->coinCollected > 0)
        --city->coinCollected;
}
