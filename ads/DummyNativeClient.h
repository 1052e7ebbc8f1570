#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/NativeClientEvents.h"

namespace Korvath::Base::Ads {

// The client of a host that has no native-ad plug-in (a desktop build without the plug-in stand-in): every
// load fails at once, inside LoadAd, with a DummyLoadAdErrorClient; shows and destroys do nothing; the
// option calls are not implemented.
class DummyNativeClient : public NativeClientEvents {
  public:
    // The sentence of the warning and of the load error.
    static constexpr const char* kNotSupported =
        "DummyNativeClient: native ads are not supported in the editor.";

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
};

}  // namespace Korvath::Base::Ads
