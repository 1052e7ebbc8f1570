#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/IAdmobNativePlatformClient.h"
#include "platform/sdk/ads/LoadAdError.h"

namespace Korvath::Base::Ads {

// The handle of one loaded plug-in native ad. The static Load starts a load and hands the caller either a
// handle or a load error; the handle shows, destroys and queries its ad and forwards the client's events
// as its own (on the main thread, where the client raises them). The handle owns its client.
class AdmobNativePlatform {
  public:
    using Sender = AdmobNativePlatform*;
    // Receives exactly one of the two when the load ends: a handle (main thread) or an error (the plug-in's
    // thread).
    using LoadCallback = std::function<void(std::shared_ptr<AdmobNativePlatform>,
                                            std::optional<engine::sdk::ads::LoadAdError>)>;

    // Starts one load with a new client: the Android client when the plug-in is there, else the dummy one.
    // A client whose load failed is destroyed on the main thread, and the load's own subscriptions are
    // removed once it has answered. Answers the client (none without a callback), so a caller that goes away
    // before the load has answered can let go of it.
    static std::shared_ptr<IAdmobNativePlatformClient> Load(const std::string& adUnitId,
                                                            const engine::sdk::ads::AdRequest& request,
                                                            LoadCallback callback);
    // The client a new load gets on this host.
    static std::shared_ptr<IAdmobNativePlatformClient> NewClient();

    // A handle around a client whose ad has loaded; made by Load.
    explicit AdmobNativePlatform(std::shared_ptr<IAdmobNativePlatformClient> client);
    ~AdmobNativePlatform();
    AdmobNativePlatform(const AdmobNativePlatform&) = delete;
    AdmobNativePlatform& operator=(const AdmobNativePlatform&) = delete;

    // Shows the ad in a named layout.
    void Show(const std::string& layoutName);
    // Takes the ad off the screen and releases it.
    void Destroy();
    // A countdown before the close button for the next show.
    void WithCountdown(float initialDelaySeconds, float countdownDurationSeconds,
                       float closeButtonDelaySeconds);
    // True while the ad can be shown; false without a client.
    bool IsAdAvailable();
    // A reader of the ad's response information, or none.
    std::shared_ptr<engine::sdk::ads::IResponseInfoClient> GetResponseInfo();

    // The ad's events, forwarded from the client.
    engine::Event<engine::sdk::ads::AdValue> OnAdPaid;
    engine::Event<> OnAdClicked;
    engine::Event<Sender, EmptyEventArgs> OnAdDidRecordImpression;
    engine::Event<> OnVideoStart;
    engine::Event<> OnVideoEnd;
    engine::Event<Sender, bool> OnVideoMute;
    engine::Event<> OnVideoPlay;
    engine::Event<> OnVideoPause;
    engine::Event<> OnAdClosed;
    engine::Event<> OnAdShow;
    engine::Event<> OnAdShowedFullScreenContent;
    engine::Event<> OnAdDismissedFullScreenContent;

    // The client behind the handle.
    const std::shared_ptr<IAdmobNativePlatformClient>& client() const { return _client; }

  private:
    std::shared_ptr<IAdmobNativePlatformClient> _client;
    // Removes the forwarders from the client when the handle goes.
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace Korvath::Base::Ads
