#pragma once

#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/sdk/ads/AdTypes.h"
#include "platform/sdk/ads/ILoadAdErrorClient.h"
#include "platform/sdk/ads/IResponseInfoClient.h"

namespace Korvath::Base::Ads {

class IAdmobNativePlatformClient;

// The arguments of the events that carry nothing but their sender.
struct EmptyEventArgs {};

// The arguments of a failed plug-in load: the reader of the plug-in's error.
struct LoadAdErrorClientEventArgs {
    std::shared_ptr<engine::sdk::ads::ILoadAdErrorClient> LoadAdErrorClient;
};

// One plug-in native ad as the bridge drives it: the load, show, destroy and queries of one plug-in
// controller, and the fourteen events by which the plug-in answers. Subscribing and unsubscribing (Add and
// Remove on an event) are safe from any thread. One client serves exactly one load.
class IAdmobNativePlatformClient {
  public:
    using Sender = IAdmobNativePlatformClient*;

    virtual ~IAdmobNativePlatformClient() = default;

    // The ad loaded.
    virtual engine::Event<Sender, EmptyEventArgs>& OnAdLoaded() = 0;
    // The load failed; raised on the thread that reports it.
    virtual engine::Event<Sender, LoadAdErrorClientEventArgs>& OnAdFailedToLoad() = 0;
    // The user closed the ad.
    virtual engine::Event<>& OnAdClosed() = 0;
    // The ad is on the screen.
    virtual engine::Event<>& OnAdShow() = 0;
    // The ad earned money.
    virtual engine::Event<engine::sdk::ads::AdValue>& OnPaidEvent() = 0;
    // The ad recorded an impression.
    virtual engine::Event<Sender, EmptyEventArgs>& OnAdDidRecordImpression() = 0;
    // The user clicked the ad.
    virtual engine::Event<>& OnAdClicked() = 0;
    // A video ad started and ended.
    virtual engine::Event<>& OnVideoStart() = 0;
    virtual engine::Event<>& OnVideoEnd() = 0;
    // A video ad was muted or unmuted.
    virtual engine::Event<Sender, bool>& OnVideoMute() = 0;
    // A video ad played and paused.
    virtual engine::Event<>& OnVideoPlay() = 0;
    virtual engine::Event<>& OnVideoPause() = 0;
    // A click opened full-screen content, and that content was dismissed.
    virtual engine::Event<>& OnAdShowedFullScreenContent() = 0;
    virtual engine::Event<>& OnAdDismissedFullScreenContent() = 0;

    // Prepares the client.
    virtual void Initialize() = 0;
    // Starts the one load of this client.
    virtual void LoadAd(const std::string& adUnitId, const engine::sdk::ads::AdRequest& request) = 0;
    // Shows the loaded ad in a named layout.
    virtual void ShowAd(const std::string& layoutName) = 0;
    // Takes the ad off the screen and releases it.
    virtual void DestroyAd() = 0;
    // True while the loaded ad can be shown.
    virtual bool IsAdAvailable() = 0;
    // A reader of the loaded ad's response information, or none.
    virtual std::shared_ptr<engine::sdk::ads::IResponseInfoClient> GetResponseInfoClient() = 0;
    // A countdown before the close button, for the show that follows.
    virtual void WithCountdown(float initialDelaySeconds, float countdownDurationSeconds,
                               float closeButtonDelaySeconds) = 0;
    // Lets go of the plug-in's objects once nothing will call this client again (its load failed, or its
    // handle is gone). The plug-in holds the client as its callback proxy, so without this a controller that
    // was never destroyed (its destroy threw, or the plug-in had gone) and its client would keep each other.
    virtual void ReleasePlugin() {}
};

}  // namespace Korvath::Base::Ads
