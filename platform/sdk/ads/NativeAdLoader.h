#pragma once

#include <memory>
#include <string>

#include "AdTypes.h"
#include "platform/engine/Event.h"
#include "platform/sdk/harness/SdkScheduler.h"

namespace engine::sdk::ads {

class AdsRuntime;
class NativeAd;

// The SDK's loader of native ads whose assets the game draws itself. Every event of the loader arrives on
// the SDK thread, never on the main thread: the game must hand it over.
class NativeAdLoader : public std::enable_shared_from_this<NativeAdLoader> {
  public:
    // A loader of native ads for a unit id.
    static std::shared_ptr<NativeAdLoader> Create(const std::string& unitId);

    NativeAdLoader(std::shared_ptr<AdsRuntime> runtime, std::string unitId);
    NativeAdLoader(const NativeAdLoader&) = delete;
    NativeAdLoader& operator=(const NativeAdLoader&) = delete;

    // Starts a load; loaded or failed follows.
    void LoadAd(const AdRequest& request);
    const std::string& unitId() const { return unitId_; }

    // Loader events, all on the SDK thread: an ad, a load error, its impression, click and close.
    Event<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
    Event<AdError> OnAdFailedToLoad;
    Event<> OnAdDidRecordImpression;
    Event<> OnAdClicked;
    Event<> OnAdClosed;

    // Journals and raises one loader event on its thread after delay, unless the token is set by then.
    void Raise(Delay delay, const char* name, std::function<void(NativeAdLoader&)> raise,
               SdkScheduler::Token token);

  private:
    std::shared_ptr<AdsRuntime> runtime_;
    std::string unitId_;
};

}  // namespace engine::sdk::ads
