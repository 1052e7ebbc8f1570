#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsPlacementBase.h"
#include "ads/OwedAction.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/ads/FullScreenAd.h"

namespace Korvath::Base::Ads {

// The SDK side that the app-open, interstitial and rewarded placements share: the one full-screen ad object
// a placement holds, its load for the current request (results of earlier requests are dropped and their
// ads released), its show with the placement's event handlers, and its release. Main thread only; the
// handlers it is given are already gated to the main thread by the placement.
class FullScreenAdSlot {
  public:
    using Ad = engine::sdk::ads::FullScreenAd;
    // The handlers of one show, as the placement wants them run (each already handed to the main thread).
    struct Handlers {
        std::function<void()> clicked;
        std::function<void(engine::sdk::ads::AdValue)> paid;
        std::function<void()> impression;
        std::function<void()> closed;
        std::function<void(std::string)> failed;
        std::function<void()> opened;
    };

    explicit FullScreenAdSlot(Ad::Format format) : format_(format) {}

    // True when an ad is held.
    bool Held() const { return ad_ != nullptr; }
    // True when an ad is held and the SDK says it can be shown.
    bool Ready() const;
    // The held ad, if any.
    const std::shared_ptr<Ad>& ad() const { return ad_; }
    // Keeps a loaded ad.
    void Keep(std::shared_ptr<Ad> ad) { ad_ = std::move(ad); }
    // Destroys the held ad and forgets it; an SDK error is logged and the ad is forgotten all the same.
    void Release();
    // Destroys an ad that nobody will show (a late result of an earlier load).
    static void Discard(const std::shared_ptr<Ad>& ad);
    // Asks the SDK for an ad for unitId (trimmed); the result reaches onResult through the gate.
    void Load(const std::string& unitId, const AdsPlacementBase::Gate& gate,
              std::function<void(std::shared_ptr<Ad>, std::optional<engine::sdk::AdError>)> onResult);
    // Attaches the handlers to the held ad, in the order clicked, paid, impression, closed, failed, opened.
    void Subscribe(const Handlers& handlers);
    // Shows the held ad (rewarded: with the reward handler). False when the SDK threw.
    bool Show(std::function<void(std::optional<engine::sdk::ads::Reward>)> onReward = {});

    // The load every full-screen kind runs for owner: nothing while owner may not load or holds a showable
    // ad; else the held ad is released, the shared start of the load runs and a new request asks the SDK.
    // failedText opens a failed load's log line after the tag.
    void LoadFor(AdsPlacementBase& owner, std::string failedText = "ad failed to load with error : ");
    // True when owner's ad can be shown now; else the miss is logged and a fresh load starts.
    bool ReadyToShow(AdsPlacementBase& owner);
    // The handlers every full-screen kind gives a show, each posted to the main thread: click, paid (to
    // attribution), impression, failed and opened. The kind adds closed.
    Handlers CommonHandlers(AdsPlacementBase& owner, const AdsPlacementBase::Gate& gate);
    // Attaches the handlers and shows the held ad, with owner presenting full screen unless the SDK threw.
    void Present(AdsPlacementBase& owner, const Handlers& handlers,
                 std::function<void(std::optional<engine::sdk::ads::Reward>)> onReward = {});
    // Owner's full-screen ad is off the screen (closed, failed or never shown); every kind ends it here so
    // the manager sees the same placement it was told of in Present.
    static void EndPresenting(AdsPlacementBase& owner);
    // After a failed show: owner no longer presents; when the SDK still calls the failed ad showable (it
    // would refuse every later load) the ad is given up and a new load starts at once, else nothing
    // reloads until the next show request.
    void RecoverFromFailedShow(AdsPlacementBase& owner);

  private:
    Ad::Format format_;
    std::shared_ptr<Ad> ad_;
};

// Removes blanks around a unit id, as the SDK wants it.
std::string TrimUnitId(const std::string& unitId);

// Runs owed once the loading overlay has filled for seconds of game time, or after the same time even if
// another overlay request replaced the fill (and with it the completion).
void RunAfterOverlay(engine::Component& owner, float seconds, std::shared_ptr<OwedAction> owed);

}  // namespace Korvath::Base::Ads
