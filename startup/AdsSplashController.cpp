/*
 * Runs the start-up as one coroutine, IELoad, which awaits the services, the opening ads and the
 * next scene in turn and moves the loading bar between them. Remote values arrive on the side
 * through a callback and overwrite the ads configuration whenever they come. The bar's last
 * callback hands over to the brand flow or ends the splash. Several paths can end in
 * CompleteSplash, and its completed_ flag keeps the final event to one.
 */
#include "startup/AdsSplashController.h"

#include <memory>

#include "ads/AdsManager.h"
#include "ads/NativePlatformShowBuilder.h"
#include "framework/services/AppsFlyerManager.h"
#include "framework/ui/UILoadingController.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "startup/BrandScreenController.h"

namespace Korvath::Base::Ads {

using Firebase::FirebaseManager;
using UI::UILoadingController;

namespace {
// Seconds of game time the splash rests after the services have started.
constexpr float kRestAfterServices = 0.5f;
}  // namespace

AdsSplashController::AdsSplashController() = default;
AdsSplashController::~AdsSplashController() = default;

// A missing store or a missing key counts as not yet confirmed; a stored value other than 1 counts
// as confirmed.
bool AdsSplashController::canShowSelectBrand() const {
    const engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current();
    return !prefs || prefs->GetInt(kCanShowSelectBrandKey, 1) == 1;
}

void AdsSplashController::Start() {
    // Kept hidden until ShowBrandScreen has an opening ad to go with it.
    if (brandScreen) brandScreen->gameObject().SetActive(false);
    StartCoroutine(IELoad());
}

engine::Routine AdsSplashController::IELoad() {
    UILoadingController::SetProgress(0.2f);
    co_await AppsFlyer::AppsFlyerManager::Instance()->DoInit();
    // The defaults map reads the ads configuration here, before the ads manager's own DoInit is
    // awaited.
    co_await InitializeFirebase();
    co_await AdsManager::Instance()->DoInit();
    UILoadingController::SetProgress(0.4f);
    co_await engine::WaitForSeconds{kRestAfterServices};
    // Not awaited, so LoadInitialAds goes by whatever isUseAdInterOpen holds when it reaches that
    // check; an answer arriving later no longer affects the opening load.
    FetchAndUpdateRemoteConfigs();
    OnInitFirebaseDone.Invoke();
    if (isUseSelectBrand) co_await LoadInitialAds();
    UILoadingController::SetProgress(0.6f);
    co_await IELoadScene();
    CompleteInitialization();
    // For a brand screen confirmed earlier, the bar's callback shows no screen and does not end
    // the splash, so it is ended here.
    if (isUseSelectBrand && !canShowSelectBrand()) CompleteSplash();
}

engine::Routine AdsSplashController::InitializeFirebase() {
    co_await FirebaseManager::Instance()->DoInit(CreateDefaultRemoteConfig());
}

// Every key here is read back by UpdateCommonConfigs or UpdateBrandSpecificConfigs, so a new one
// needs a line in both places.
Firebase::ValueMap AdsSplashController::CreateDefaultRemoteConfig() {
    const AdsConfigs& c = AdsManager::Instance()->adsConfigs;
    Firebase::ValueMap defaults = {
        {"adInterOnComplete", c.adInterOnComplete},
        {"adInterOnStart", c.adInterOnStart},
        {"timePlayToShowAds", c.timePlayToShowAds},
        {"adNativeBannerHeight", c.adNativeBannerHeight},
        {"adNativeTimeReload", c.adNativeTimeReload},
        {"adLoadTimeOut", c.adLoadTimeOut},
        {"isUseAdNative", c.isUseAdNative},
        {"nativeVideoCountdownTimerDuration", c.nativeVideoCountdownTimerDuration},
        {"nativeVideoDelayBeforeCountdown", c.nativeVideoDelayBeforeCountdown},
        {"nativeVideoCloseClickableDelay", c.nativeVideoCloseClickableDelay},
        {"nativeBannerTimeReload", c.nativeBannerTimeReload},
    };
    AddGameRemoteDefaults(defaults);
    // Added under the same condition as its read-back.
    if (isUseSelectBrand) defaults.emplace_back("isUseAdInterOpen", isUseAdInterOpen);
    return defaults;
}

void AdsSplashController::FetchAndUpdateRemoteConfigs() {
    // The answer may come after the splash is over; it is applied only while this object lives.
    engine::Handle<AdsSplashController> self(this);
    FirebaseManager::Instance()->FetchRemoteData(
        [self] {
            if (!self) return;
            self->UpdateCommonConfigs();
            self->UpdateBrandSpecificConfigs();
        },
        0);
}

// Writes through a reference into the manager's own configuration, with each field's present value
// as the fallback for its key. The game's keys follow last.
void AdsSplashController::UpdateCommonConfigs() {
    FirebaseManager* fm = FirebaseManager::Instance();
    AdsConfigs& c = AdsManager::Instance()->adsConfigs;
    c.adInterOnComplete = fm->RemoteGetValueBoolean("adInterOnComplete", c.adInterOnComplete);
    c.adInterOnStart = fm->RemoteGetValueBoolean("adInterOnStart", c.adInterOnStart);
    c.timePlayToShowAds = fm->RemoteGetValueFloat("timePlayToShowAds", c.timePlayToShowAds);
    c.adNativeBannerHeight = fm->RemoteGetValueFloat("adNativeBannerHeight", c.adNativeBannerHeight);
    c.adNativeTimeReload = fm->RemoteGetValueFloat("adNativeTimeReload", c.adNativeTimeReload);
    c.adLoadTimeOut = fm->RemoteGetValueFloat("adLoadTimeOut", c.adLoadTimeOut);
    c.isUseAdNative = fm->RemoteGetValueBoolean("isUseAdNative", c.isUseAdNative);
    c.nativeVideoCountdownTimerDuration =
        fm->RemoteGetValueFloat("nativeVideoCountdownTimerDuration", c.nativeVideoCountdownTimerDuration);
    c.nativeVideoDelayBeforeCountdown =
        fm->RemoteGetValueFloat("nativeVideoDelayBeforeCountdown", c.nativeVideoDelayBeforeCountdown);
    c.nativeVideoCloseClickableDelay =
        fm->RemoteGetValueFloat("nativeVideoCloseClickableDelay", c.nativeVideoCloseClickableDelay);
    c.nativeBannerTimeReload = fm->RemoteGetValueFloat("nativeBannerTimeReload", c.nativeBannerTimeReload);
    UpdateGameRemoteConfigs();
}

void AdsSplashController::UpdateBrandSpecificConfigs() {
    // With the brand option off, the switch keeps the value set on the component.
    if (!isUseSelectBrand) return;
    isUseAdInterOpen =
        FirebaseManager::Instance()->RemoteGetValueBoolean("isUseAdInterOpen", isUseAdInterOpen);
}

// Only loads; HandleBrandSelectionFlow and ShowBrandScreen do the showing. The waits run one after
// another, so with all three ads switched on and none arriving, the delay is three times the
// limit.
engine::Routine AdsSplashController::LoadInitialAds() {
    // Each wait is bounded by the ads manager (WaitAdLoaded gives up after the settings' limit), so a
    // failed manager, a missing placement or an empty unit id costs that limit and never the start-up.
    // The manager is asked afresh after every wait rather than kept across one.
    if (canShowSelectBrand()) {
        if (isUseNormalMrecOpen) {
            AdsManager::Instance()->LoadMrec(AdsType::MrecOpen, PlacementOrder::One);
            co_await AdsManager::Instance()->WaitAdLoaded(AdsType::MrecOpen, PlacementOrder::One);
        }
        if (isUseNativeMrecOpen) {
            AdsManager::Instance()->LoadNativePlatform(PlacementOrder::Three);
            co_await AdsManager::Instance()->WaitAdLoaded(AdsType::NativePlatform, PlacementOrder::Three);
        }
    }
    // Outside the check above because the opening interstitial is shown even when the brand screen
    // was confirmed earlier.
    if (isUseAdInterOpen) {
        AdsManager::Instance()->LoadInterstitial(AdsType::InterOpen, PlacementOrder::One);
        co_await AdsManager::Instance()->WaitAdLoaded(AdsType::InterOpen, PlacementOrder::One);
    }
}

engine::Routine AdsSplashController::IELoadScene() {
    engine::Log::Info("LoadScene");
    // Started before the preloads so that the scene and the ads load side by side.
    std::shared_ptr<engine::AsyncOperation> load = gameObject().engine().LoadSceneAsync(sceneName);
    PreloadAds();
    // An unknown name has been logged by the engine; waiting for it would hold the splash for good.
    if (!load) co_return;
    while (!load->isDone()) co_await engine::NextFrame{};
}

// The opening placements (MrecOpen, InterOpen and native order Three) are left out, as
// LoadInitialAds requests those.
void AdsSplashController::PreloadAds() {
    AdsManager* ads = AdsManager::Instance();
    ads->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    ads->LoadRewarded(PlacementOrder::One);
    ads->LoadMrec(AdsType::Mrec, PlacementOrder::One);
    ads->LoadAppOpen(PlacementOrder::One);
    ads->LoadBanner(PlacementOrder::One);
    ads->LoadNativeOverlay(PlacementOrder::One);
    ads->LoadNativePlatform(PlacementOrder::One);
    ads->LoadNativePlatform(PlacementOrder::Two);
}

void AdsSplashController::CompleteInitialization() {
    engine::Handle<AdsSplashController> self(this);
    // With the brand option off the bar stops at 0.9 and is not hidden by this class.
    UILoadingController::SetProgress(isUseSelectBrand ? 1.0f : 0.9f, [self] {
        if (!self) return;
        // The brand flow runs before OnInitAdsDone. If no opening ad is loaded it ends the splash
        // at once, so OnCompleteSplash can come before OnInitAdsDone.
        if (self->isUseSelectBrand) self->HandleBrandSelectionFlow();
        self->OnInitAdsDone.Invoke();
        if (!self->isUseSelectBrand) self->CompleteSplash();
    });
}

// Shows the interstitial only if it is loaded, so one that timed out is skipped. The brand screen
// follows without waiting for the interstitial to close.
void AdsSplashController::HandleBrandSelectionFlow() {
    UILoadingController::Hide();
    AdsManager* ads = AdsManager::Instance();
    if (ads->GetAdsStatus(AdsType::InterOpen, PlacementOrder::One) == AdsEvents::LoadAvailable)
        ads->ShowInterstitial(AdsType::InterOpen, PlacementOrder::One, "Inter Open");
    if (canShowSelectBrand()) ShowBrandScreen();
}

// The MREC goes first, and the native rectangle is used when the MREC is off or not loaded. With
// both on, a timed-out MREC and a loaded native ad, the native one is shown.
void AdsSplashController::ShowBrandScreen() {
    AdsManager* ads = AdsManager::Instance();
    if (isUseNormalMrecOpen &&
        ads->GetAdsStatus(AdsType::MrecOpen, PlacementOrder::One) == AdsEvents::LoadAvailable) {
        ads->ShowMrec(AdsType::MrecOpen, PlacementOrder::One, mrecOpenPos, mrecOpenOffset, "Mrec Open");
    } else if (isUseNativeMrecOpen && ads->GetAdsStatus(AdsType::NativePlatform, PlacementOrder::Three) ==
                                          AdsEvents::LoadAvailable) {
        if (auto builder = ads->ShowNativePlatform(PlacementOrder::Three, "Default", "native_mrec_open"))
            builder->Execute();
    } else {
        CompleteSplash();
        return;
    }
    if (!brandScreen) {
        // A splash scene without its brand screen: nothing can close it, so the splash ends here.
        engine::Log::Error("AdsSplash: no brand screen to show --> complete the splash");
        CompleteSplash();
        return;
    }
    brandScreen->Show();
    engine::Handle<AdsSplashController> self(this);
    // The token is kept so that CompleteSplash can leave the close list.
    brandCloseToken_ = brandScreen->OnClose.Add([self] {
        if (self) self->CompleteSplash();
    });
}

void AdsSplashController::CheckCompleteSplash() {
    if (!canShowSelectBrand()) CompleteSplash();
}

// May be called repeatedly: hiding the ads and leaving the close list happen each time, the event
// only the first.
void AdsSplashController::CompleteSplash() {
    AdsManager* ads = AdsManager::Instance();
    if (isUseNormalMrecOpen) ads->HideMrec(AdsType::MrecOpen, PlacementOrder::One);
    if (isUseNativeMrecOpen) ads->HideNativePlatform(PlacementOrder::Three);
    if (brandScreen && brandCloseToken_ != 0) brandScreen->OnClose.Remove(brandCloseToken_);
    brandCloseToken_ = 0;
    // The game hears of the end of the splash once per launch, whichever way it ended.
    if (completed_) return;
    // Set before the event, so a listener that calls CompleteSplash again returns at the check
    // above.
    completed_ = true;
    OnCompleteSplash.Invoke();
}

}  // namespace Korvath::Base::Ads
