#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdmobNativePlatform.h"
#include "ads/AdsPlacementBase.h"
#include "ads/NativePlatformShowBuilder.h"

namespace Korvath::Base::Ads {

// The placement of native ads drawn by the Android plug-in. It keeps at most one loaded plug-in ad, shows it
// in a named layout with the options of the last Execute (countdown, automatic reload, show as soon as
// loaded), reloads on a game-time timer when asked, and retries 30 s after giving up on failed loads. The
// plug-in's answers reach it on the main thread one dispatcher pass after the bridge delivers them. A load
// result of a superseded load is destroyed, never kept.
class AdmobNativePlatformController : public AdsPlacementBase {
  public:
    using CountdownConfig = NativePlatformShowBuilder::CountdownConfig;
    using AutoReloadConfig = NativePlatformShowBuilder::AutoReloadConfig;
    using ShowOnLoadedConfig = NativePlatformShowBuilder::ShowOnLoadedConfig;

    // The current plug-in ad, or none; owned here.
    std::shared_ptr<AdmobNativePlatform> _nativePlatformAd;
    // The layout name of the last show request.
    std::string _layoutName;
    // The request id of the latest load.
    std::string _currentLoadRequestId;
    // The caller's actions of the last accepted show request.
    std::function<void()> OnClose;
    std::function<void()> OnShow;
    std::function<void()> OnAdDismissedFullScreenContent;
    // The stored show options.
    std::optional<CountdownConfig> _storedCountdown;
    float _autoReloadTime = 0;
    bool _isShowOnLoaded = false;

    // True when an ad is held and the plug-in says it can be shown.
    bool IsAdsReady() override;
    // The network and kind this placement reports.
    AdsNetworks GetAdsNetworks() override { return AdsNetworks::Admob; }
    AdsType GetAdsType() override { return AdsType::NativePlatform; }
    // Loads one plug-in ad unless one is ready.
    void LoadAds() override;
    using AdsPlacementBase::ShowAds;
    // Shows the loaded ad in a layout, or starts a load when none is ready.
    void ShowAds(std::string showPosition, std::string layoutName, std::function<void()> onShow,
                 std::function<void()> onClose, std::function<void()> onAdDismissedFullScreenContent);
    // Clears the options, destroys the ad and runs the close path (the stored close action and a new load).
    void HideAds() override;
    // Replaces the stored options; called by the builder.
    void StoreConfigs(const std::optional<CountdownConfig>& countdown,
                      const std::optional<AutoReloadConfig>& autoReload,
                      const std::optional<ShowOnLoadedConfig>& showOnLoaded);
    // Resets the stored options.
    void ClearStoredConfigs();

  protected:
    // A placement that goes destroys the ad it holds and lets go of loads that have not answered.
    void OnDestroy() override;
    // The automatic reload loads the next ad while the shown one stays on the screen; without it a load
    // would only take the shown ad away.
    bool LoadsWhileShowing() const override { return _autoReloadTime > 0; }

  private:
    void OnLoadResult(const std::string& id, std::shared_ptr<AdmobNativePlatform> ad,
                      std::optional<engine::sdk::ads::LoadAdError> error);
    void OnNativePlatformLoadFailed(const std::optional<engine::sdk::ads::LoadAdError>& error);
    void RegisterAdEvents();
    void UnregisterAdEvents();
    void NativePlatformDestroy();
    void DelayReloadAd(float time);
    void CancelReloadAds();
    void RunClosePath();

    // Removes the handlers from the handle they were added to.
    std::vector<std::function<void()>> registered_;
    // The clients of loads started here; the plug-in keeps a client alive until its load answers.
    std::vector<std::weak_ptr<IAdmobNativePlatformClient>> loadsStarted_;
};

}  // namespace Korvath::Base::Ads
