/*
 * Takes the game's ad requests, starts the network components found below its own game object and
 * passes each request on to one of them. Load, show and hide requests are dropped until the start
 * has finished. Interstitial, rewarded, app-open, banner and MREC requests go to the network that
 * the settings list first, while native overlay and plug-in native requests go to the AdMob
 * network. Two pieces of shared state steer full-screen ads: the time of the last one, written by
 * SetStatus and read by IsTimeToShowAd, and the set of placements now presenting, which keeps a
 * resume caused by an ad from opening another.
 */
#include "ads/AdsManager.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "ads/AdmobNetworkController.h"
#include "ads/AdsNetworkBase.h"
#include "ads/AdsSettings.h"
#include "ads/NativePlatformShowBuilder.h"
#include "framework/services/AppsFlyerManager.h"
#include "framework/services/FirebaseManager.h"
#include "framework/services/InvariantText.h"
#include "framework/ui/UIToatsController.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace Korvath::Base::Ads {

namespace attribution = engine::sdk::attribution;

namespace {

// How far in the past the last full-screen ad counts as shown when the manager is made.
constexpr double kInitialShowAgeSeconds = 600;
// The wait after each network's start.
constexpr float kNetworkStartGapSeconds = 0.25f;

// The kinds whose successful show restarts the wait that IsTimeToShowAd measures. InterOpen is not
// among them, so a start-up interstitial leaves the wait as it was. Rewarded is, although
// ShowRewarded itself does not check the wait.
bool IsFullScreenCooldownKind(AdsType type) {
    return type == AdsType::Interstitial || type == AdsType::Rewarded || type == AdsType::AppOpen;
}

}  // namespace

// Dating the last show 600 seconds back lets the first full-screen ad through: with the default
// wait of 20 seconds, 20 <= 600 holds at once. A configured wait above 600 would delay even the
// first ad.
AdsManager::AdsManager() : lastTimeShowAd(engine::LocalClock::Now().AddSeconds(-kInitialShowAgeSeconds)) {}

AdsManager::~AdsManager() = default;

// --- Start ---

engine::Routine AdsManager::DoInit() {
    // Failed is not final: only Initialized turns a later call away, so the start can be run again
    // once the settings list a network.
    if (SettingsAds().AdsNetworks().empty()) {
        LogError("AdsNetworks NULL or Empty --> return");
        status = InitiationStatus::Failed;
        co_return;
    }
    if (status == InitiationStatus::Initialized) {
        LogError("AdsManager already initialized");
        co_return;
    }
    status = InitiationStatus::Initializing;
    // Emptied before it is filled again, so that a repeated start does not list a network twice.
    adsNetworks.clear();
    for (AdsNetworkBase* network : gameObject().GetComponentsInChildren<AdsNetworkBase>())
        adsNetworks.emplace_back(network);
    // The loop suspends between networks, and other code may run meanwhile. Walking a copy keeps
    // its iterators valid even if adsNetworks is changed during a wait.
    std::vector<engine::Handle<AdsNetworkBase>> starting = adsNetworks;
    for (engine::Handle<AdsNetworkBase>& network : starting) {
        // The component may have been destroyed while an earlier network was starting, hence the
        // check on the handle. Networks start strictly one after another, and the gap follows each
        // of them, so two networks add half a second of waiting.
        if (network) co_await network->DoInit();
        co_await engine::WaitForSeconds{kNetworkStartGapSeconds};
    }
    // A network whose own start failed still takes requests; its placements try to load.
    status = InitiationStatus::Initialized;
}

// Returns while the start may still be running; requests made before it ends are refused and
// logged by IsInitialized.
void AdsManager::Init() {
    StartCoroutine(DoInit());
}

// Besides answering, it logs an error with the reason on every refusal. The return after the
// switch serves a status value outside the enumeration.
bool AdsManager::IsInitialized() const {
    switch (status) {
        case InitiationStatus::Initialized:
            return true;
        case InitiationStatus::NotInitialized:
            LogError("AdsManager is not initialized");
            return false;
        case InitiationStatus::Initializing:
            LogError("AdsManager initializing");
            return false;
        case InitiationStatus::Failed:
            LogError("AdsManager initial failed");
            return false;
    }
    return false;
}

// --- Networks ---

AdsNetworks AdsManager::DefaultMediation() {
    const auto& networks = SettingsAds().AdsNetworks();
    // Zero is no named AdsNetworks value, so with an empty list GetNetwork finds no named network
    // for it and the request ends there.
    return networks.empty() ? static_cast<AdsNetworks>(0) : networks.front();
}

// Compares the whole value rather than testing bits, so a combination of flags does not find a
// network that has one of them. Handles whose component is gone are skipped, and the first match
// wins.
AdsNetworkBase* AdsManager::GetNetwork(AdsNetworks network) {
    for (const engine::Handle<AdsNetworkBase>& n : adsNetworks)
        if (n && n->GetNetworkType() == network) return n.get();
    return nullptr;
}

AdsNetworkBase* AdsManager::DefaultNetwork() {
    // Before the start there is no network to find, and no reason to read the settings for one.
    if (adsNetworks.empty()) return nullptr;
    // There is no fallback to the second entry: if the settings list Max before Admob and only an
    // AdMob component exists, the result is nullptr.
    return GetNetwork(DefaultMediation());
}

// The native operations are not part of AdsNetworkBase, so their callers need the concrete class.
// The cast yields nullptr both for a missing network and for a component of another class, which
// leaves callers a single check.
AdmobNetworkController* AdsManager::AdmobNetwork() {
    return dynamic_cast<AdmobNetworkController*>(GetNetwork(AdsNetworks::Admob));
}

engine::Camera* AdsManager::AdsCamera() const {
    return adsCamera.get();
}

// --- Full-screen ads ---

void AdsManager::LoadInterstitial(AdsType interType, PlacementOrder order) {
    // Two checks guard a request here: before the start has finished it is refused with an error
    // in the log, and without a default network it is dropped silently. The banner and MREC
    // requests follow the same pattern.
    if (!IsInitialized()) return;
    if (AdsNetworkBase* n = DefaultNetwork()) n->LoadInterstitial(interType, order);
}

void AdsManager::ShowInterstitial(AdsType interType, PlacementOrder order, std::string position,
                                  std::function<void()> OnClose) {
    if (!IsInitialized()) return;
    // The wait applies to every interType, InterOpen included. When a request ends at one of these
    // checks OnClose is not called, so a caller must not depend on it alone to carry on.
    if (!IsTimeToShowAd()) return;
    if (AdsNetworkBase* n = DefaultNetwork())
        n->ShowInterstitial(interType, order, std::move(position), std::move(OnClose));
}

void AdsManager::LoadRewarded(PlacementOrder order) {
    if (!IsInitialized()) return;
    if (AdsNetworkBase* n = DefaultNetwork()) n->LoadRewarded(order);
}

// Not held back by the wait between full-screen ads. The toast also appears when there is no
// default network, because GetAdsStatus then answers None.
void AdsManager::ShowRewarded(PlacementOrder order, std::string position, std::function<void()> OnRewarded) {
    if (!IsInitialized()) return;
    if (AdsNetworkBase* n = DefaultNetwork())
        n->ShowRewarded(order, std::move(position), std::move(OnRewarded));
    // An ad that was ready is still LoadAvailable here (its show result comes later), so the toast only
    // tells the player that there was nothing to show.
    if (GetAdsStatus(AdsType::Rewarded, order) != AdsEvents::LoadAvailable)
        UI::UIToatsController::Show("Ads not available", 0.5f, UI::ToastPosition::BottomCenter);
}

void AdsManager::LoadAppOpen(PlacementOrder order) {
    if (!IsInitialized()) return;
    if (AdsNetworkBase* n = DefaultNetwork()) n->LoadAppOpen(order);
}

void AdsManager::ShowAppOpen(PlacementOrder order, std::string position) {
    if (!IsInitialized()) return;
    // Checked ahead of the wait and of the hiding below, so that a missing ad costs the player no
    // banner.
    if (GetAdsStatus(AdsType::AppOpen, order) != AdsEvents::LoadAvailable) {
        LogWarning("AppOpen is not available --> return");
        return;
    }
    if (!IsTimeToShowAd()) return;
    AdsNetworkBase* n = DefaultNetwork();
    if (!n) return;
    // Banners and MRECs go only after every check has passed, so a dropped request leaves them on
    // screen. This function does not bring them back.
    n->HideAllBanner();
    n->HideAllMrec();
    n->ShowAppOpen(order, std::move(position));
}

bool AdsManager::IsTimeToShowAd() {
    const double elapsed = engine::LocalClock::Now().SecondsSince(lastTimeShowAd);
    // A clock set back behind the last show would otherwise hold full-screen ads for the length of the shift.
    const bool canShow =
        elapsed < 0 || adsConfigs.timePlayToShowAds <= static_cast<double>(std::floor(elapsed));
    LogWarning("Total Time play: " + InvariantText::Number(static_cast<float>(elapsed)) +
               " - Time to show ads: " + InvariantText::Number(adsConfigs.timePlayToShowAds) +
               " - Can show ads: " + InvariantText::Bool(canShow));
    return canShow;
}

// The address is only a key and is never dereferenced here. A placement that reports true has to
// report false later with the same address, because nothing else in these functions removes its
// entry.
void AdsManager::SetFullScreenPresenting(const void* placement, bool presenting) {
    if (presenting)
        presenting_.insert(placement);
    else
        presenting_.erase(placement);
}

void AdsManager::OnApplicationPause(bool paused) {
    engine::Log::Info(std::string("OnApplicationPause: ") + InvariantText::Bool(paused));
    if (paused) {
        // Remembered at the pause because the ad may end in the background: by the time the game
        // resumes its entry can be gone, and the return would look like the player's own.
        pausedDuringFullScreen_ = IsFullScreenPresenting();
        return;
    }
    const bool afterFullScreen = pausedDuringFullScreen_ || IsFullScreenPresenting();
    // Cleared before the early returns below, so that one pause cannot influence the resume after
    // the next one.
    pausedDuringFullScreen_ = false;
    // Reads status directly instead of calling IsInitialized, since resuming during the start is
    // normal and should not log an error.
    if (status != InitiationStatus::Initialized) return;
    // A full-screen ad sends the game to the background and back; that return is not the player's.
    if (afterFullScreen) {
        Log("Resume from a full-screen ad --> no AppOpen");
        return;
    }
    StartCoroutine(ShowAppOpenAfterResume());
}

engine::Routine AdsManager::ShowAppOpenAfterResume() {
    // Waiting for the end of the frame lets a placement that starts or reports presenting during
    // the resume frame be seen by the second check. ShowAppOpen then still applies its own checks
    // for a loaded ad and for the wait.
    co_await engine::WaitForEndOfFrame{};
    if (IsFullScreenPresenting()) {
        Log("Resume from a full-screen ad --> no AppOpen");
        co_return;
    }
    ShowAppOpen(PlacementOrder::One, "Pause");
}

// --- Banners and MRECs ---

void AdsManager::LoadBanner(PlacementOrder order) {
    if (!IsInitialized()) return;
    if (AdsNetworkBase* n = DefaultNetwork()) n->LoadBanner(order);
}

void AdsManager::ShowBanner(PlacementOrder order, std::string position) {
    // Banners and MRECs neither check the wait between full-screen ads nor restart it.
    if (!IsInitialized()) return;
    if (AdsNetworkBase* n = DefaultNetwork()) n->ShowBanner(order, std::move(position));
}

void AdsManager::HideBanner(PlacementOrder order) {
    if (!IsInitialized()) return;
    if (AdsNetworkBase* n = DefaultNetwork()) n->HideBanner(order);
}

void AdsManager::LoadMrec(AdsType mrecType, PlacementOrder order) {
    if (!IsInitialized()) return;
    if (AdsNetworkBase* n = DefaultNetwork()) n->LoadMrec(mrecType, order);
}

void AdsManager::ShowMrec(AdsType mrecType, PlacementOrder order, AdsPos mrecPosition, Vector2Int offset,
                          std::string position) {
    if (!IsInitialized()) return;
    if (AdsNetworkBase* n = DefaultNetwork())
        n->ShowMrec(mrecType, order, mrecPosition, offset, std::move(position));
}

void AdsManager::HideMrec(AdsType mrecType, PlacementOrder order) {
    if (!IsInitialized()) return;
    if (AdsNetworkBase* n = DefaultNetwork()) n->HideMrec(mrecType, order);
}

// --- Native ads ---

void AdsManager::LoadNativeOverlay(PlacementOrder order) {
    if (!IsInitialized()) return;
    if (AdmobNetworkController* n = AdmobNetwork()) n->LoadNativeOverlay(order);
}

void AdsManager::ShowNativeOverlay(PlacementOrder order, const engine::sdk::ads::NativeTemplateStyle& style,
                                   AdsPos nativeOverlayposition, Vector2Int size, Vector2Int offset,
                                   std::string position, std::function<void()> OnShow,
                                   std::function<void()> OnClose) {
    if (!IsInitialized()) return;
    if (AdmobNetworkController* n = AdmobNetwork())
        n->ShowNativeOverlay(order, style, nativeOverlayposition, size, offset, std::move(position),
                             std::move(OnShow), std::move(OnClose));
}

void AdsManager::HideNativeOverlay(PlacementOrder order) {
    if (!IsInitialized()) return;
    if (AdmobNetworkController* n = AdmobNetwork()) n->HideNativeOverlay(order);
}

void AdsManager::LoadNativePlatform(PlacementOrder order) {
    if (!IsInitialized()) return;
    if (AdmobNetworkController* n = AdmobNetwork()) n->LoadNativePlatform(order);
}

// A nullptr result stands for both an unfinished start and a missing AdMob network, so test it
// before chaining calls. The three callbacks have been given away by then and are not called from
// here.
std::shared_ptr<NativePlatformShowBuilder> AdsManager::ShowNativePlatform(
    PlacementOrder order, std::string position, std::string layoutName, std::function<void()> OnShow,
    std::function<void()> OnClose, std::function<void()> OnAdDismissedFullScreenContent) {
    if (!IsInitialized()) {
        engine::Log::Error("AdsManager not initialized");
        return nullptr;
    }
    AdmobNetworkController* n = AdmobNetwork();
    if (!n) return nullptr;
    return n->ShowNativePlatform(order, std::move(position), std::move(layoutName), std::move(OnShow),
                                 std::move(OnClose), std::move(OnAdDismissedFullScreenContent));
}

void AdsManager::ShowNativeVideoPlatform(PlacementOrder order, std::string position, std::string layoutName,
                                         std::function<void()> OnShow, std::function<void()> OnClose,
                                         std::function<void()> OnAdDismissedFullScreenContent) {
    // The dismissal can arrive after this manager has been destroyed, so the callback holds a
    // handle that can be tested rather than a bare this.
    engine::Handle<AdsManager> self(this);
    auto dismissed = [self, order, callerDismissed = std::move(OnAdDismissedFullScreenContent)] {
        // The caller's action runs first, while the placement has not yet been hidden by this
        // callback. The handle is tested afterwards, which also covers an action that destroys the
        // manager.
        if (callerDismissed) callerDismissed();
        if (self) self->HideNativePlatform(order);
    };
    auto builder = ShowNativePlatform(order, std::move(position), std::move(layoutName), std::move(OnShow),
                                      std::move(OnClose), std::move(dismissed));
    // With the default configuration the chain below passes 5, 5 and 2 seconds.
    if (!builder) return;
    // The field named for the countdown's length is the initial delay and the other the countdown's length.
    builder
        ->WithCountdown(adsConfigs.nativeVideoCountdownTimerDuration,
                        adsConfigs.nativeVideoDelayBeforeCountdown, adsConfigs.nativeVideoCloseClickableDelay)
        .Execute();
}

void AdsManager::ShowNativeBannerPlatform(PlacementOrder order, std::string position, std::string layoutName,
                                          std::function<void()> OnShow, std::function<void()> OnClose,
                                          std::function<void()> OnAdDismissedFullScreenContent) {
    // The dismissal action is passed on unwrapped: unlike the video variant, this one adds no
    // HideNativePlatform call, so a caller that wants the banner gone calls it.
    auto builder = ShowNativePlatform(order, std::move(position), std::move(layoutName), std::move(OnShow),
                                      std::move(OnClose), std::move(OnAdDismissedFullScreenContent));
    if (!builder) return;
    // With the default configuration the ad reloads every 15 seconds.
    builder->WithAutoReload(adsConfigs.nativeBannerTimeReload).WithShowOnLoaded(true).Execute();
}

void AdsManager::HideNativePlatform(PlacementOrder order) {
    if (!IsInitialized()) return;
    if (AdmobNetworkController* n = AdmobNetwork()) n->HideNativePlatform(order);
}

// --- Status ---

AdsEvents AdsManager::GetAdsStatus(AdsType adsType, PlacementOrder order) {
    // Called only for its log line; the result is ignored on purpose of the flow below, which
    // answers even during the start, because adsNetworks is filled before status becomes
    // Initialized. None means that no default network was found.
    IsInitialized();
    AdsNetworkBase* n = DefaultNetwork();
    return n ? n->GetAdsStatus(adsType, order) : AdsEvents::None;
}

// Polls the status once a frame and ends on LoadAvailable, on LoadNotAvailable or at the time
// limit; LoadFail and LoadTimeOut do not end it. The routine returns no result, so the caller has
// to ask GetAdsStatus which case it was.
engine::Routine AdsManager::WaitAdLoaded(AdsType type, PlacementOrder order) {
    const float limit = SettingsAds().waitAdLoadedTimeOut;
    // Real time keeps the limit independent of a paused or slowed game clock.
    const double started = engine::Time::realtimeSinceStartup();
    while (true) {
        AdsEvents s = GetAdsStatus(type, order);
        if (s == AdsEvents::LoadAvailable || s == AdsEvents::LoadNotAvailable) co_return;
        // Tested after the status, so an ad that becomes available in the last frame ends the wait
        // without a warning, and a limit of zero still looks at the status once.
        if (engine::Time::realtimeSinceStartup() - started >= limit) {
            LogWarning("WaitAdLoaded " + AdsTypeName(type) + " " + std::to_string(static_cast<int>(order)) +
                       ": " + AdsEventsName(s) + " after " + InvariantText::Number(limit) +
                       " seconds --> stop waiting");
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// The two network arguments go to different places: network heads the log line, networks fills the
// analytics parameter. A shown AdMob interstitial logs "Admob_Interstitial | ShowSuccess | ..."
// and sends the event "Interstitial_ShowSuccess".
void AdsManager::SetStatus(AdsNetworks network, AdsType adsType, std::string adsUnitID, std::string position,
                           AdsEvents adEvent, AdsNetworks networks) {
    const std::string type = AdsTypeName(adsType);
    const std::string event = AdsEventsName(adEvent);
    Log(AdsNetworksName(network) + "_" + type + " | " + event + " | " + adsUnitID + " | " + position);
    Firebase::FirebaseManager::Instance()->LogEvent(type + "_" + event,
                                                    {
                                                        {"network", AdsNetworksName(networks)},
                                                        {"type", type},
                                                        {"position", position},
                                                        {"adUnitID", adsUnitID},
                                                    });
    // Only a successful show restarts the wait, so failed loads and failed shows do not push the
    // next ad back. The time runs from this report, not from the closing of the ad.
    if (IsFullScreenCooldownKind(adsType) && adEvent == AdsEvents::ShowSuccess)
        lastTimeShowAd = engine::LocalClock::Now();
}

void AdsManager::LogImpressionData(AdsNetworks network, AdsType adsType, std::string adsUnitID,
                                   std::optional<engine::sdk::ads::AdValue> value) {
    // These starting values are what gets reported when value is absent: both attribution calls
    // are still made, with zero revenue in USD and the Custom mediation.
    std::string adFormat;
    std::string unitName;
    std::string monetizationNetwork;
    attribution::MediationNetwork mediation = attribution::MediationNetwork::Custom;
    double revenue = 0;
    std::string currency = "USD";
    if (!value) {
        LogWarning("LogImpressionData: data NULL");
    } else {
        adFormat = AdsTypeName(adsType);
        // The SDK counts in millionths of the currency unit: 2500 micros become 0.0025.
        revenue = static_cast<double>(value->valueMicros) / 1000000.0;
        currency = value->currencyCode;
        unitName = adsUnitID;
        monetizationNetwork = "googleadmob";
        mediation = attribution::MediationNetwork::GoogleAdMob;
        Log("LogImpressionData: " + std::to_string(value->valueMicros) + " micros, revenue " +
            InvariantText::Number(revenue) + " " + currency + ", precision " +
            engine::sdk::ads::AdValuePrecisionName(value->precision));
    }
    const std::string revenueText = InvariantText::Number(revenue);
    auto* appsFlyer = AppsFlyer::AppsFlyerManager::Instance();
    appsFlyer->LogImpression({
        {"mediation", attribution::MediationNetworkName(mediation)},
        {"monetizationNetwork", monetizationNetwork},
        {"ad_format", adFormat},
        {"ad_unit_name", unitName},
        {"country", ""},
        {"revenue", revenueText},
        {"currency", currency},
    });
    // The same impression is reported a second time as revenue: here the amount goes as a number,
    // while the impression record above carries it as text.
    appsFlyer->LogRevenue(monetizationNetwork, mediation, currency, revenue,
                          {{"ad_unit", unitName}, {"ad_type", adFormat}, {"country", ""}});
}

// --- Settings and log ---

AdsSettings& AdsManager::SettingsAds() {
    // Looked up on first use and then kept. Setting nullptr through SetSettingsAds makes the next
    // call look it up again.
    if (!settingsAds) settingsAds = AdsSettings::Instance();
    // The function returns a reference, so it has no way to report missing settings except by
    // throwing. DoInit reads the settings first, so it meets this before it changes status.
    if (!settingsAds)
        throw std::runtime_error(
            "[AdsManager] AdsSettings NULL --> Please creat from Ads Manager/Ads Settings");
    return *settingsAds;
}

// May release the last owner of the previous settings, so a reference obtained from SettingsAds
// should not be kept across this call.
void AdsManager::SetSettingsAds(std::shared_ptr<AdsSettings> settings) {
    settingsAds = std::move(settings);
}

void AdsManager::Log(std::string_view message) {
    engine::Log::Info(std::string(kLogPrefix) + std::string(message));
}

void AdsManager::LogWarning(std::string_view message) {
    engine::Log::Warning(std::string(kLogPrefix) + std::string(message));
}

void AdsManager::LogError(std::string_view message) {
    engine::Log::Error(std::string(kLogPrefix) + std::string(message));
}

// The exception object goes to the engine log whole, without the prefix that the text functions
// above add.
void AdsManager::LogException(const std::exception& exception) {
    engine::Log::Exception(exception);
}

}  // namespace Korvath::Base::Ads
