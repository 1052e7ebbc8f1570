#include "game/data/CurrencyManager.h"

#include "framework/ui/TextExtension.h"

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
    // SEAM: subscribes to the player data service once it is merged in.
}

void CurrencyManager::OnDisable() {
    // SEAM: unsubscribes from the player data service once it is merged in.
}
