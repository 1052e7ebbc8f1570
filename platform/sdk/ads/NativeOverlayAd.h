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

// A native ad that the SDK draws itself from a template in a view over the game. The load's options and the
// template's style, size and position are recorded for tests. A show plays the scripted user: impression,
// paid, optionally a click, which with fullScreenAfterClick opens full-screen content until the close time.
class NativeOverlayAd : public std::enable_shared_from_this<NativeOverlayAd> {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<NativeOverlayAd> ad, std::optional<AdError> error)>;

    // Loads an overlay ad for a unit id; the callback arrives on the thread of load results.
    static void Load(const std::string& unitId, const AdRequest& request, const NativeAdOptions& options,
                     LoadCallback callback);

    NativeOverlayAd(std::shared_ptr<AdsRuntime> runtime, std::string unitId, NativeAdOptions options,
                    std::optional<ResponseInfo> response);
    // An ad dropped without Destroy counts as a leak.
    ~NativeOverlayAd();
    NativeOverlayAd(const NativeOverlayAd&) = delete;
    NativeOverlayAd& operator=(const NativeOverlayAd&) = delete;

    // Draws the template with a style and a size (as the caller gives it) at an anchor.
    void RenderTemplate(const NativeTemplateStyle& style, const AdSize& size, AdPosition position);
    // Moves the template's top-left corner, in density-independent units.
    void SetTemplatePosition(int xDp, int yDp);
    // Shows the template (playing the user once per ad) or hides it.
    void Show();
    void Hide();
    // Releases it; throws std::runtime_error when scripted to, and the ad then stays alive.
    void Destroy();
    // The response that filled it; may be absent.
    std::optional<ResponseInfo> GetResponseInfo() const;

    // Recorded for tests.
    const NativeAdOptions& options() const { return options_; }
    std::optional<NativeTemplateStyle> renderedStyle() const;
    std::optional<AdSize> renderedSize() const;
    std::optional<std::pair<int, int>> positionDp() const;
    bool visible() const;
    const std::string& unitId() const { return unitId_; }

    // Overlay events, each on the thread of ad events: click, paid value, impression, full-screen opened and
    // closed.
    Event<> OnAdClicked;
    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;

  private:
    void Raise(Delay delay, const char* name, std::function<void(NativeOverlayAd&)> raise);

    std::shared_ptr<AdsRuntime> runtime_;
    std::string unitId_;
    NativeAdOptions options_;
    std::optional<ResponseInfo> response_;
    std::uint64_t ledgerId_;
    SdkScheduler::Token destroyed_ = SdkScheduler::NewToken();
    mutable std::mutex mutex_;
    std::optional<NativeTemplateStyle> style_;
    std::optional<AdSize> size_;
    std::optional<std::pair<int, int>> positionDp_;
    AdPosition anchor_ = AdPosition::Center;  // where the template was rendered
    std::uint64_t boardKey_;                  // its key on the board of shown views
    // Puts the ad on the board of shown views while it is visible, takes it off otherwise; with mutex_ held.
    void PostLocked() const;
    bool visible_ = false;
    bool shownOnce_ = false;
};

}  // namespace engine::sdk::ads
