#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "ads/AdsEnums.h"
#include "ads/Placement.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/sdk/harness/AdError.h"

namespace Korvath::Base::Ads {

// The base of every ad placement: one component per configured placement, made by the network. It owns
// what every kind shares: which unit id the next load uses (rotating through the placement's ids after
// failures), the status and its report to the manager on every change, the load time-out ("HandleTimeOut")
// and the retries of a failed load ("LoadAds", timed calls on game time with growing delays), and the
// default reactions to show, close, click and impression. The kinds add the SDK calls. Main thread only;
// the kinds hand SDK callbacks over through a Gate before calling in.
class AdsPlacementBase : public engine::Component {
    // The full-screen kinds' shared load and show steps run through their slot.
    friend class FullScreenAdSlot;

  public:
    // The way from an SDK callback, on whatever thread it arrives, to the placement on the main thread.
    // Copyable and safe to use from any thread; the work runs only while the placement lives.
    struct Gate {
        // The engine's dispatcher, which outlives every SDK callback.
        engine::MainThreadDispatcher* dispatcher = nullptr;
        // The engine's thread.
        std::thread::id mainThread;
        // The placement; the work is dropped once it is gone.
        engine::Handle<AdsPlacementBase> self;

        // Runs fn at once when called on the main thread (the SDK raised the callback there), else in the
        // next dispatcher drain.
        void OnMain(std::function<void()> fn) const;
        // Runs fn in the next dispatcher drain, wherever it is called from.
        void Post(std::function<void()> fn) const;
    };

    // The placement's unit ids; set by Init.
    Placement placement;
    // Index of the unit id to use next, taken modulo the number of ids when a load starts.
    int adsUnitIDIndex = 0;
    // The unit id of the current or last load.
    std::string adsUnitID;
    // The label of the last show request ("default" until then).
    std::string position = "default";
    // Retries made since the last successful load or give-up.
    int reloadCount = 0;

    // Current status.
    AdsEvents Status() const { return status_; }
    // Changes the status; a real change is reported to the manager once.
    void SetStatus(AdsEvents value);
    // True when the SDK holds an ad that can be shown.
    bool IsReady() { return IsAdsReady(); }
    // True when the status is LoadAvailable.
    bool IsAvailable() const { return status_ == AdsEvents::LoadAvailable; }

    // Whether the SDK holds a showable ad.
    virtual bool IsAdsReady() = 0;
    // Stores the placement's unit ids.
    virtual void Init(Placement newPlacement);
    // The network of this placement.
    virtual AdsNetworks GetAdsNetworks() = 0;
    // The kind of this placement.
    virtual AdsType GetAdsType() = 0;
    // The shared start of a load: status LoadRequest and the time-out. Kinds test IsCanLoadAds first.
    virtual void LoadAds();
    // A load delivered an ad.
    virtual void OnAdsLoadAvailable();
    // A load failed: a retry after a growing delay, or the give-up.
    virtual void OnAdsLoadFailed(std::string message);
    // A load took longer than the time-out.
    virtual void OnAdsLoadTimeOut();
    // Stores the show label.
    virtual void ShowAds(std::string showPosition);
    // The ad is on screen.
    virtual void OnAdsShowSuccess();
    // The ad could not be shown.
    virtual void OnAdsShowFailed(std::string message);
    // The ad closed: status Close, the first unit id again, and a new load at once.
    virtual void OnAdsClosed();
    // Takes a shown ad off the screen (the kinds that can be hidden override it); does nothing here.
    virtual void HideAds() {}
    // The user clicked the ad.
    virtual void OnAdsClick();
    // The user dismissed the ad without watching it.
    virtual void OnAdsCancel();
    // The ad recorded an impression.
    virtual void OnImpression();

    // May a load start now: nothing pending or under way, no ad available or on screen, and a unit id.
    bool IsCanLoadAds();
    // Schedules the load time-out.
    void StartHandleTimeout();
    // Cancels a pending load time-out.
    void StopHandleTimeout();
    // The time-out: acts only while the load is still under way.
    void HandleTimeOut();
    // True when the status is LoadAvailable.
    bool IsAdsAvailable() const { return IsAvailable(); }

  protected:
    AdsPlacementBase();

    // "{network}_{AdsType} ", the start of this placement's log lines.
    std::string Tag();
    // Starts a new request and answers its identifier; results of earlier requests are ignored from now.
    std::string BeginRequest();
    // The identifier of the latest request.
    const std::string& CurrentRequestId() const { return currentRequestId_; }
    // True when a load result of request id is to be taken: the request is the latest, and it is not a
    // failure of a request that has already timed out (that failure has been counted).
    bool AcceptLoadResult(const std::string& id, bool failure);
    // The shared handling of the SDK's answer to load request id. False when the answer is not taken (the
    // kind then destroys the ad it brought). Otherwise the time-out stops and the answer is reported: an
    // error (its log line reads failedText after the tag), an ad (logged with responseText, then stored by
    // keep before the status changes), or the SDK's answer with neither.
    bool TakeLoadAnswer(const std::string& id, const std::optional<engine::sdk::AdError>& error, bool hasAd,
                        const std::function<std::string()>& responseText, const std::function<void()>& keep,
                        const std::string& failedText = "ad failed to load with error : ");
    // The gate of this placement, for the handlers given to the SDK.
    Gate MakeGate();
    // The retry delay base: 0.125 s for the start-up kinds, 5 s for the others.
    float RetryBaseDelay();
    // True for a kind whose new load leaves the shown ad on the screen until the next one arrives, so a
    // load may start while an ad shows.
    virtual bool LoadsWhileShowing() const { return false; }

  private:
    std::thread::id mainThread_ = std::this_thread::get_id();
    AdsEvents status_ = AdsEvents::None;
    std::string currentRequestId_;
    bool currentTimedOut_ = false;
};

}  // namespace Korvath::Base::Ads
