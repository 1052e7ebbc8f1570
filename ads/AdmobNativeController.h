#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsPlacementBase.h"
#include "ads/Vector2Int.h"
#include "platform/engine/Handle.h"
#include "platform/sdk/ads/NativeAd.h"
#include "platform/sdk/ads/NativeAdLoader.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class RichTextLabel;
class BoxCollider2D;
class AspectRatioFitter;
class Texture;
}  // namespace engine

namespace Korvath::Base::Ads {

// A native ad drawn with the game's own UI: the SDK's native-ad loader supplies the assets, this component
// fills a panel (container) with them and registers its elements with the ad, which tracks clicks and
// impressions on them. It is placed on a panel in a scene, not made by the network; its unit id is the
// native list's entry of _order. While shown it reloads every timeAutoReload seconds of game time (not after
// a click), and it retries 30 s after giving up on a load. The loader raises its events on the SDK thread;
// every handler moves to the main thread before touching anything. A result of a load that has been
// replaced is destroyed, never kept.
class AdmobNativeController : public AdsPlacementBase {
  public:
    // The loaded ad, or none; owned here.
    std::shared_ptr<engine::sdk::ads::NativeAd> _nativeAd;
    // The panel shown while the ad is shown.
    engine::Handle<engine::GameObject> container;
    // Which entry of the native unit-id list to use.
    PlacementOrder _order = PlacementOrder::One;
    // The position label of the status events.
    std::string positionNative = "default";
    // Seconds between reloads while shown; from the manager's configs at creation.
    float timeAutoReload = 15;
    // Set by HideAds, cleared by the next show: a load finishing meanwhile is kept, not shown.
    bool isCLosedByHide = false;
    // The panel's elements; any of them may be left empty. The default pictures are not read.
    engine::Handle<engine::Image> adImage;
    engine::SpriteRef defaultAdImageSprite;
    engine::Handle<engine::BoxCollider2D> adImageCollider;
    engine::Handle<engine::Image> callToAction;
    engine::Handle<engine::RichTextLabel> callToActionText;
    engine::Handle<engine::Image> adChoice;
    engine::SpriteRef defaultAdChoiceSprite;
    engine::Handle<engine::Image> adIcon;
    engine::SpriteRef defaultAdIconSprite;
    engine::Handle<engine::RichTextLabel> advertiser;
    engine::Handle<engine::RichTextLabel> adHeadline;
    engine::Handle<engine::RichTextLabel> adBody;
    engine::Handle<engine::RichTextLabel> store;
    engine::Handle<engine::Image> starFilling;
    engine::Handle<engine::RichTextLabel> price;
    engine::Handle<engine::AspectRatioFitter> adImageAspectRatioFitter;
    // The largest texture sizes drawn.
    Vector2Int iconMaxSize{50, 50};
    Vector2Int adImageMaxSize{200, 200};
    Vector2Int adChoiceMaxSize{50, 50};
    // Show the ad as soon as it has loaded.
    bool isShowOnLoaded = false;
    // Leave the panel visible when a load fails.
    bool isShowOnLoadFailed = false;
    // Runs when the ad is clicked.
    std::function<void()> onClick;
    // The request id of the latest load, and of the load whose result is being handled.
    std::string _currentLoadRequestId;
    std::string _loadRequestId;
    // The loader of the running load, or none.
    std::shared_ptr<engine::sdk::ads::NativeAdLoader> adLoader;

    // True when an ad is held.
    bool IsAdsReady() override { return _nativeAd != nullptr; }
    // The network and kind this placement reports.
    AdsNetworks GetAdsNetworks() override { return AdsNetworks::Admob; }
    AdsType GetAdsType() override { return AdsType::Native; }
    // Starts one load unless an ad is held.
    void LoadAds() override;
    // The base's failure step, then a new load 30 s after giving up.
    void OnAdsLoadFailed(std::string message) override;
    // Fills and shows the panel with the loaded ad, or starts a load.
    void ShowAds(std::string showPosition) override;
    // ShowAds with the current position.
    void ShowAds() { ShowAds(position); }
    // Hides and destroys the ad, then loads the next one (which is kept, not shown).
    void HideAds() override;

    // The texture shrunk to fit maxSize, keeping its aspect ratio; none for none.
    static std::shared_ptr<engine::Texture> ResizeTexture(const std::shared_ptr<engine::Texture>& source,
                                                          Vector2Int maxSize);
    // The fill of the star image for a rating: a fifth per star, 0.85 without a usable rating.
    static float StarFill(std::optional<double> rating);

  protected:
    void Awake() override;
    void OnDestroy() override { NativeDestroy(); }
    // The timed reload replaces the shown ad.
    bool LoadsWhileShowing() const override { return true; }

  private:
    bool CheckNativeAdAvailability();
    void NativeDestroy();
    void FetchData();
    void DelayReloadAd(float time);
    void CancelReloadAds();
    void OnLoaded(const std::string& id, std::shared_ptr<engine::sdk::ads::NativeAd> ad);
    void OnFailedToLoad(const std::string& id, const engine::sdk::AdError& error);
    void UnsubscribeLoader();
    void UnsubscribePaid();

    engine::EventToken loadedToken_ = 0, failedToken_ = 0, impressionToken_ = 0, clickedToken_ = 0,
                       closedToken_ = 0, paidToken_ = 0;
};

}  // namespace Korvath::Base::Ads
