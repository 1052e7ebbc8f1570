#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/IAdmobNativePlatformClient.h"

namespace Korvath::Base::Ads {

// The client of a host that has no native-ad plug-in (a desktop build without the plug-in stand-in): every
// load fails at once, inside LoadAd, with a DummyLoadAdErrorClient; shows and destroys do nothing; the
// option calls are not implemented.
class DummyNativeClient : public IAdmobNativePlatformClient {
  public:
    // The sentence of the warning and of the load error.
    static constexpr const char* kNotSupported =
        "DummyNativeClient: native ads are not supported in the editor.";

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

    // Logs that it runs without the plug-in.
    void Initialize() override;
    // Warns and fails the load at once.
    void LoadAd(const std::string& adUnitId, const engine::sdk::ads::AdRequest& request) override;
    // Nothing to show or destroy.
    void ShowAd(const std::string&) override {}
    void DestroyAd() override {}
    // Always false.
    bool IsAdAvailable() override { return false; }
    // Always none.
    std::shared_ptr<engine::sdk::ads::IResponseInfoClient> GetResponseInfoClient() override {
        return nullptr;
    }
    // Not implemented: throws std::logic_error.
    void WithCountdown(float initialDelaySeconds, float countdownDurationSeconds,
                       float closeButtonDelaySeconds) override;
    // Not implemented: throw std::logic_error.
    void WithAutoReload(const std::string& adUnitId, std::int64_t intervalSeconds);
    void WithShowOnLoaded(bool enabled);

  private:
    engine::Event<Sender, EmptyEventArgs> onAdLoaded_;
    engine::Event<Sender, LoadAdErrorClientEventArgs> onAdFailedToLoad_;
    engine::Event<engine::sdk::ads::AdValue> onPaidEvent_;
    engine::Event<Sender, EmptyEventArgs> onAdDidRecordImpression_;
    engine::Event<> onAdClicked_;
    engine::Event<> onVideoStart_;
    engine::Event<> onVideoEnd_;
    engine::Event<Sender, bool> onVideoMute_;
    engine::Event<> onVideoPlay_;
    engine::Event<> onVideoPause_;
    engine::Event<> onAdClosed_;
    engine::Event<> onAdShow_;
    engine::Event<> onAdShowedFullScreenContent_;
    engine::Event<> onAdDismissedFullScreenContent_;
};

}  // namespace Korvath::Base::Ads
