/*
 * Plays a full-screen ad's life from a script instead of a real network. Load gives PlayAdLoad a
 * factory that builds the ad; both Show overloads end in DoShow, which decides whether the ad may
 * be shown, draws the unit's next show script and posts the resulting events through Raise. The
 * ad's events and its reward hold a shared pointer to it, so it outlives them, and carry
 * destroyed_, the token that Destroy sets. mutex_ guards shown_, and the board of shown views
 * changes as the opened and closed events are delivered.
 */
#include "FullScreenAd.h"

#include <stdexcept>

#include "AdsRuntime.h"

namespace engine::sdk::ads {

const char* FullScreenAd::ClassName(Format format) {
    switch (format) {
        case Format::AppOpen:
            return "AppOpenAd";
        case Format::Interstitial:
            return "InterstitialAd";
        case Format::Rewarded:
            return "RewardedAd";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return "FullScreenAd";
}

void FullScreenAd::Load(Format format, const std::string& unitId, const AdRequest& request,
                        LoadCallback callback) {
    auto rt = AdsRuntime::Require();
    std::string name = ClassName(format);
    rt->journal().Record(name + ".Load", {unitId, request.Text()});
    AdsRuntime::PlayAdLoad<FullScreenAd>(
        rt, name, unitId, AdsCallback::FullScreenLoad,
        [format, unitId](const std::shared_ptr<AdsRuntime>& self, const LoadOutcome& o) {
            return std::make_shared<FullScreenAd>(self, format, unitId, o.response);
        },
        std::move(callback));
}

// The ledger entry is opened through the member runtime_ because the parameter has been moved from
// by then; this relies on runtime_ being declared before ledgerId_ in the class.
FullScreenAd::FullScreenAd(std::shared_ptr<AdsRuntime> runtime, Format format, std::string unitId,
                           std::optional<ResponseInfo> response)
    : runtime_(std::move(runtime)),
      format_(format),
      unitId_(std::move(unitId)),
      response_(std::move(response)),
      ledgerId_(runtime_->ledger().Created(ClassName(format))),
      boardKey_(AdViewBoard::Shared().NewKey()) {}

FullScreenAd::~FullScreenAd() {
    AdViewBoard::Shared().Hide(boardKey_);
    runtime_->ledger().Released(ledgerId_);
}

bool FullScreenAd::CanShowAd() const {
    runtime_->journal().Record(std::string(ClassName(format_)) + ".CanShowAd", {unitId_});
    if (*destroyed_) return false;
    std::lock_guard lock(mutex_);
    // Under the keep policy an ad that was already shown still answers true; a destroyed one has
    // returned false above.
    return !shown_ || runtime_->keepCanShowAfterShow();
}

std::optional<ResponseInfo> FullScreenAd::GetResponseInfo() const {
    runtime_->journal().Record(std::string(ClassName(format_)) + ".GetResponseInfo", {unitId_});
    return response_;
}

void FullScreenAd::Show() {
    DoShow(nullptr, false);
}

void FullScreenAd::Show(RewardCallback onReward) {
    // The flag, not the callback, marks a show that can earn a reward: an empty onReward still
    // gets its reward journaled, while the overload without a parameter grants none.
    DoShow(std::move(onReward), true);
}

// Needs the ad to be owned by a shared_ptr, or shared_from_this throws. The journal entry is
// written on delivery, just before the handlers run, so the journal follows the order of arrival
// rather than of posting.
void FullScreenAd::Raise(Delay delay, const char* name, std::function<void(FullScreenAd&)> raise) {
    auto self = shared_from_this();
    std::string call = std::string(ClassName(format_)) + "." + name;
    runtime_->Emit(
        delay, AdsCallback::FullScreenEvent,
        [self, call, raise] {
            self->runtime_->journal().Record(call, {self->unitId_});
            raise(*self);
        },
        destroyed_);
}

void FullScreenAd::DoShow(RewardCallback onReward, bool rewarded) {
    std::string name = ClassName(format_);
    runtime_->journal().Record(name + ".Show", {unitId_});
    bool canShow;
    {
        // Test and mark share one lock, so of two simultaneous shows only one passes without the
        // keep policy. The mark is set before the script is read, so a show that then fails to
        // open has used up the ad as well.
        std::lock_guard lock(mutex_);
        canShow = !*destroyed_ && (!shown_ || runtime_->keepCanShowAfterShow());
        shown_ = true;
    }
    if (!canShow) {
        AdError error{1,
                      "sim.ads.sdk",
                      *destroyed_ ? "The ad has been destroyed." : "The ad has already been shown.",
                      {}};
        Raise({}, "OnAdFullScreenContentFailed",
              [error](FullScreenAd& ad) { ad.OnAdFullScreenContentFailed.Invoke(error); });
        return;
    }
    // Drawn only once the show is allowed, so a refused show takes no script from the unit.
    ShowScript s = runtime_->outcomes().NextShow(unitId_);
    if (s.failToShow) {
        AdError error = s.showError;
        Raise(s.openAfter, "OnAdFullScreenContentFailed",
              [error](FullScreenAd& ad) { ad.OnAdFullScreenContentFailed.Invoke(error); });
        return;
    }
    // Read once, so that the pause at opening and the resume at closing follow the same setting
    // even if it changes in between.
    bool pause = runtime_->pauseAroundFullScreen();
    if (s.opens)
        Raise(s.openAfter, "OnAdFullScreenContentOpened", [](FullScreenAd& ad) {
            ShownAdView view;
            view.kind = ad.format_ == Format::AppOpen    ? "App open"
                        : ad.format_ == Format::Rewarded ? "Rewarded"
                                                         : "Interstitial";
            view.unitId = ad.unitId_;
            view.fullScreen = true;
            // On the board before the handlers run, so an opened handler already finds the ad
            // there.
            AdViewBoard::Shared().Show(ad.boardKey_, std::move(view));
            ad.OnAdFullScreenContentOpened.Invoke();
        });
    if (pause) runtime_->EmitPause(s.openAfter, true, destroyed_);
    if (s.impression)
        Raise(s.openAfter, "OnAdImpressionRecorded",
              [](FullScreenAd& ad) { ad.OnAdImpressionRecorded.Invoke(); });
    if (s.paid) {
        AdValue value{s.paidMicros, s.currency, static_cast<AdValuePrecision>(s.precision)};
        Raise(s.openAfter, "OnAdPaid", [value](FullScreenAd& ad) { ad.OnAdPaid.Invoke(value); });
    }
    if (s.click) Raise(s.openAfter, "OnAdClicked", [](FullScreenAd& ad) { ad.OnAdClicked.Invoke(); });

    std::function<void()> grant;
    // Kept as a function because the reward is posted either before or after the close event. Both
    // use closeAfter: with 500 ms, reward and close are each due at 500 ms, and only the order of
    // posting differs.
    if (rewarded && s.reward != ShowScript::Reward::Never) {
        Reward reward{s.rewardType, s.rewardAmount};
        auto self = shared_from_this();
        grant = [this, self, reward, onReward, s] {
            runtime_->Emit(
                s.closeAfter, AdsCallback::Reward,
                [self, reward, onReward] {
                    self->runtime_->journal().Record(
                        "RewardedAd.OnUserEarnedReward",
                        {self->unitId_, reward.type, std::to_string(reward.amount)});
                    if (!onReward) return;
                    // A reward without a type reaches the game as no reward, though the journal
                    // above still records it with its amount.
                    if (reward.type.empty())
                        onReward(std::nullopt);
                    else
                        onReward(reward);
                },
                destroyed_);
        };
    }
    // A reward before the close comes when the close would, even from a user who never closes.
    if (grant && s.reward == ShowScript::Reward::BeforeClose) grant();
    if (s.closes) {
        if (pause) runtime_->EmitPause(s.closeAfter, false, destroyed_);
        Raise(s.closeAfter, "OnAdFullScreenContentClosed", [](FullScreenAd& ad) {
            AdViewBoard::Shared().Hide(ad.boardKey_);
            ad.OnAdFullScreenContentClosed.Invoke();
        });
        // Inside the closing branch, so a user who never closes earns no AfterClose reward.
        if (grant && s.reward == ShowScript::Reward::AfterClose) grant();
    }
}

void FullScreenAd::Destroy() {
    std::string name = ClassName(format_);
    runtime_->journal().Record(name + ".Destroy", {unitId_});
    // Thrown before any state changes, so pending events still arrive and the view stays on the
    // board.
    if (runtime_->TakeDestroyThrow(unitId_))
        throw std::runtime_error("Simulated failure destroying " + name + " of " + unitId_);
    *destroyed_ = true;
    // Comes after the token is set, so an opening still waiting does not put the view back once it
    // is taken off.
    AdViewBoard::Shared().Hide(boardKey_);
    runtime_->ledger().Destroyed(ledgerId_);
}

}  // namespace engine::sdk::ads
