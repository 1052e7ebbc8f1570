/*
 * Keeps the currency labels in step with the player's data. OnEnable subscribes to the coin and
 * gem events and runs the same handlers once from 0 for the first display; OnDisable undoes the
 * subscriptions. The distance has no subscription here: it is written once on enable and otherwise
 * changes only through OnKMChanged.
 */
#include "game/ui/CurrencyManager.h"

#include "framework/ui/TextExtension.h"
#include "game/data/UserDataManager.h"

void CurrencyManager::OnCoinChanged(int preCoins, int coins) {
    if (txtCoins)
        TextExtension::DONumber(txtCoins.get(), static_cast<float>(preCoins), static_cast<float>(coins));
}

void CurrencyManager::OnGemChanged(int preGems, int Gems) {
    if (txtGem) TextExtension::DONumber(txtGem.get(), static_cast<float>(preGems), static_cast<float>(Gems));
}

void CurrencyManager::OnKMChanged(int preKm, float Km) {
    if (txtKM) TextExtension::DONumber(txtKM.get(), static_cast<float>(preKm), Km);
}

void CurrencyManager::OnEnable() {
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return;
    // Remembered so that OnDisable removes the tokens from the very object that issued them.
    service_ = data;
    // The callback captures this, so it must be removed before the component goes away.
    coinToken_ = data->OnCoinChanged.Add([this](int pre, int now) { OnCoinChanged(pre, now); });
    gemToken_ = data->OnGemChanged.Add([this](int pre, int now) { OnGemChanged(pre, now); });
    OnCoinChanged(0, data->GetUserCoin());
    OnGemChanged(0, data->GetUserGem());
    if (txtKM) txtKM->SetText("{0:1}Km", data->GetUserKm());
}

void CurrencyManager::OnDisable() {
    // The service the counters listened to; it may have gone first at shutdown.
    if (UserDataManager* data = service_.get()) {
        data->OnCoinChanged.Remove(coinToken_);
        data->OnGemChanged.Remove(gemToken_);
    }
    service_.reset();
    coinToken_ = gemToken_ = 0;
}
