#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsConfigs.h"
#include "ads/AdsEnums.h"
#include "ads/Vector2Int.h"
#include "framework/PersistentMonoSingleton.h"
#include "platform/app/DateTime.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/ads/AdTypes.h"

namespace engine {
class Camera;
}

namespace Korvath::Base::Ads {

class AdsNetworkBase;
class AdsSettings;
class NativePlatformShowBuilder;

// The game's one entry into advertising. Screens load, show and hide ads by kind and placement order with a
// position label of their own; the outcome of a show reaches the caller only through the actions it passes
// in. Every operation refuses (with a log line) until the start (DoInit) has finished. Interstitial and
// app-open ads share a cooldown from the last full-screen ad shown; an app-open ad is offered when the
// application comes back from the background. Placements report every status change here (SetStatus), which
// goes to the log and to analytics, and every paid impression (LogImpressionData), which goes to
// attribution. Main thread only.
class AdsManager : public Singleton::PersistentMonoSingleton<AdsManager> {
  public:
    static constexpr std::string_view kQualifiedTypeName = "Korvath::Base::Ads::AdsManager";
    // The prefix of every line written through Log, LogWarning and LogError.
    static constexpr const char* kLogPrefix = "AdsManager------: ";
    // The resource name of the settings asset.
    static constexpr const char* kSettingsResource = "AdsSettingsAsset";

    AdsManager();
    ~AdsManager() override;

    // The camera set on the scene object; nothing reads it.
    engine::Handle<engine::Camera> adsCamera;
    // The network components found by the start, in hierarchy order; empty until then.
    std::vector<engine::Handle<AdsNetworkBase>> adsNetworks;
    // The settings asset; loaded on first use through SettingsAds().
    std::shared_ptr<AdsSettings> settingsAds;
    // The tunable values; the start-up overwrites them from the remote configuration.
    AdsConfigs adsConfigs;
    // When the last full-screen ad was shown (local time); starts 600 s before the manager's creation.
    engine::DateTime lastTimeShowAd;
    // The manager's own start state.
    InitiationStatus status = InitiationStatus::NotInitialized;

    // Starts every network on this object and below it, one after the other with 0.25 s of game time after
    // each; the start-up runs it as a routine and waits for it.
    engine::Routine DoInit();
    // Runs DoInit as a routine of this object.
    void Init();
    // True only once the start has finished; otherwise logs why and answers false.
    bool IsInitialized() const override;

    // Loads an interstitial (Interstitial, or InterOpen for the start-up one).
    void LoadInterstitial(AdsType interType, PlacementOrder order);
    // Shows an interstitial unless the full-screen cooldown runs; OnClose runs after an ad that was really
    // shown has closed, never otherwise.
    void ShowInterstitial(AdsType interType, PlacementOrder order, std::string position,
                          std::function<void()> OnClose = {});
    // Loads a rewarded ad.
    void LoadRewarded(PlacementOrder order);
    // Shows a rewarded ad (no cooldown); OnRewarded runs once when the user has earned the reward. With
    // nothing ready the toast "Ads not available" shows and a load starts.
    void ShowRewarded(PlacementOrder order, std::string position, std::function<void()> OnRewarded = {});
    // Loads an app-open ad.
    void LoadAppOpen(PlacementOrder order);
    // Shows an app-open ad when one is loaded and the cooldown has passed, hiding banners and MRECs first.
    void ShowAppOpen(PlacementOrder order, std::string position);
    // Loads, shows and hides a banner.
    void LoadBanner(PlacementOrder order);
    void ShowBanner(PlacementOrder order, std::string position);
    void HideBanner(PlacementOrder order);
    // Loads an MREC (Mrec, or MrecOpen for the start-up one).
    void LoadMrec(AdsType mrecType, PlacementOrder order);
    // Shows it at an anchor of the safe area plus an offset in density-independent units.
    void ShowMrec(AdsType mrecType, PlacementOrder order, AdsPos mrecPosition, Vector2Int offset,
                  std::string position);
    // Hides it.
    void HideMrec(AdsType mrecType, PlacementOrder order);
    // Loads, shows and hides a native overlay drawn by the SDK from a template; OnShow runs when it shows,
    // OnClose when it is hidden.
    void LoadNativeOverlay(PlacementOrder order);
    void ShowNativeOverlay(PlacementOrder order, const engine::sdk::ads::NativeTemplateStyle& style,
                           AdsPos nativeOverlayposition, Vector2Int size, Vector2Int offset,
                           std::string position, std::function<void()> OnShow = {},
                           std::function<void()> OnClose = {});
    void HideNativeOverlay(PlacementOrder order);
    // Loads a plug-in native ad.
    void LoadNativePlatform(PlacementOrder order);
    // A builder for showing a plug-in native ad, or nullptr when refused or when there is no such
    // placement; nothing shows until the caller runs the builder's Execute.
    std::shared_ptr<NativePlatformShowBuilder> ShowNativePlatform(
        PlacementOrder order, std::string position, std::string layoutName, std::function<void()> OnShow = {},
        std::function<void()> OnClose = {}, std::function<void()> OnAdDismissedFullScreenContent = {});
    // Shows a plug-in native ad with a countdown, hiding it once its full-screen content is dismissed.
    void ShowNativeVideoPlatform(PlacementOrder order, std::string position, std::string layoutName,
                                 std::function<void()> OnShow = {}, std::function<void()> OnClose = {},
                                 std::function<void()> OnAdDismissedFullScreenContent = {});
    // Shows a plug-in native ad that reloads itself and shows once loaded.
    void ShowNativeBannerPlatform(PlacementOrder order, std::string position, std::string layoutName,
                                  std::function<void()> OnShow = {}, std::function<void()> OnClose = {},
                                  std::function<void()> OnAdDismissedFullScreenContent = {});
    // Hides a plug-in native ad.
    void HideNativePlatform(PlacementOrder order);

    // The status of the placement of a kind and order on the default network; None without that network.
    AdsEvents GetAdsStatus(AdsType adsType, PlacementOrder order);
    // A routine that ends once the placement is LoadAvailable or LoadNotAvailable, or once the settings'
    // real-time limit has passed (logged), so a placement that never loads cannot hold the start-up.
    engine::Routine WaitAdLoaded(AdsType type, PlacementOrder order);

    // Called by placements on every status change: the log line and the analytics event
    // "{AdsType}_{AdsEvents}". A full-screen kind that shows restarts the cooldown.
    void SetStatus(AdsNetworks network, AdsType adsType, std::string adsUnitID, std::string position,
                   AdsEvents adEvent, AdsNetworks networks);
    // Called by placements for every paid impression: the event and the revenue record of attribution.
    void LogImpressionData(AdsNetworks network, AdsType adsType, std::string adsUnitID,
                           std::optional<engine::sdk::ads::AdValue> value);
    // Called by full-screen placements when they hand an ad to the SDK to show (true) and when it has
    // closed or failed to show (false): while one is on screen, coming back from the background (which a
    // full-screen ad itself causes on a device) offers no app-open ad.
    void SetFullScreenPresenting(const void* placement, bool presenting);
    // True while some full-screen ad is on screen.
    bool IsFullScreenPresenting() const { return !presenting_.empty(); }

    // Log lines prefixed "AdsManager------: ".
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // Logs an exception unchanged.
    static void LogException(const std::exception& exception);

    // The settings asset, loaded from the resource "AdsSettingsAsset" on first use; throws
    // std::runtime_error when there is none.
    AdsSettings& SettingsAds();
    // Replaces the settings asset.
    void SetSettingsAds(std::shared_ptr<AdsSettings> settings);
    // The first network of the settings, or the enumeration's zero value when the list is empty.
    AdsNetworks DefaultMediation();
    // The cooldown test: true once timePlayToShowAds seconds have passed since lastTimeShowAd (or the clock
    // was set back past it).
    bool IsTimeToShowAd();
    // The first started network of a type, or nullptr.
    AdsNetworkBase* GetNetwork(AdsNetworks network);
    // The adsCamera field.
    engine::Camera* AdsCamera() const;

  protected:
    void OnApplicationPause(bool paused) override;

  private:
    AdsNetworkBase* DefaultNetwork();
    class AdmobNetworkController* AdmobNetwork();
    engine::Routine ShowAppOpenAfterResume();

    // Full-screen placements whose ad is on screen now.
    std::set<const void*> presenting_;
    // A full-screen ad was on screen when the application went to the background.
    bool pausedDuringFullScreen_ = false;
};

}  // namespace Korvath::Base::Ads
