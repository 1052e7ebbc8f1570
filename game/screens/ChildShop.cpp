/*
 * Runs one slot of a chain in which the stored ShopReward number is the id of the slot that can be
 * claimed: lower ids are done, higher ones locked. A press reaches Claim directly or through the
 * rewarded ad. Claim checks the number again, moves it on, and only then pays the coins or gems.
 */
#include "game/screens/ChildShop.h"

#include <string>

#include "ads/AdsManager.h"
#include "game/data/DailyProgress.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/UIShop.h"
#include "game/ui/UIInstance.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/ui/Button.h"

namespace {

void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

std::string ChildShop::AdLabel(int slot) {
    return "SHOP_REWARD_ADS_" + std::to_string(slot);
}

// With the stored number at 2, slots 0 and 1 turn done and slot 3 locks. Slot 2 gets only its
// badge here; its button, cover and effect stay as they were.
void ChildShop::OnEnable() {
    if (!UIInstance::Instance) return;
    SetActive(ads, true);
    const int claimed = PlayerPreb::ShopReward();
    if (id > claimed)
        RewardLock();
    else if (id < claimed)
        RewardDone();
}

void ChildShop::RewardLock() {
    SetActive(ads, false);
    SetActive(locked, true);
    SetActive(cover, false);
    if (partical) partical->Stop();
    if (btn) btn->SetInteractable(false);
}

void ChildShop::RewardReady() {
    SetActive(ads, true);
    SetActive(locked, false);
    SetActive(cover, false);
    if (btn) btn->SetInteractable(true);
    if (partical) partical->Play();
}

void ChildShop::RewardDone() {
    if (btn) btn->SetInteractable(false);
    SetActive(ads, false);
    SetActive(locked, false);
    SetActive(cover, true);
    if (partical) partical->Stop();
}

void ChildShop::Click() {
    if (PlayerPreb::ShopReward() != id) return;  // not the ready slot
    if (PlayerPreb::RemoveAds() == 1) {
        Claim(false);
        return;
    }
    using namespace Korvath::Base::Ads;
    AdsManager* manager = AdsManager::Instance();
    // The shop pauses the city; the ad needs time running to play.
    if (manager->GetAdsStatus(AdsType::Rewarded, PlacementOrder::One) == AdsEvents::LoadAvailable)
        engine::Time::SetTimeScale(1);
    // The reward may arrive after this slot is gone, so the callback holds a handle and tests it
    // before use.
    engine::Handle<ChildShop> self(this);
    manager->ShowRewarded(PlacementOrder::One, AdLabel(id), [self] {
        if (self) self->Claim(true);
    });
}

void ChildShop::Claim(bool logCurrency) {
    // A second ad's reward, or one arriving after the chain moved on, pays nothing.
    if (PlayerPreb::ShopReward() != id) return;
    if (btn) btn->SetInteractable(false);
    // Moved on before anything is paid, so a repeated call for this slot stops at the check above.
    // Claiming slot 2 stores 3.
    PlayerPreb::SetShopReward(id + 1);
    // True for slot 0 alone, so the stored time is that of the chain's first claim.
    if (id + 1 == 1) PlayerPreb::SetTimeClaimShop(engine::LocalClock::Now());
    UIShop* shop = UIInstance::Instance ? UIInstance::Instance->uIShop.get() : nullptr;
    if (shop) shop->Process();
    if (UserDataManager* data = UserDataManager::Instance.get()) {
        if (rewardType == RewardType::Gem) {
            data->SetUserGem(value);
            if (logCurrency) FirebaseLog::LogEarnVirtualCurrency(value, FirebaseEvent::VALUE_GIFT_DIAMOND);
        } else if (rewardType == RewardType::Coin) {
            data->SetUserCoin(value);
            if (logCurrency) FirebaseLog::LogEarnVirtualCurrency(value, FirebaseEvent::VALUE_GIFT_COIN);
        }
    }
    if (shop) shop->CheckTime();
    // Reached with and without an ad, so a claim with RemoveAds at 1 counts too.
    DailyProgress::CountWatchedAd();
}
