/*
 * Opens a popup with a native banner and pays one gift per opening. The countdown, No Thanks and
 * the rewarded ad all lead to Pay, where open_ lets the first through and turns the rest away. Pay
 * then stops the countdown, spawns the coins and closes the popup.
 */
#include "game/city/UICormercialGift.h"

#include "ads/AdsManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/screens/RewardedOffer.h"
#include "game/ui/ScreenPanel.h"
#include "platform/engine/GameObject.h"

namespace {
using Korvath::Base::Ads::AdsManager;
using Korvath::Base::Ads::PlacementOrder;
}  // namespace

void UICormercialGift::Init() {
    open_ = true;
    bannerUp_ = true;
    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Show();
    else
        gameObject().SetActive(true);
    AdsManager::Instance()->ShowNativeBannerPlatform(
        PlacementOrder::Two, "Default", "native_banner", [] { AdsManager::Log("NativeBannerPlatform show"); },
        [] { AdsManager::Log("NativeBannerPlatform closed"); },
        [] { AdsManager::Log("NativeBannerPlatform full screen content closed"); });
    // Reopening during a countdown starts the full wait again; the old routine would otherwise pay
    // early.
    if (countTime) StopCoroutine(countTime);
    countTime = StartCoroutine(CountTime());
}

engine::Routine UICormercialGift::CountTime() {
    co_await fiveSeconds;
    // Cleared before Pay, which would otherwise stop the very routine it is running in.
    countTime = {};
    Pay(ParCoinType::Comercial);
}

void UICormercialGift::Click_NoThanks() {
    Pay(ParCoinType::Comercial);
}

void UICormercialGift::Click_Ads() {
    if (!open_) return;
    // The plain gift must not run out while the player watches for the larger one.
    if (countTime) StopCoroutine(countTime);
    countTime = {};
    // The ad-break gift is no watched ad of the daily goals.
    RewardedOffer::Run("INTER_IN_CITY", [self = engine::Handle<UICormercialGift>(this)] {
        if (self) self->Pay(ParCoinType::ComercialX2);
    });
}

void UICormercialGift::Pay(ParCoinType kind) {
    if (!open_) return;
    open_ = false;
    if (countTime) StopCoroutine(countTime);
    countTime = {};
    if (UIGamePlayManager::Instance) UIGamePlayManager::Instance->SpawnParCoin(kind);
    Close();
}

void UICormercialGift::HideBanner() {
    // The banner shows beside the popup only; left up, it would cover the play.
    if (!bannerUp_) return;
    // Close hides the banner and may then disable the object, which calls this again through
    // OnDisable; the flag makes the second call do nothing.
    bannerUp_ = false;
    AdsManager::Instance()->HideNativePlatform(PlacementOrder::Two);
}

void UICormercialGift::Close() {
    HideBanner();
    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Hide();
    else
        gameObject().SetActive(false);
}

// Covers the object being switched off by something other than Close, so neither the countdown nor
// the banner outlives it.
void UICormercialGift::OnDisable() {
    if (countTime) StopCoroutine(countTime);
    countTime = {};
    HideBanner();
}
