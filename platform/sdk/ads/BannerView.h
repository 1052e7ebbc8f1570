#pragma once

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

// A banner view of the mobile-ads SDK floating over the game: fixed small, anchored adaptive or medium
// rectangle, at the top, bottom or centre until moved. It shows itself when it loads; a show after a load
// plays the scripted user's impression, paid and click.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    // Makes a view for a unit id (an adaptive size of AdSize::kFullWidth takes the screen's width).
    static std::shared_ptr<BannerView> Create(const std::string& unitId, AdSize size, AdPosition position);

    BannerView(std::shared_ptr<AdsRuntime> runtime, std::string unitId, AdSize size, AdPosition position);
    // A view dropped without Destroy counts as a leak.
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // Loads an ad into the view; loaded or failed arrives on the thread of ad events.
    void LoadAd(const AdRequest& request);
    // Makes the view visible (playing the user once per loaded ad) or hides it.
    void Show();
    void Hide();
    // Releases the view; throws std::runtime_error when scripted to, and the view then stays alive.
    void Destroy();
    // The view's size in pixels.
    float GetWidthInPixels() const;
    float GetHeightInPixels() const;
    // Moves the view's top-left corner, in density-independent units from the screen's top-left.
    void SetPosition(int xDp, int yDp);
    // Moves the view to an anchor.
    void SetPosition(AdPosition position);
    // The response of the latest fill; may be absent.
    std::optional<ResponseInfo> GetResponseInfo() const;

    // State for tests: visible, loaded, the last position set in units (none: anchored).
    bool visible() const;
    bool loaded() const;
    std::optional<std::pair<int, int>> positionDp() const;
    AdPosition anchor() const;
    const AdSize& size() const { return size_; }
    const std::string& unitId() const { return unitId_; }

    // View events, each on the thread of ad events: loaded, load failed, click, paid value, impression.
    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;
    Event<> OnAdClicked;
    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;

  private:
    void Raise(Delay delay, const char* name, std::function<void(BannerView&)> raise);
    // Puts the view on the board of shown views while it is visible, takes it off otherwise; with mutex_
    // held.
    void PostLocked() const;

    std::shared_ptr<AdsRuntime> runtime_;
    std::string unitId_;
    AdSize size_;
    std::uint64_t ledgerId_;
    SdkScheduler::Token destroyed_ = SdkScheduler::NewToken();
    mutable std::mutex mutex_;
    AdPosition anchor_;
    std::optional<std::pair<int, int>> positionDp_;
    std::optional<ResponseInfo> response_;
    bool loaded_ = false;
    bool visible_ = false;
    bool impressionPending_ = false;  // the next show after a load plays the user
    std::uint64_t boardKey_;          // its key on the board of shown views
};

}  // namespace engine::sdk::ads
