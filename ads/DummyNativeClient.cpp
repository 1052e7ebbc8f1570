/*
 * Answers for native ads where no plug-in exists: a load reports its failure through the event
 * before LoadAd returns, and the option calls throw instead of storing anything.
 */
#include "ads/DummyNativeClient.h"

#include <stdexcept>

#include "ads/DummyLoadAdErrorClient.h"
#include "platform/engine/Log.h"

namespace Korvath::Base::Ads {

void DummyNativeClient::Initialize() {
    engine::Log::Info("DummyNativeClient: Initialized. (Editor Mode)");
}

void DummyNativeClient::LoadAd(const std::string&, const engine::sdk::ads::AdRequest&) {
    engine::Log::Warning(kNotSupported);
    // The event is raised on the caller's own stack, so a handler must be added before LoadAd is
    // called; one added afterwards misses the failure.
    onAdFailedToLoad_.Invoke(
        this, LoadAdErrorClientEventArgs{std::make_shared<DummyLoadAdErrorClient>(kNotSupported)});
}

void DummyNativeClient::WithCountdown(float, float, float) {
    throw std::logic_error("DummyNativeClient.WithCountdown is not implemented");
}

void DummyNativeClient::WithAutoReload(const std::string&, std::int64_t) {
    throw std::logic_error("DummyNativeClient.WithAutoReload is not implemented");
}

void DummyNativeClient::WithShowOnLoaded(bool) {
    throw std::logic_error("DummyNativeClient.WithShowOnLoaded is not implemented");
}

}  // namespace Korvath::Base::Ads
