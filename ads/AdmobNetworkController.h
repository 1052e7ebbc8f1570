#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <optional>
#include "ads/AdsNetworkBase.h"
#include "ads/Placement.h"
#include "platform/engine/Handle.h"

#include "platform/sdk/ads/AdTypes.h"
#include "platform/sdk/ads/ConsentTypes.h"

namespace Korvath::Base::Ads {

class AdsPlacementBase;
class AdmobInterstitialController;
class AdmobRewardedController;
class AdmobAppOpenController;
class AdmobBannerController;
class AdmobMrecController;
class AdmobMrecOpenController;
class AdmobInterstitialOpenController;
class AdmobNativeOverlayController;
class AdmobNativePlatformController;
class NativePlatformShowBuilder;

// The AdMob network: at start it builds one placement per configured entry of every ad kind, runs the
// consent step and starts the mobile-ads SDK when ads may be requested; afterwards it routes each request of
// the manager to the placement that the order selects. Its log lines begin "UMP " (consent) or "ADMOB "
// (SDK). Main thread only; the SDK's answers are handed over to the main thread, except the consent form's
// result, which only clears the atomic isChecking.
class AdmobNetworkController : public AdsNetworkBase {
  public:
    AdmobNetworkController();
    ~AdmobNetworkController() override;

    // True while a consent request is under way.
    bool isChecking() const { return *checking_; }
    // The network's own start state.
    InitiationStatus status = InitiationStatus::NotInitialized;
    // Device ids the SDK treats as test devices.
    std::vector<std::string> testDevicesIDAds;
    // The geography the consent component pretends on listed test devices.
    engine::sdk::ads::DebugGeography debugGeography = engine::sdk::ads::DebugGeography::Disabled;
    // Hashed device ids for the consent component's debug settings.
    std::vector<std::string> testDeivesIDConsent;

    // The placements of each kind, in order.
    std::vector<engine::Handle<AdmobInterstitialController>> interList;
    std::vector<engine::Handle<AdmobRewardedController>> rewardedList;
    std::vector<engine::Handle<AdmobAppOpenController>> appOpenList;
    std::vector<engine::Handle<AdmobBannerController>> bannerList;
    std::vector<engine::Handle<AdmobMrecController>> mrecList;
    std::vector<engine::Handle<AdmobMrecOpenController>> mrecOpenList;
    std::vector<engine::Handle<AdmobInterstitialOpenController>> interOpenList;
    std::vector<engine::Handle<AdmobNativeOverlayController>> nativeOverlayList;
    // The plug-in native placements.
    std::vector<engine::Handle<AdmobNativePlatformController>> nativePlatformList;

    // The network operations of AdsNetworkBase: the start, then each request routed to the placement that
    // its kind and order select (an empty list logs "{class} is empty" and drops the request).
    engine::Routine DoInit() override;
    void LoadInterstitial(AdsType interType, PlacementOrder order) override;
    void ShowInterstitial(AdsType interType, PlacementOrder order, std::string position,
                          std::function<void()> OnClose) override;
    void LoadRewarded(PlacementOrder order) override;
    void ShowRewarded(PlacementOrder order, std::string position, std::function<void()> OnRewarded) override;
    void LoadAppOpen(PlacementOrder order) override;
    void ShowAppOpen(PlacementOrder order, std::string position) override;
    void LoadBanner(PlacementOrder order) override;
    void ShowBanner(PlacementOrder order, std::string position) override;
    void HideBanner(PlacementOrder order) override;
    void LoadMrec(AdsType mrecType, PlacementOrder order) override;
    void ShowMrec(AdsType mrecType, PlacementOrder order, AdsPos mrecPosition, Vector2Int offset,
                  std::string position) override;
    void HideMrec(AdsType mrecType, PlacementOrder order) override;
    void HideAllBanner() override;
    void HideAllMrec() override;
    AdsEvents GetAdsStatus(AdsType adsType, PlacementOrder order) override;
    AdsNetworks GetNetworkType() override;

    // Native overlay operations, reached by the manager through the AdMob network.
    void LoadNativeOverlay(PlacementOrder order);
    void ShowNativeOverlay(PlacementOrder order, const engine::sdk::ads::NativeTemplateStyle& style,
                           AdsPos nativeOverlayposition, Vector2Int size, Vector2Int offset,
                           std::string position, std::function<void()> OnShow, std::function<void()> OnClose);
    void HideNativeOverlay(PlacementOrder order);
    // Plug-in native operations: load and hide the selected placement; a show builder bound to it, or
    // nullptr when there is none.
    void LoadNativePlatform(PlacementOrder order);
    void HideNativePlatform(PlacementOrder order);
    std::shared_ptr<NativePlatformShowBuilder> ShowNativePlatform(
        PlacementOrder order, std::string position, std::string layoutName, std::function<void()> OnShow,
        std::function<void()> OnClose, std::function<void()> OnAdDismissedFullScreenContent);

    // The consent step: update, the form when one is required; ends once ads may be requested or the
    // request has finished.
    engine::Routine RequestUMP();
    // Opens the SDK's ad inspector and logs how it went.
    void OpenAdInspector();
    // The index an order selects among listCount placements: order - 1, within 0..listCount - 1.
    static int GetPlacementIndex(PlacementOrder order, int listCount);
    // The unit-id lists of a platform: the test lists when isAdmobTest is on.
    static const std::vector<Placement>& GetAdUnitIds(bool isIOS, bool isAdmobTest,
                                                      const std::vector<Placement>& iosIds,
                                                      const std::vector<Placement>& androidIds,
                                                      const std::vector<Placement>& iosTestIds,
                                                      const std::vector<Placement>& androidTestIds);
    // True when the list has an entry; otherwise logs "{class} is empty".
    template <class T>
    static bool IsListExist(const std::vector<engine::Handle<T>>& list, const char* className) {
        if (!list.empty()) return true;
        LogEmpty(className);
        return false;
    }

  private:
    template <class T>
    void CreateAdController(const std::vector<Placement>& placements, std::vector<engine::Handle<T>>& adList,
                            const char* className);
    template <class T>
    static T* Select(const std::vector<engine::Handle<T>>& list, PlacementOrder order, const char* className);
    AdmobInterstitialController* SelectInterstitial(AdsType interType, PlacementOrder order);
    AdmobMrecController* SelectMrec(AdsType mrecType, PlacementOrder order);
    static void LogEmpty(const char* className);
    void OnSdkStarted(std::optional<engine::sdk::ads::InitializationStatus> initStatus);
    void OnConsentInfoUpdated(std::optional<engine::sdk::ads::FormError> error);

    // The consent-request flag; the consent form clears it from its own thread, and a form that answers
    // after this network is gone still has a flag to clear.
    std::shared_ptr<std::atomic<bool>> checking_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Korvath::Base::Ads
