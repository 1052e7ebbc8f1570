/*
 * Simulates a banner by keeping its state under mutex_ and mirroring each change onto the shared
 * board of shown views. LoadAd plays the unit's scripted outcome, and a fill makes the view
 * visible and arms one round of user events, which the next Show plays. Handlers are invoked with
 * the mutex released, so they may call back into the view. Destroy sets the destroyed_ token,
 * which silences loads and events still on their way.
 */
#include "BannerView.h"

#include <stdexcept>

#include "AdsRuntime.h"

namespace engine::sdk::ads {

std::shared_ptr<BannerView> BannerView::Create(const std::string& unitId, AdSize size, AdPosition position) {
    auto rt = AdsRuntime::Require();
    if (size.width == AdSize::kFullWidth) {
        DeviceMetrics m = rt->deviceMetrics();
        // Pixels divided by scale, with the fraction cut off: 1080 / 3.0 gives 360 units, 1080 /
        // 2.75 gives 392.
        size = AdSize::AnchoredAdaptive(static_cast<int>(m.screenWidthPx / m.deviceScale));
    }
    rt->journal().Record("BannerView.Create", {unitId, size.Text(), AdPositionName(position)});
    // LoadAd and Raise call shared_from_this(), which throws std::bad_weak_ptr for a view no
    // shared_ptr owns.
    return std::make_shared<BannerView>(rt, unitId, size, position);
}

// The ledger entry is made through the member runtime_, as the parameter has been moved from by
// then; runtime_ must therefore stay declared before ledgerId_.
BannerView::BannerView(std::shared_ptr<AdsRuntime> runtime, std::string unitId, AdSize size,
                       AdPosition position)
    : runtime_(std::move(runtime)),
      unitId_(std::move(unitId)),
      size_(size),
      ledgerId_(runtime_->ledger().Created("BannerView")),
      anchor_(position),
      boardKey_(AdViewBoard::Shared().NewKey()) {}

BannerView::~BannerView() {
    // Takes a view dropped without Destroy off the board. Waiting callbacks hold the view, so this
    // runs only after they have run or been discarded.
    AdViewBoard::Shared().Hide(boardKey_);
    runtime_->ledger().Released(ledgerId_);
}

// Takes no lock itself, since its callers already hold the non-recursive mutex_. Each call posts
// the full state, not a difference.
void BannerView::PostLocked() const {
    if (!visible_) {
        AdViewBoard::Shared().Hide(boardKey_);
        return;
    }
    ShownAdView view;
    view.kind = size_.kind == AdSize::Kind::MediumRectangle    ? "MREC"
                : size_.kind == AdSize::Kind::AnchoredAdaptive ? "Adaptive banner"
                                                               : "Banner";
    view.unitId = unitId_;
    view.widthDp = size_.width;
    view.heightDp = size_.height;
    // The cast needs AdPosition and ShownAdView::Anchor to keep matching values.
    view.anchor = static_cast<ShownAdView::Anchor>(anchor_);
    view.topLeftDp = positionDp_;
    AdViewBoard::Shared().Show(boardKey_, std::move(view));
}

// The callback owns the view until it runs, and the destroyed_ token cancels it if Destroy comes
// first. The journal entry precedes the handlers, so whatever they record follows it.
void BannerView::Raise(Delay delay, const char* name, std::function<void(BannerView&)> raise) {
    auto self = shared_from_this();
    std::string call = std::string("BannerView.") + name;
    runtime_->Emit(
        delay, AdsCallback::BannerEvent,
        [self, call, raise] {
            self->runtime_->journal().Record(call, {self->unitId_});
            raise(*self);
        },
        destroyed_);
}

void BannerView::LoadAd(const AdRequest& request) {
    runtime_->journal().Record("BannerView.LoadAd", {unitId_, request.Text()});
    auto self = shared_from_this();
    runtime_->PlayLoad("BannerView", unitId_, AdsCallback::BannerEvent, [self](const LoadOutcome& o) {
        // PlayLoad takes no token, so a load that answers after Destroy has to be stopped here.
        if (*self->destroyed_) return;
        self->runtime_->journal().Record("BannerView.OnLoaded", {self->unitId_, o.KindName()});
        if (o.kind == LoadOutcome::Kind::Fill) {
            {
                // The lock ends before the event is raised; a handler calling Show or Hide would
                // otherwise lock mutex_ twice.
                std::lock_guard lock(self->mutex_);
                self->loaded_ = true;
                // A fill shows the view even if Hide was called while loading, but the impression
                // waits for an explicit Show.
                self->visible_ = true;
                self->impressionPending_ = true;
                self->response_ = o.response;
                self->PostLocked();
            }
            self->OnBannerAdLoaded.Invoke();
        } else if (o.kind == LoadOutcome::Kind::Fail) {
            // A failed reload keeps the earlier fill's response_, loaded_ and visibility. An
            // outcome that is neither fill nor failure raises no event.
            self->OnBannerAdLoadFailed.Invoke(o.error);
        }
    });
}

void BannerView::Show() {
    runtime_->journal().Record("BannerView.Show", {unitId_});
    bool play;
    {
        std::lock_guard lock(mutex_);
        visible_ = true;
        PostLocked();
        // Tested and cleared under one lock, so two concurrent shows cannot both play. After one
        // fill the first Show plays, a second does not, and a new fill arms it again.
        play = loaded_ && impressionPending_;
        impressionPending_ = false;
    }
    if (!play) return;
    // Reached only when events will play, so a show without a fresh ad uses up no scripted user.
    ShowScript s = runtime_->outcomes().NextShow(unitId_);
    if (s.impression)
        Raise(s.openAfter, "OnAdImpressionRecorded",
              [](BannerView& v) { v.OnAdImpressionRecorded.Invoke(); });
    if (s.paid) {
        AdValue value{s.paidMicros, s.currency, static_cast<AdValuePrecision>(s.precision)};
        Raise(s.openAfter, "OnAdPaid", [value](BannerView& v) { v.OnAdPaid.Invoke(value); });
    }
    if (s.click) Raise(s.openAfter, "OnAdClicked", [](BannerView& v) { v.OnAdClicked.Invoke(); });
}

void BannerView::Hide() {
    runtime_->journal().Record("BannerView.Hide", {unitId_});
    std::lock_guard lock(mutex_);
    visible_ = false;
    PostLocked();
}

void BannerView::Destroy() {
    runtime_->journal().Record("BannerView.Destroy", {unitId_});
    // Checked before any state changes, so a scripted failure leaves the view shown and its events
    // alive, and Destroy can be tried again.
    if (runtime_->TakeDestroyThrow(unitId_))
        throw std::runtime_error("Simulated failure destroying BannerView of " + unitId_);
    *destroyed_ = true;
    {
        std::lock_guard lock(mutex_);
        visible_ = false;
        PostLocked();
    }
    // Tells the ledger of an explicit destroy; the destructor reports the release separately.
    runtime_->ledger().Destroyed(ledgerId_);
}

// Uses the scale of the moment: 320 units at 3.0 are 960 pixels, and a later scale change alters
// the result while size_ stays.
float BannerView::GetWidthInPixels() const {
    runtime_->journal().Record("BannerView.GetWidthInPixels", {unitId_});
    return size_.width * runtime_->deviceMetrics().deviceScale;
}

float BannerView::GetHeightInPixels() const {
    runtime_->journal().Record("BannerView.GetHeightInPixels", {unitId_});
    return size_.height * runtime_->deviceMetrics().deviceScale;
}

void BannerView::SetPosition(int xDp, int yDp) {
    runtime_->journal().Record("BannerView.SetPosition", {unitId_, std::to_string(xDp), std::to_string(yDp)});
    std::lock_guard lock(mutex_);
    // Leaves anchor_ as it was; anchor() still returns the last anchor set.
    positionDp_ = std::make_pair(xDp, yDp);
    PostLocked();
}

void BannerView::SetPosition(AdPosition position) {
    runtime_->journal().Record("BannerView.SetPosition", {unitId_, AdPositionName(position)});
    std::lock_guard lock(mutex_);
    anchor_ = position;
    // Without this the old corner would still be posted along with the new anchor.
    positionDp_.reset();
    PostLocked();
}

std::optional<ResponseInfo> BannerView::GetResponseInfo() const {
    runtime_->journal().Record("BannerView.GetResponseInfo", {unitId_});
    std::lock_guard lock(mutex_);
    return response_;
}

// This and the getters below write nothing to the journal, so a test can inspect the view without
// disturbing the recorded calls.
bool BannerView::visible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

bool BannerView::loaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

std::optional<std::pair<int, int>> BannerView::positionDp() const {
    std::lock_guard lock(mutex_);
    return positionDp_;
}

AdPosition BannerView::anchor() const {
    std::lock_guard lock(mutex_);
    return anchor_;
}

}  // namespace engine::sdk::ads
