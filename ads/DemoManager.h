#pragma once

#include "ads/AdsEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
}  // namespace engine

namespace Korvath::Base::Ads {
class AdmobNativeController;
class AdLayoutHelper;
}  // namespace Korvath::Base::Ads

// The ads framework's sample panel: one button per ads-manager operation, its own start of the ads manager,
// analytics with five remote defaults and attribution, two in-canvas native ads and the native-banner layout
// helper. No game code refers to it. Its button listeners are added once, at the first enabling, so a click
// acts once however often the panel is enabled.
class DemoManager : public engine::Component {
  public:
    // The placement order of every call that takes one.
    Korvath::Base::Ads::PlacementOrder order = Korvath::Base::Ads::PlacementOrder::One;
    // The buttons, one per operation (testBtn has none).
    engine::Handle<engine::Button> initBtn, loadInterstitialBtn, showInterstitialBtn, loadRewardedBtn,
        showRewardedBtn, loadAppOpenBtn, showAppOpenBtn, loadBannerBtn, showBannerBtn, hideBannerBtn,
        loadMrecBtn, showMrecBtn, hideMrecBtn, loadNativeOverlayBtn, showNativeOverlayBtn,
        hideNativeOverlayBtn, testBtn;
    // The selected index is the AdsPos of MREC and overlay shows.
    engine::Handle<engine::Dropdown> MrecPosDropdown;
    engine::Handle<engine::Button> loadNativeBtn, showNativeBtn, hideNativeBtn, loadNativeVideoPlatformBtn,
        showNativeVideoPlatformBtn, hideNativeVideoPlatformBtn, loadNativeBannerPlatformBtn,
        showNativeBannerPlatformBtn, hideNativeBannerPlatformBtn, adjustLayoutForNativeBannerBtn;
    // The two in-canvas native ads.
    engine::Handle<Korvath::Base::Ads::AdmobNativeController> nativeAdsMrec, nativeAdsBanner;
    // The overlay's own close button and the backdrop shown behind the overlay.
    engine::Handle<engine::Button> nativeOverlayCloseBtn;
    engine::Handle<engine::GameObject> nativeOverlayBG;
    // Moves the content clear of the native banner.
    engine::Handle<Korvath::Base::Ads::AdLayoutHelper> adLayoutHelper;

    // The in-canvas native ads: load, show and hide both.
    void LoadNative();
    void ShowNative();
    void HideNative();
    // The plug-in native video (order One) and banner (order Two).
    void LoadNativeVideoPlatform();
    void ShowNativeVideoPlatform();
    void HideNativeVideoPlatform();
    void LoadNativeBannerPlatform();
    void ShowNativeBannerPlatform();
    void HideNativeBannerPlatform();
    // Pads the content for a 60 dp banner.
    void AdjustLayoutForNativeBanner();
    // Asks the native status; the answer is not used.
    void AAAAA();
    // The start: ads manager, then analytics with the remote defaults (and a fetch), then attribution.
    engine::Routine DoInit();

  protected:
    void OnEnable() override;

  private:
    void InitAdsManager();
    void LoadInterstitial();
    void ShowInterstitial();
    void Loadrewarded();
    void ShowRewarded();
    void LoadAppOpen();
    void ShowAppOpen();
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void LoadMrec();
    void ShowMrec();
    void HideMrec();
    void LoadNativeOverlay();
    void ShowNativeOverlay();
    void HideNativeOverlay();
    Korvath::Base::Ads::AdsPos DropdownPosition() const;

    bool listenersAdded_ = false;
};
