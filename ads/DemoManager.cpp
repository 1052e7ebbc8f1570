/*
 * Connects a panel of buttons to the ads manager, so that each ad format can be loaded, shown and
 * hidden by hand. OnEnable binds the buttons to the methods below, most of which forward one call
 * with the shared order field; the native platform ads use fixed orders instead. DoInit brings up
 * the ads manager, analytics and attribution one after another, and remote values may later
 * overwrite the manager's configuration. The button handlers use the AdsManager instance directly,
 * so it must exist before a click.
 */
#include "ads/DemoManager.h"

#include <cmath>

#include "ads/AdLayoutHelper.h"
#include "ads/AdmobNativeController.h"
#include "ads/AdsManager.h"
#include "ads/Vector2Int.h"
#include "framework/services/AppsFlyerManager.h"
#include "framework/services/FirebaseManager.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Screen.h"

using Korvath::Base::Ads::AdsManager;
using Korvath::Base::Ads::AdsType;
using Korvath::Base::Ads::PlacementOrder;

namespace {
constexpr const char* kDefault = "Default";
}  // namespace

// Listeners stay attached while the panel is disabled, hence the flag. A button handle assigned
// after the first enabling gets no listener.
void DemoManager::OnEnable() {
    if (listenersAdded_) return;
    listenersAdded_ = true;
    // Binds one button to one member function and skips buttons that are not set. The listener
    // captures a handle rather than the bare this pointer, so a click after the component is
    // destroyed does nothing.
    auto on = [this](engine::Handle<engine::Button>& button, void (DemoManager::*action)()) {
        if (!button) return;
        engine::Handle<DemoManager> self(this);
        button->onClick.Add([self, action] {
            if (self) (self.get()->*action)();
        });
    };
    on(initBtn, &DemoManager::InitAdsManager);
    on(loadInterstitialBtn, &DemoManager::LoadInterstitial);
    on(showInterstitialBtn, &DemoManager::ShowInterstitial);
    on(loadRewardedBtn, &DemoManager::Loadrewarded);
    on(showRewardedBtn, &DemoManager::ShowRewarded);
    on(loadAppOpenBtn, &DemoManager::LoadAppOpen);
    on(showAppOpenBtn, &DemoManager::ShowAppOpen);
    on(loadBannerBtn, &DemoManager::LoadBanner);
    on(showBannerBtn, &DemoManager::ShowBanner);
    on(hideBannerBtn, &DemoManager::HideBanner);
    on(loadMrecBtn, &DemoManager::LoadMrec);
    on(showMrecBtn, &DemoManager::ShowMrec);
    on(hideMrecBtn, &DemoManager::HideMrec);
    on(loadNativeOverlayBtn, &DemoManager::LoadNativeOverlay);
    on(showNativeOverlayBtn, &DemoManager::ShowNativeOverlay);
    on(hideNativeOverlayBtn, &DemoManager::HideNativeOverlay);
    // The overlay's own close button takes the same path as the panel's hide button.
    on(nativeOverlayCloseBtn, &DemoManager::HideNativeOverlay);
    on(loadNativeBtn, &DemoManager::LoadNative);
    on(showNativeBtn, &DemoManager::ShowNative);
    on(hideNativeBtn, &DemoManager::HideNative);
    on(loadNativeVideoPlatformBtn, &DemoManager::LoadNativeVideoPlatform);
    on(showNativeVideoPlatformBtn, &DemoManager::ShowNativeVideoPlatform);
    on(hideNativeVideoPlatformBtn, &DemoManager::HideNativeVideoPlatform);
    on(loadNativeBannerPlatformBtn, &DemoManager::LoadNativeBannerPlatform);
    on(showNativeBannerPlatformBtn, &DemoManager::ShowNativeBannerPlatform);
    on(hideNativeBannerPlatformBtn, &DemoManager::HideNativeBannerPlatform);
    on(adjustLayoutForNativeBannerBtn, &DemoManager::AdjustLayoutForNativeBanner);
}

// The order matters: the manager's configuration is read only after its own start has finished,
// and those values then become the remote defaults.
engine::Routine DemoManager::DoInit() {
    AdsManager* ads = AdsManager::Instance();
    co_await ads->DoInit();
    const auto& c = ads->adsConfigs;
    // A local of the coroutine, so it stays alive in the coroutine frame while the analytics start
    // is awaited.
    Korvath::Base::Firebase::ValueMap defaults = {
        {"adInterOnComplete", c.adInterOnComplete},   {"adInterOnStart", c.adInterOnStart},
        {"timePlayToShowAds", c.timePlayToShowAds},   {"adNativeBannerHeight", c.adNativeBannerHeight},
        {"adNativeTimeReload", c.adNativeTimeReload},
    };
    auto* firebase = Korvath::Base::Firebase::FirebaseManager::Instance();
    co_await firebase->DoInit(defaults);
    // The fetch is not awaited, so attribution starts without waiting for the remote values.
    firebase->FetchRemoteData(
        [] {
            // Both managers are looked up again when the callback runs, and it gives up if either
            // is gone. It captures nothing, so it does not depend on this panel still existing.
            auto* fm = Korvath::Base::Firebase::FirebaseManager::Instance();
            auto* manager = AdsManager::Instance();
            if (!fm || !manager) return;
            auto& configs = manager->adsConfigs;
            // Each read passes the current setting along with its key, and the result replaces
            // that setting in place.
            configs.adInterOnComplete =
                fm->RemoteGetValueBoolean("adInterOnComplete", configs.adInterOnComplete);
            configs.adInterOnStart = fm->RemoteGetValueBoolean("adInterOnStart", configs.adInterOnStart);
            configs.timePlayToShowAds =
                fm->RemoteGetValueFloat("timePlayToShowAds", configs.timePlayToShowAds);
            configs.adNativeBannerHeight =
                fm->RemoteGetValueFloat("adNativeBannerHeight", configs.adNativeBannerHeight);
            configs.adNativeTimeReload =
                fm->RemoteGetValueFloat("adNativeTimeReload", configs.adNativeTimeReload);
        },
        12);
    co_await Korvath::Base::AppsFlyer::AppsFlyerManager::Instance()->DoInit();
}

void DemoManager::InitAdsManager() {
    // Returns without waiting for the start to finish; every click begins another run of DoInit.
    StartCoroutine(DoInit());
}

void DemoManager::LoadInterstitial() {
    // Load and show both read the order field at the time of the click, so changing it in between
    // makes them address different placements.
    AdsManager::Instance()->LoadInterstitial(AdsType::Interstitial, order);
}

void DemoManager::ShowInterstitial() {
    AdsManager::Instance()->ShowInterstitial(AdsType::Interstitial, order, kDefault,
                                             [] { AdsManager::Log("Interstitial closed"); });
}

void DemoManager::Loadrewarded() {
    AdsManager::Instance()->LoadRewarded(order);
}

void DemoManager::ShowRewarded() {
    AdsManager::Instance()->ShowRewarded(order, kDefault, [] { AdsManager::Log("Rewarded successfully"); });
}

void DemoManager::LoadAppOpen() {
    AdsManager::Instance()->LoadAppOpen(order);
}

void DemoManager::ShowAppOpen() {
    AdsManager::Instance()->ShowAppOpen(order, kDefault);
}

void DemoManager::LoadBanner() {
    AdsManager::Instance()->LoadBanner(order);
}

void DemoManager::ShowBanner() {
    AdsManager::Instance()->ShowBanner(order, kDefault);
}

void DemoManager::HideBanner() {
    AdsManager::Instance()->HideBanner(order);
}

void DemoManager::LoadMrec() {
    AdsManager::Instance()->LoadMrec(AdsType::Mrec, order);
}

Korvath::Base::Ads::AdsPos DemoManager::DropdownPosition() const {
    // The index is cast unchecked, so the dropdown's options must follow the numeric values of
    // AdsPos: option 2 becomes the position with value 2. Without a dropdown the value is 0.
    return static_cast<Korvath::Base::Ads::AdsPos>(MrecPosDropdown ? MrecPosDropdown->value() : 0);
}

void DemoManager::ShowMrec() {
    AdsManager::Instance()->ShowMrec(AdsType::Mrec, order, DropdownPosition(),
                                     Korvath::Base::Ads::Vector2Int{0, 0}, kDefault);
}

void DemoManager::HideMrec() {
    AdsManager::Instance()->HideMrec(AdsType::Mrec, order);
}

void DemoManager::LoadNativeOverlay() {
    AdsManager::Instance()->LoadNativeOverlay(order);
}

// Shows the overlay in a custom style at the dropdown's position. The backdrop follows the ad's
// callbacks rather than the click: it goes on when the show is reported and off when the close is.
void DemoManager::ShowNativeOverlay() {
    engine::sdk::ads::NativeTemplateStyle style;
    style.templateId = "medium";
    style.mainBackgroundColor = {1, 0, 0, 1};
    style.callToActionText.backgroundColor = {0, 1, 0, 1};
    style.callToActionText.textColor = {0, 0, 0, 1};
    style.callToActionText.fontSize = 20;
    style.callToActionText.bold = true;
    const float scale = engine::sdk::ads::MobileAds::GetDeviceScale();
    const engine::Rect safe = engine::Screen::safeArea();
    // Dividing by the device scale turns screen pixels into density-independent units; the ad gets
    // two thirds of the safe width and all of its height. A safe area of 1080 by 2400 at scale 3
    // gives 1080 / 3 / 1.5 = 240 and 2400 / 3 = 800.
    const Korvath::Base::Ads::Vector2Int size{
        static_cast<int>(std::nearbyint(safe.width / scale / 1.5)),
        static_cast<int>(std::nearbyint(safe.height / scale)),
    };
    // A copy of the handle lets the callbacks work without the panel, and checking it covers a
    // backdrop that is unset or already destroyed.
    engine::Handle<engine::GameObject> bg = nativeOverlayBG;
    AdsManager::Instance()->ShowNativeOverlay(
        order, style, DropdownPosition(), size, Korvath::Base::Ads::Vector2Int{0, 0}, kDefault,
        [bg] {
            if (bg) bg->SetActive(true);
            AdsManager::Log("NativeOverlay show");
        },
        [bg] {
            AdsManager::Log("NativeOverlay closed");
            if (bg) bg->SetActive(false);
        });
}

void DemoManager::HideNativeOverlay() {
    // Does not touch the backdrop; only the close callback passed at show time switches it off.
    AdsManager::Instance()->HideNativeOverlay(order);
}

void DemoManager::LoadNative() {
    // The two ads are checked separately, so a panel with just one of them assigned still works.
    if (nativeAdsMrec) nativeAdsMrec->LoadAds();
    if (nativeAdsBanner) nativeAdsBanner->LoadAds();
}

void DemoManager::ShowNative() {
    if (nativeAdsMrec) nativeAdsMrec->ShowAds(nativeAdsMrec->position);
    if (nativeAdsBanner) nativeAdsBanner->ShowAds(kDefault);
}

void DemoManager::HideNative() {
    if (nativeAdsMrec) nativeAdsMrec->HideAds();
    if (nativeAdsBanner) nativeAdsBanner->HideAds();
}

void DemoManager::LoadNativeVideoPlatform() {
    // Fixed to order One, while the native banner uses Two, so the order field has no effect on
    // either and the two keep separate placements.
    AdsManager::Instance()->LoadNativePlatform(PlacementOrder::One);
}

// The video takes the banner's place: once it is reported shown, the banner of order Two is
// hidden, and once it closes, the banner is shown. That happens even if no banner was visible
// before. The handle guards against the panel being destroyed while the video is up.
void DemoManager::ShowNativeVideoPlatform() {
    engine::Handle<DemoManager> self(this);
    AdsManager::Instance()->ShowNativeVideoPlatform(
        PlacementOrder::One, kDefault, "native_template",
        [self] {
            AdsManager::Log("NativeVideoPlatform show");
            if (self) self->HideNativeBannerPlatform();
        },
        [self] {
            AdsManager::Log("NativeVideoPlatform closed");
            if (self) self->ShowNativeBannerPlatform();
        },
        [] { AdsManager::Log("NativeVideoPlatform full screen content closed"); });
}

void DemoManager::HideNativeVideoPlatform() {
    AdsManager::Instance()->HideNativePlatform(PlacementOrder::One);
}

void DemoManager::LoadNativeBannerPlatform() {
    AdsManager::Instance()->LoadNativePlatform(PlacementOrder::Two);
}

// Also called from the video's close callback. Its own callbacks only log, so the two shows cannot
// trigger each other in a loop.
void DemoManager::ShowNativeBannerPlatform() {
    AdsManager::Instance()->ShowNativeBannerPlatform(
        PlacementOrder::Two, kDefault, "native_banner", [] { AdsManager::Log("NativeBannerPlatform show"); },
        [] { AdsManager::Log("NativeBannerPlatform closed"); },
        [] { AdsManager::Log("NativeBannerPlatform full screen content closed"); });
}

void DemoManager::HideNativeBannerPlatform() {
    AdsManager::Instance()->HideNativePlatform(PlacementOrder::Two);
}

void DemoManager::AdjustLayoutForNativeBanner() {
    // The height is fixed here and does not follow the remotely configurable adNativeBannerHeight.
    if (adLayoutHelper) adLayoutHelper->AdjustLayoutForNativeBanner(60);
}

// OnEnable binds no button to this method.
void DemoManager::AAAAA() {
    AdsManager::Instance()->GetAdsStatus(AdsType::Native, order);
}
