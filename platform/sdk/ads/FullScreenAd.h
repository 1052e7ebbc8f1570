#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "AdTypes.h"
#include "platform/engine/Event.h"
#include "platform/sdk/harness/AdViewBoard.h"
#include "platform/sdk/harness/SdkScheduler.h"

namespace engine::sdk::ads {

class AdsRuntime;

// An app-open, interstitial or rewarded ad of the mobile-ads SDK: loaded by unit id, shown once (unless the
// can-show policy says otherwise), destroyed by its owner. Its events arrive on the main thread once the SDK
// was asked to raise them there, on the SDK thread before that or after a failed start.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    enum class Format { AppOpen, Interstitial, Rewarded };
    // Gets exactly one of an ad and an error, or neither when the SDK misbehaves that way.
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;
    // Gets the reward a rewarded ad granted.
    using RewardCallback = std::function<void(std::optional<Reward> reward)>;

    // Loads an ad of a format for a unit id; the callback arrives on the thread of load results.
    static void Load(Format format, const std::string& unitId, const AdRequest& request,
                     LoadCallback callback);
    // Journal name of a format ("AppOpenAd", "InterstitialAd", "RewardedAd").
    static const char* ClassName(Format format);

    FullScreenAd(std::shared_ptr<AdsRuntime> runtime, Format format, std::string unitId,
                 std::optional<ResponseInfo> response);
    // An ad dropped without Destroy counts as a leak.
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // True until shown (or, with the keep policy, until destroyed).
    bool CanShowAd() const;
    // The response that filled it; may be absent.
    std::optional<ResponseInfo> GetResponseInfo() const;
    // Shows it; the scripted user then plays its events.
    void Show();
    // Shows a rewarded ad; onReward gets the reward when the user earns it.
    void Show(RewardCallback onReward);
    // Releases it; throws std::runtime_error when scripted to, and the ad then stays alive.
    void Destroy();

    // What it is and which unit filled it.
    Format format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    // Ad events, each on the thread of ad events: click, paid value, impression, opened, closed, failed show.
    Event<> OnAdClicked;
    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;

  private:
    void DoShow(RewardCallback onReward, bool rewarded);
    // Journals and raises one event on the thread of ad events after delay, unless destroyed by then.
    void Raise(Delay delay, const char* name, std::function<void(FullScreenAd&)> raise);

    std::shared_ptr<AdsRuntime> runtime_;
    Format format_;
    std::string unitId_;
    std::optional<ResponseInfo> response_;
    std::uint64_t ledgerId_;
    std::uint64_t boardKey_;  // its key on the board of shown views, from its opening to its close
    SdkScheduler::Token destroyed_ = SdkScheduler::NewToken();
    mutable std::mutex mutex_;
    bool shown_ = false;
};

}  // namespace engine::sdk::ads
