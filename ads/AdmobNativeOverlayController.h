#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsPlacementBase.h"
#include "ads/Vector2Int.h"
#include "platform/sdk/ads/NativeOverlayAd.h"

namespace Korvath::Base::Ads {

// A native ad drawn by the SDK from one of its templates, in a view over the game. A show scales the
// caller's size by the device scale, keeps it within the safe area, renders the template and places it at
// the anchor, kept on the screen; a hide (by the caller, or by the user closing the ad's full-screen
// content) runs the caller's close action, destroys the ad and loads the next one.
class AdmobNativeOverlayController : public AdsPlacementBase {
  public:
    // The close action of the current show.
    std::function<void()> OnClose;

    // Whether an ad object is held.
    bool IsAdsReady() override { return _nativeOverlayAd != nullptr; }
    // The network and kind this placement reports.
    AdsNetworks GetAdsNetworks() override { return AdsNetworks::Admob; }
    AdsType GetAdsType() override { return AdsType::NativeOverlay; }
    // Loads an ad unless one is held.
    void LoadAds() override;
    // Renders, places and shows the held ad (running OnShow at once), else starts a load.
    void ShowAds(const engine::sdk::ads::NativeTemplateStyle& style, AdsPos anchor, Vector2Int size,
                 Vector2Int offset, std::string showPosition, std::function<void()> OnShow,
                 std::function<void()> onClose);
    // Renders the template: size in units times the device scale, within the safe area.
    void RenderAd(const engine::sdk::ads::NativeTemplateStyle& style, AdsPos anchor, Vector2Int size,
                  Vector2Int offset);
    // Moves the rendered template (size in pixels) to the anchor plus the offset, within the safe area.
    void SetAdCustomPosition(AdsPos anchor, Vector2Int size, Vector2Int offset);
    // Hides a shown ad: the close action, the ad destroyed, a new load.
    void HideAds() override;
    // Destroys the held ad; an SDK error is logged and the ad is kept.
    void NativeDestroy();
    // Passes a load error's message on as a failed load.
    void OnNativeOverlayLoadFailed(const engine::sdk::AdError& error);

  private:
    void OnLoadResult(const std::string& id, std::shared_ptr<engine::sdk::ads::NativeOverlayAd> ad,
                      std::optional<engine::sdk::AdError> error);
    void Subscribe();

    std::shared_ptr<engine::sdk::ads::NativeOverlayAd> _nativeOverlayAd;
};

}  // namespace Korvath::Base::Ads
