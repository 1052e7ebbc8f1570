/*
 * Holds one full-screen SDK ad for a placement and carries out the load and show steps that such
 * placements share. LoadFor starts a request, and its answer returns through the placement's gate
 * to be kept or destroyed. ReadyToShow then decides whether to show or to load, and Present
 * attaches the handlers, raises the manager's presenting flag and calls the SDK. SDK exceptions
 * are caught and logged here, so callers see them as "not ready" or "not shown". RunAfterOverlay
 * is a separate helper that delays an action behind the loading overlay.
 */
#include "ads/FullScreenAdSlot.h"

#include <exception>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/DestroyQuietly.h"
#include "framework/ui/UILoadingController.h"

namespace Korvath::Base::Ads {

namespace {

// The pointer is taken by value so that the coroutine itself keeps the action alive across the
// wait.
engine::Routine PayAfter(float seconds, std::shared_ptr<OwedAction> owed) {
    co_await engine::WaitForSeconds{seconds};
    owed->Run();
}

}  // namespace

std::string TrimUnitId(const std::string& unitId) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t start = 0, end = unitId.size();
    while (start < end && blank(unitId[start])) ++start;
    while (end > start && blank(unitId[end - 1])) --end;
    // " ab\n" gives "ab". A text of blanks only leaves start equal to end, and the result is
    // empty.
    return unitId.substr(start, end - start);
}

void RunAfterOverlay(engine::Component& owner, float seconds, std::shared_ptr<OwedAction> owed) {
    UI::UILoadingController::Show(seconds, [owed] { owed->Run(); });
    // The timed coroutine backs up the overlay's callback, so the action does not depend on that
    // callback arriving. If Show has already run the action, Done is true and no timer starts.
    if (!owed->Done()) owner.StartCoroutine(PayAfter(seconds, owed));
}

bool FullScreenAdSlot::Ready() const {
    if (!ad_) return false;
    try {
        return ad_->CanShowAd();
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
        return false;
    }
}

void FullScreenAdSlot::Release() {
    if (!ad_) return;
    // The slot is emptied before Destroy runs, so code that Destroy calls back into finds no ad
    // here.
    std::shared_ptr<Ad> ad = std::move(ad_);
    ad_ = nullptr;
    DestroyQuietly(ad);
}

void FullScreenAdSlot::Discard(const std::shared_ptr<Ad>& ad) {
    DestroyQuietly(ad);
}

void FullScreenAdSlot::Load(
    const std::string& unitId, const AdsPlacementBase::Gate& gate,
    std::function<void(std::shared_ptr<Ad>, std::optional<engine::sdk::AdError>)> onResult) {
    try {
        Ad::Load(format_, TrimUnitId(unitId), engine::sdk::ads::AdRequest{},
                 [gate, onResult](std::shared_ptr<Ad> ad, std::optional<engine::sdk::AdError> error) {
                     // On the main thread OnMain runs at once, so onResult may be called before
                     // Load returns.
                     gate.OnMain([ad, error, onResult] { onResult(ad, error); });
                 });
    } catch (const std::exception& e) {
        // onResult is not called in this case; the time-out started by the base LoadAds is left to
        // end the request.
        AdsManager::LogException(e);
    }
}

// The handlers are copied into the ad's events, so h may go away afterwards. They are called
// without a test for empty, and CommonHandlers does not set closed, so the caller has to supply
// it.
void FullScreenAdSlot::Subscribe(const Handlers& h) {
    if (!ad_) return;
    ad_->OnAdClicked.Add([f = h.clicked] { f(); });
    ad_->OnAdPaid.Add([f = h.paid](engine::sdk::ads::AdValue v) { f(v); });
    ad_->OnAdImpressionRecorded.Add([f = h.impression] { f(); });
    ad_->OnAdFullScreenContentClosed.Add([f = h.closed] { f(); });
    ad_->OnAdFullScreenContentFailed.Add([f = h.failed](engine::sdk::AdError e) { f(e.Message()); });
    ad_->OnAdFullScreenContentOpened.Add([f = h.opened] { f(); });
}

bool FullScreenAdSlot::Show(std::function<void(std::optional<engine::sdk::ads::Reward>)> onReward) {
    if (!ad_) return false;
    try {
        if (format_ == Ad::Format::Rewarded)
            ad_->Show(std::move(onReward));
        else
            ad_->Show();
        // True means the SDK accepted the call, not that the ad is on screen; the opened and
        // failed events tell that.
        return true;
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
        return false;
    }
}

void FullScreenAdSlot::LoadFor(AdsPlacementBase& owner, std::string failedText) {
    if (!owner.IsCanLoadAds() || owner.IsAdsReady()) return;
    Release();
    // Named explicitly to bypass the kind's override, which would recurse if it is what called
    // LoadFor. It also has to run before adsUnitID is read below, because the start of a load
    // picks the id.
    owner.AdsPlacementBase::LoadAds();
    // Taken before Load, since the answer can arrive inside that call. The callback uses this slot
    // and the owner directly, while the gate checks only the owner, so the slot must live as long
    // as the owner does.
    std::string id = owner.BeginRequest();
    Load(owner.adsUnitID, owner.MakeGate(),
         [this, &owner, id, failedText](std::shared_ptr<Ad> ad, std::optional<engine::sdk::AdError> error) {
             bool taken = owner.TakeLoadAnswer(
                 id, error, ad != nullptr,
                 [&ad] {
                     auto response = ad->GetResponseInfo();
                     return response ? response->ToString() : std::string();
                 },
                 [this, &ad] { Keep(ad); }, failedText);
             if (!taken) Discard(ad);
         });
}

bool FullScreenAdSlot::ReadyToShow(AdsPlacementBase& owner) {
    if (owner.IsAdsReady() && owner.Status() == AdsEvents::LoadAvailable) return true;
    AdsManager::LogWarning(owner.Tag() + "is not ready --> Load Ads");
    // A show request gives the load a fresh set of retries, even after an earlier give-up.
    owner.reloadCount = 0;
    owner.LoadAds();
    return false;
}

FullScreenAdSlot::Handlers FullScreenAdSlot::CommonHandlers(AdsPlacementBase& owner,
                                                            const AdsPlacementBase::Gate& gate) {
    // The raw pointer is used only in posted work, which the gate drops once its placement is
    // gone, so gate must belong to this same owner.
    AdsPlacementBase* self = &owner;
    Handlers h;
    h.clicked = [gate, self] { gate.Post([self] { self->OnAdsClick(); }); };
    h.paid = [gate, self](engine::sdk::ads::AdValue v) {
        gate.Post([self, v] {
            AdsManager::Instance()->LogImpressionData(self->GetAdsNetworks(), self->GetAdsType(),
                                                      self->adsUnitID, v);
        });
    };
    h.impression = [gate, self] { gate.Post([self] { self->OnImpression(); }); };
    h.failed = [gate, self](std::string message) {
        gate.Post([self, message] { self->OnAdsShowFailed(message); });
    };
    h.opened = [gate, self] { gate.Post([self] { self->OnAdsShowSuccess(); }); };
    return h;
}

void FullScreenAdSlot::Present(AdsPlacementBase& owner, const Handlers& handlers,
                               std::function<void(std::optional<engine::sdk::ads::Reward>)> onReward) {
    Subscribe(handlers);
    AdsManager::Instance()->SetFullScreenPresenting(&owner, true);
    // The flag goes up before the SDK call. If that call fails it is lowered at once; otherwise it
    // stays up until EndPresenting is called.
    if (!Show(std::move(onReward))) EndPresenting(owner);
}

void FullScreenAdSlot::EndPresenting(AdsPlacementBase& owner) {
    AdsManager::Instance()->SetFullScreenPresenting(&owner, false);
}

void FullScreenAdSlot::RecoverFromFailedShow(AdsPlacementBase& owner) {
    EndPresenting(owner);
    // An SDK that no longer calls the ad showable lets the next show request's load replace it, so
    // nothing reloads here. One that still calls it showable would refuse that load for good: only then
    // is the ad given up and a new one loaded at once.
    if (!Ready()) return;
    // LoadFor does nothing while the owner reports a ready ad, so the old one has to go first.
    Release();
    owner.reloadCount = 0;
    owner.LoadAds();
}

}  // namespace Korvath::Base::Ads
