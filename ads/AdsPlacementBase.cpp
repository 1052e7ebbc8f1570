/*
 * Carries one placement through load, retry, show and close, with the status as the state that
 * decides what may happen next. A load passes IsCanLoadAds, then LoadAds sets LoadRequest and
 * starts the time-out, and BeginRequest names the request. The SDK's answer goes through
 * TakeLoadAnswer, which ends in OnAdsLoadAvailable or OnAdsLoadFailed; a time-out joins the same
 * failure path. Closing an ad leads straight back into LoadAds, so the cycle repeats.
 */
#include "ads/AdsPlacementBase.h"

#include <atomic>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "framework/services/InvariantText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Korvath::Base::Ads {

namespace {
// These names are the keys that tie RegisterInvokable to Invoke, IsInvoking and CancelInvoke, so
// each must be the same in all of them.
constexpr const char* kLoadAds = "LoadAds";
constexpr const char* kHandleTimeOut = "HandleTimeOut";

std::string Number(float value) {
    return InvariantText::Number(value);
}
}  // namespace

void AdsPlacementBase::Gate::OnMain(std::function<void()> fn) const {
    if (std::this_thread::get_id() == mainThread) {
        if (self) fn();
        return;
    }
    Post(std::move(fn));
}

// The handle is copied into the posted work and tested when that work runs, so a placement
// destroyed in between is skipped. Without a dispatcher the work is dropped.
void AdsPlacementBase::Gate::Post(std::function<void()> fn) const {
    if (!dispatcher) return;
    dispatcher->Post([self = self, fn = std::move(fn)] {
        if (self) fn();
    });
}

AdsPlacementBase::AdsPlacementBase() {
    // Bound to the virtual calls, so a pending retry reaches the most derived load.
    RegisterInvokable(kLoadAds, [this] { LoadAds(); });
    RegisterInvokable(kHandleTimeOut, [this] { HandleTimeOut(); });
}

AdsPlacementBase::Gate AdsPlacementBase::MakeGate() {
    return Gate{&gameObject().engine().dispatcher(), mainThread_, engine::Handle<AdsPlacementBase>(this)};
}

// The new status is stored before the manager is told, so code reached from the report already
// reads it. Two clicks in a row report Click once.
void AdsPlacementBase::SetStatus(AdsEvents value) {
    if (value == status_) return;
    status_ = value;
    AdsManager::Instance()->SetStatus(GetAdsNetworks(), GetAdsType(), adsUnitID, position, value,
                                      GetAdsNetworks());
}

void AdsPlacementBase::Init(Placement newPlacement) {
    placement = std::move(newPlacement);
}

std::string AdsPlacementBase::Tag() {
    return AdsNetworksName(GetAdsNetworks()) + "_" + AdsTypeName(GetAdsType()) + " ";
}

// The counter is shared by all placements, so no two requests carry the same identifier.
std::string AdsPlacementBase::BeginRequest() {
    static std::atomic<std::uint64_t> next{1};
    currentRequestId_ = "load-" + std::to_string(next.fetch_add(1));
    currentTimedOut_ = false;
    return currentRequestId_;
}

// A late success is still taken after a time-out, as long as no newer request has begun. If load-7
// times out and its ad then arrives, it is accepted; once load-8 has started, it is refused.
bool AdsPlacementBase::AcceptLoadResult(const std::string& id, bool failure) {
    if (id != currentRequestId_) return false;
    if (failure && currentTimedOut_) {
        // The time-out already ran the failure path (and its retry) for this request.
        AdsManager::LogWarning(Tag() + "late failure of a timed-out load --> ignored");
        return false;
    }
    return true;
}

bool AdsPlacementBase::TakeLoadAnswer(const std::string& id, const std::optional<engine::sdk::AdError>& error,
                                      bool hasAd, const std::function<std::string()>& responseText,
                                      const std::function<void()>& keep, const std::string& failedText) {
    if (!AcceptLoadResult(id, !hasAd)) return false;
    // Stopped only after the answer is accepted, so a stale answer cannot cancel the time-out of a
    // newer request.
    StopHandleTimeout();
    if (error) {
        AdsManager::LogError(Tag() + failedText + error->ToString());
        OnAdsLoadFailed(error->Message());
    } else if (hasAd) {
        AdsManager::Log(Tag() + "ad loaded with response : " + responseText());
        keep();
        OnAdsLoadAvailable();
    } else {
        AdsManager::LogError(Tag() + "Unexpected error: load event fired with null ad and null error.");
        OnAdsLoadFailed("");
    }
    return true;
}

float AdsPlacementBase::RetryBaseDelay() {
    AdsType type = GetAdsType();
    return type == AdsType::MrecOpen || type == AdsType::InterOpen ? 0.125f : 5.0f;
}

bool AdsPlacementBase::IsCanLoadAds() {
    // While a retry waits, other load requests are refused, so they cannot cut its delay short.
    if (IsInvoking(kLoadAds)) {
        AdsManager::LogWarning(Tag() + "is scheduled loading --> return");
        return false;
    }
    if (status_ == AdsEvents::LoadAvailable) {
        AdsManager::LogWarning(Tag() + "is available --> return");
        return false;
    }
    if (status_ == AdsEvents::LoadRequest) {
        AdsManager::LogWarning(Tag() + "is loading --> return");
        return false;
    }
    // A new load replaces the ad object, which would take an ad off the screen under the player.
    if (!LoadsWhileShowing() && (status_ == AdsEvents::ShowSuccess || status_ == AdsEvents::Click)) {
        AdsManager::LogWarning(Tag() + "is showing --> return");
        return false;
    }
    if (!placement.stringIDs.empty()) {
        // Failures only increase the index; with three ids, index 3 wraps to 0 here. With no ids
        // this block is skipped and adsUnitID keeps its earlier value.
        adsUnitIDIndex %= static_cast<int>(placement.stringIDs.size());
        adsUnitID = placement.stringIDs[adsUnitIDIndex];
        AdsManager::LogWarning(Tag() + "Startting LoadAds " + adsUnitID);
    }
    if (adsUnitID.empty()) {
        AdsManager::LogWarning(Tag() + "UnitId NULL or Empty --> return");
        return false;
    }
    return true;
}

void AdsPlacementBase::LoadAds() {
    SetStatus(AdsEvents::LoadRequest);
    StartHandleTimeout();
}

void AdsPlacementBase::StartHandleTimeout() {
    StopHandleTimeout();
    Invoke(kHandleTimeOut, AdsManager::Instance()->adsConfigs.adLoadTimeOut);
}

void AdsPlacementBase::StopHandleTimeout() {
    CancelInvoke(kHandleTimeOut);
}

void AdsPlacementBase::HandleTimeOut() {
    if (status_ != AdsEvents::LoadRequest) return;
    // Marks the request so that a failure the SDK reports later does not use up a second retry.
    currentTimedOut_ = true;
    OnAdsLoadTimeOut();
}

void AdsPlacementBase::OnAdsLoadAvailable() {
    SetStatus(AdsEvents::LoadAvailable);
    reloadCount = 0;
}

void AdsPlacementBase::OnAdsLoadTimeOut() {
    SetStatus(AdsEvents::LoadTimeOut);
    OnAdsLoadFailed("TimeOut");
}

// With a base of 5 s and a limit of 3, retries follow after 5, 10 and 15 s, each with the next
// unit id; the fourth failure ends in LoadNotAvailable. That last status, not LoadFail, is what
// ends the manager's WaitAdLoaded, so the wait spans the retries.
void AdsPlacementBase::OnAdsLoadFailed(std::string message) {
    SetStatus(AdsEvents::LoadFail);
    const float base = RetryBaseDelay();
    const int limit = AdsManager::Instance()->SettingsAds().autoReLoadMax;
    const bool retry = reloadCount < limit;
    std::string line = AdsNetworksName(GetAdsNetworks()) + "_" + AdsTypeName(GetAdsType()) +
                       " OnAdsLoadFailed " + adsUnitID + " Error: " + message;
    if (retry)
        line += " re-trying in " + Number(base * static_cast<float>(reloadCount + 1)) + " seconds " +
                std::to_string(reloadCount + 1) + "/" + std::to_string(limit);
    AdsManager::LogError(line);
    if (retry) {
        adsUnitIDIndex += 1;
        reloadCount += 1;
        // reloadCount has already been raised, so this delay equals the one logged above.
        Invoke(kLoadAds, base * static_cast<float>(reloadCount));
        return;
    }
    SetStatus(AdsEvents::LoadNotAvailable);
    reloadCount = 0;
}

// Kinds need this before the show outcome is reported, because SetStatus sends the label with
// every change.
void AdsPlacementBase::ShowAds(std::string showPosition) {
    position = std::move(showPosition);
}

void AdsPlacementBase::OnAdsShowSuccess() {
    SetStatus(AdsEvents::ShowSuccess);
}

// No load starts from here, but ShowFail does not block a later one in IsCanLoadAds.
void AdsPlacementBase::OnAdsShowFailed(std::string message) {
    SetStatus(AdsEvents::ShowFail);
    AdsManager::LogError(AdsNetworksName(GetAdsNetworks()) + "_" + AdsTypeName(GetAdsType()) +
                         " OnAdsShowFailed " + adsUnitID + " Error: " + message);
}

// Close has to be set before LoadAds, since IsCanLoadAds refuses most kinds while the status is
// still ShowSuccess or Click.
void AdsPlacementBase::OnAdsClosed() {
    SetStatus(AdsEvents::Close);
    adsUnitIDIndex = 0;
    LoadAds();
}

// Click replaces ShowSuccess while the ad may still be on screen, which is why IsCanLoadAds tests
// for both.
void AdsPlacementBase::OnAdsClick() {
    SetStatus(AdsEvents::Click);
}

void AdsPlacementBase::OnAdsCancel() {
    SetStatus(AdsEvents::Cancel);
}

void AdsPlacementBase::OnImpression() {
    AdsManager::Log(AdsTypeName(GetAdsType()) + " ad recorded an impression.");
}

}  // namespace Korvath::Base::Ads
