/*
 * Plays a template-drawn ad that can be shown and hidden repeatedly. Template, position and
 * visibility are kept as state under mutex_, and each change calls PostLocked, which rebuilds the
 * ad's entry on the board of shown views from that state. Calls may therefore come in either
 * order: Show before RenderTemplate displays nothing until a size exists. The first Show also
 * draws a show script and posts its events through Raise, which keeps the ad alive until they are
 * delivered and ties them to the token set by Destroy.
 */
#include "NativeOverlayAd.h"

#include <stdexcept>

#include "AdsRuntime.h"

namespace engine::sdk::ads {

void NativeOverlayAd::Load(const std::string& unitId, const AdRequest& request,
                           const NativeAdOptions& options, LoadCallback callback) {
    auto rt = AdsRuntime::Require();
    rt->journal().Record("NativeOverlayAd.Load", {unitId, request.Text(), options.Text()});
    AdsRuntime::PlayAdLoad<NativeOverlayAd>(
        rt, "NativeOverlayAd", unitId, AdsCallback::OverlayLoad,
        [unitId, options](const std::shared_ptr<AdsRuntime>& self, const LoadOutcome& o) {
            return std::make_shared<NativeOverlayAd>(self, unitId, options, o.response);
        },
        std::move(callback));
}

// runtime_ must stay declared before ledgerId_: the ledger call goes through the member, the
// parameter being already moved from.
NativeOverlayAd::NativeOverlayAd(std::shared_ptr<AdsRuntime> runtime, std::string unitId,
                                 NativeAdOptions options, std::optional<ResponseInfo> response)
    : runtime_(std::move(runtime)),
      unitId_(std::move(unitId)),
      options_(options),
      response_(std::move(response)),
      ledgerId_(runtime_->ledger().Created("NativeOverlayAd")),
      boardKey_(AdViewBoard::Shared().NewKey()) {}

NativeOverlayAd::~NativeOverlayAd() {
    AdViewBoard::Shared().Hide(boardKey_);
    runtime_->ledger().Released(ledgerId_);
}

// Replaces the whole entry under one key instead of patching it, so callers just change their
// fields and call this before releasing mutex_. Visible without a size, or sized but hidden, both
// mean off the board.
void NativeOverlayAd::PostLocked() const {
    if (!visible_ || !size_) {
        AdViewBoard::Shared().Hide(boardKey_);
        return;
    }
    ShownAdView view;
    view.kind = "Native";
    view.unitId = unitId_;
    view.widthDp = size_->width;
    view.heightDp = size_->height;
    // Converted by number, so AdPosition and ShownAdView::Anchor must keep matching values.
    view.anchor = static_cast<ShownAdView::Anchor>(anchor_);
    view.topLeftDp = positionDp_;
    AdViewBoard::Shared().Show(boardKey_, std::move(view));
}

// Throws if no shared_ptr owns the ad, since the posted callback needs shared ownership of it.
void NativeOverlayAd::Raise(Delay delay, const char* name, std::function<void(NativeOverlayAd&)> raise) {
    auto self = shared_from_this();
    std::string call = std::string("NativeOverlayAd.") + name;
    runtime_->Emit(
        delay, AdsCallback::OverlayEvent,
        [self, call, raise] {
            self->runtime_->journal().Record(call, {self->unitId_});
            raise(*self);
        },
        destroyed_);
}

void NativeOverlayAd::RenderTemplate(const NativeTemplateStyle& style, const AdSize& size,
                                     AdPosition position) {
    runtime_->journal().Record("NativeOverlayAd.RenderTemplate",
                               {unitId_, style.templateId, size.Text(), AdPositionName(position)});
    std::lock_guard lock(mutex_);
    style_ = style;
    size_ = size;
    anchor_ = position;
    // A new render returns to the anchor: after SetTemplatePosition(10, 20), rendering again drops
    // (10, 20) until a position is set anew.
    positionDp_.reset();
    PostLocked();
}

void NativeOverlayAd::SetTemplatePosition(int xDp, int yDp) {
    runtime_->journal().Record("NativeOverlayAd.SetTemplatePosition",
                               {unitId_, std::to_string(xDp), std::to_string(yDp)});
    std::lock_guard lock(mutex_);
    // The anchor is kept beside the position, and the board entry carries both.
    positionDp_ = std::make_pair(xDp, yDp);
    PostLocked();
}

void NativeOverlayAd::Show() {
    runtime_->journal().Record("NativeOverlayAd.Show", {unitId_});
    bool first;
    {
        std::lock_guard lock(mutex_);
        visible_ = true;
        PostLocked();
        // Read and set under the lock, so two simultaneous first shows cannot both play the user.
        // The lock is released before the script is drawn and events are posted.
        first = !shownOnce_;
        shownOnce_ = true;
    }
    // Impression and user play once per ad, however often it is shown again after a hide.
    if (!first) return;
    // Drawn on the first show even if no template has been rendered yet; later shows take no
    // script from the unit.
    ShowScript s = runtime_->outcomes().NextShow(unitId_);
    if (s.impression)
        Raise(s.openAfter, "OnAdImpressionRecorded",
              [](NativeOverlayAd& a) { a.OnAdImpressionRecorded.Invoke(); });
    if (s.paid) {
        AdValue value{s.paidMicros, s.currency, static_cast<AdValuePrecision>(s.precision)};
        Raise(s.openAfter, "OnAdPaid", [value](NativeOverlayAd& a) { a.OnAdPaid.Invoke(value); });
    }
    if (s.click) {
        Raise(s.openAfter, "OnAdClicked", [](NativeOverlayAd& a) { a.OnAdClicked.Invoke(); });
        // Full-screen content depends on the click: without one, neither opened nor closed is
        // posted. With openAfter 100 ms and closeAfter 500 ms, click and opened are due at 100 ms
        // and closed at 500 ms, if the script closes at all.
        if (s.fullScreenAfterClick) {
            Raise(s.openAfter, "OnAdFullScreenContentOpened",
                  [](NativeOverlayAd& a) { a.OnAdFullScreenContentOpened.Invoke(); });
            if (s.closes)
                Raise(s.closeAfter, "OnAdFullScreenContentClosed",
                      [](NativeOverlayAd& a) { a.OnAdFullScreenContentClosed.Invoke(); });
        }
    }
}

void NativeOverlayAd::Hide() {
    runtime_->journal().Record("NativeOverlayAd.Hide", {unitId_});
    std::lock_guard lock(mutex_);
    // Size, anchor and position stay, so the next Show brings the template back where it was.
    // Events already posted are not cancelled.
    visible_ = false;
    PostLocked();
}

void NativeOverlayAd::Destroy() {
    runtime_->journal().Record("NativeOverlayAd.Destroy", {unitId_});
    // Checked before the token and visibility change, so after the exception the ad is still on
    // the board if it was and its events still arrive.
    if (runtime_->TakeDestroyThrow(unitId_))
        throw std::runtime_error("Simulated failure destroying NativeOverlayAd of " + unitId_);
    *destroyed_ = true;
    {
        std::lock_guard lock(mutex_);
        // Clearing the flag, rather than just hiding the board entry, keeps a later RenderTemplate
        // or SetTemplatePosition from posting the view again.
        visible_ = false;
        PostLocked();
    }
    runtime_->ledger().Destroyed(ledgerId_);
}

// Takes no lock because response_ is set at construction and not changed afterwards.
std::optional<ResponseInfo> NativeOverlayAd::GetResponseInfo() const {
    runtime_->journal().Record("NativeOverlayAd.GetResponseInfo", {unitId_});
    return response_;
}

// The style is kept for this query alone; the board entry does not include it. Empty until the
// first render.
std::optional<NativeTemplateStyle> NativeOverlayAd::renderedStyle() const {
    std::lock_guard lock(mutex_);
    return style_;
}

std::optional<AdSize> NativeOverlayAd::renderedSize() const {
    std::lock_guard lock(mutex_);
    return size_;
}

// Empty while the template sits at its anchor, that is, until SetTemplatePosition and again after
// each render.
std::optional<std::pair<int, int>> NativeOverlayAd::positionDp() const {
    std::lock_guard lock(mutex_);
    return positionDp_;
}

// Tells whether a show is in effect, not whether the ad is on the board: it is true after Show
// even with no template rendered.
bool NativeOverlayAd::visible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

}  // namespace engine::sdk::ads
