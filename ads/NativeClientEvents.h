/*
 * Stores the events behind the client interface and gives out references to them. Subscribers add
 * and remove handlers through the public accessors, while a derived client raises the matching
 * protected field, so both sides work on the same object. A reference obtained here is valid only
 * as long as the client lives. The load, show and destroy calls stay abstract, so a concrete
 * client has to supply them.
 */
#pragma once

#include "ads/IAdmobNativePlatformClient.h"

namespace Korvath::Base::Ads {

// The fourteen events every native-ad client raises, held once for the plug-in client and the dummy one;
// what raises them is each client's own.
class NativeClientEvents : public IAdmobNativePlatformClient {
  public:
    engine::Event<Sender, EmptyEventArgs>& OnAdLoaded() override { return onAdLoaded_; }
    engine::Event<Sender, LoadAdErrorClientEventArgs>& OnAdFailedToLoad() override {
        return onAdFailedToLoad_;
    }
    engine::Event<>& OnAdClosed() override { return onAdClosed_; }
    engine::Event<>& OnAdShow() override { return onAdShow_; }
    engine::Event<engine::sdk::ads::AdValue>& OnPaidEvent() override { return onPaidEvent_; }
    engine::Event<Sender, EmptyEventArgs>& OnAdDidRecordImpression() override {
        return onAdDidRecordImpression_;
    }
    engine::Event<>& OnAdClicked() override { return onAdClicked_; }
    engine::Event<>& OnVideoStart() override { return onVideoStart_; }
    engine::Event<>& OnVideoEnd() override { return onVideoEnd_; }
    engine::Event<Sender, bool>& OnVideoMute() override { return onVideoMute_; }
    engine::Event<>& OnVideoPlay() override { return onVideoPlay_; }
    engine::Event<>& OnVideoPause() override { return onVideoPause_; }
    engine::Event<>& OnAdShowedFullScreenContent() override { return onAdShowedFullScreenContent_; }
    engine::Event<>& OnAdDismissedFullScreenContent() override { return onAdDismissedFullScreenContent_; }

  protected:
    // Derived clients invoke these fields directly, as DummyNativeClient does with
    // onAdFailedToLoad_. The Sender argument is a plain pointer to the raising client, so it does
    // not keep that client alive for a handler that stores it.
    engine::Event<Sender, EmptyEventArgs> onAdLoaded_;
    engine::Event<Sender, LoadAdErrorClientEventArgs> onAdFailedToLoad_;
    engine::Event<> onAdClosed_;
    engine::Event<> onAdShow_;
    engine::Event<engine::sdk::ads::AdValue> onPaidEvent_;
    engine::Event<Sender, EmptyEventArgs> onAdDidRecordImpression_;
    engine::Event<> onAdClicked_;
    engine::Event<> onVideoStart_;
    engine::Event<> onVideoEnd_;
    engine::Event<Sender, bool> onVideoMute_;
    engine::Event<> onVideoPlay_;
    engine::Event<> onVideoPause_;
    engine::Event<> onAdShowedFullScreenContent_;
    engine::Event<> onAdDismissedFullScreenContent_;
};

}  // namespace Korvath::Base::Ads
