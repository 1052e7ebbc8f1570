#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AdTypes.h"
#include "platform/engine/Event.h"
#include "platform/sdk/harness/SdkScheduler.h"

namespace engine {
class GameObject;
}

namespace engine::sdk::ads {

class AdsRuntime;
class NativeAdLoader;

// One native ad from the loader: its assets, the nine registrations by which the SDK tracks the game's own
// elements, and its paid event. The first registration counts as the ad being on screen: the scripted user's
// impression and click then arrive through the loader, the paid value through OnPaidEvent, all on the SDK
// thread.
class NativeAd : public std::enable_shared_from_this<NativeAd> {
  public:
    NativeAd(std::shared_ptr<AdsRuntime> runtime, std::shared_ptr<NativeAdLoader> loader,
             NativeAdContent content, std::optional<ResponseInfo> response);
    // An ad dropped without Destroy counts as a leak.
    ~NativeAd();
    NativeAd(const NativeAd&) = delete;
    NativeAd& operator=(const NativeAd&) = delete;

    // The ad's assets.
    std::vector<NativeImage> GetImageTextures() const { return content_.images; }
    std::optional<NativeImage> GetIconTexture() const { return content_.icon; }
    std::optional<NativeImage> GetAdChoicesLogoTexture() const { return content_.adChoicesLogo; }
    std::string GetHeadlineText() const { return content_.headline; }
    std::string GetBodyText() const { return content_.body; }
    std::string GetCallToActionText() const { return content_.callToAction; }
    std::string GetAdvertiserText() const { return content_.advertiser; }
    std::string GetStore() const { return content_.store; }
    std::string GetPrice() const { return content_.price; }
    // The star rating; missing for ads without one, and possibly NaN.
    std::optional<double> GetStarRating() const { return content_.starRating; }
    std::optional<ResponseInfo> GetResponseInfo() const { return response_; }

    // Registrations of the game's elements; false (or 0) for a missing object.
    int RegisterImageGameObjects(const std::vector<GameObject*>& objects);
    bool RegisterAdChoicesLogoGameObject(GameObject* object);
    bool RegisterIconImageGameObject(GameObject* object);
    bool RegisterCallToActionGameObject(GameObject* object);
    bool RegisterAdvertiserTextGameObject(GameObject* object);
    bool RegisterHeadlineTextGameObject(GameObject* object);
    bool RegisterBodyTextGameObject(GameObject* object);
    bool RegisterStoreGameObject(GameObject* object);
    bool RegisterPriceGameObject(GameObject* object);

    // Releases it; throws std::runtime_error when scripted to, and the ad then stays alive.
    void Destroy();

    // The paid value of the ad, on the SDK thread.
    Event<AdValue> OnPaidEvent;

  private:
    bool Register(const char* what, GameObject* object);

    std::shared_ptr<AdsRuntime> runtime_;
    std::shared_ptr<NativeAdLoader> loader_;
    NativeAdContent content_;
    std::optional<ResponseInfo> response_;
    std::uint64_t ledgerId_;
    SdkScheduler::Token destroyed_ = SdkScheduler::NewToken();
    std::mutex mutex_;
    bool onScreen_ = false;
};

}  // namespace engine::sdk::ads
