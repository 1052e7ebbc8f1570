/*
 * Plays a native ad's life after loading: the game registers its elements, the first accepted one
 * starts the scripted user, and Destroy ends it. Impression, click and close go out through the
 * loader's events, the paid value through the ad's own event. All of them carry the destroyed_
 * token, which links Destroy to whatever is still waiting to be delivered. The ledger follows the
 * ad from construction to destructor under one id.
 */
#include "NativeAd.h"

#include <stdexcept>

#include "AdsRuntime.h"
#include "NativeAdLoader.h"
#include "platform/engine/GameObject.h"

namespace engine::sdk::ads {

// The ledger id is obtained through the member runtime_, because the parameter has been moved from
// by then; this relies on runtime_ being declared before ledgerId_.
NativeAd::NativeAd(std::shared_ptr<AdsRuntime> runtime, std::shared_ptr<NativeAdLoader> loader,
                   NativeAdContent content, std::optional<ResponseInfo> response)
    : runtime_(std::move(runtime)),
      loader_(std::move(loader)),
      content_(std::move(content)),
      response_(std::move(response)),
      ledgerId_(runtime_->ledger().Created("NativeAd")) {}

NativeAd::~NativeAd() {
    runtime_->ledger().Released(ledgerId_);
}

// Shared path of all registrations. The attempt is journaled even when it is refused, with "null"
// as the name of a missing object.
bool NativeAd::Register(const char* what, GameObject* object) {
    runtime_->journal().Record(std::string("NativeAd.") + what,
                               {loader_->unitId(), object ? object->name() : std::string("null")});
    if (!object || *destroyed_) return false;
    {
        // The lock covers just the test and set of onScreen_, so one registration alone goes on to
        // fetch a show script; later ones return true here and play nothing. It is released before
        // the runtime is called.
        std::lock_guard lock(mutex_);
        if (onScreen_) return true;
        onScreen_ = true;
    }
    ShowScript s = runtime_->outcomes().NextShow(loader_->unitId());
    if (s.impression)
        loader_->Raise(
            s.openAfter, "OnAdDidRecordImpression",
            [](NativeAdLoader& l) { l.OnAdDidRecordImpression.Invoke(); }, destroyed_);
    if (s.paid) {
        AdValue value{s.paidMicros, s.currency, static_cast<AdValuePrecision>(s.precision)};
        // The paid event belongs to the ad, not the loader, so it bypasses Raise. Holding self
        // keeps the ad alive until the queued callback is done with, even if the game drops its
        // last reference.
        auto self = shared_from_this();
        runtime_->Emit(
            s.openAfter, AdsCallback::NativeAdPaid,
            [self, value] {
                self->runtime_->journal().Record("NativeAd.OnPaidEvent", {self->loader_->unitId()});
                self->OnPaidEvent.Invoke(value);
            },
            destroyed_);
    }
    if (s.click) {
        loader_->Raise(
            s.openAfter, "OnAdClicked", [](NativeAdLoader& l) { l.OnAdClicked.Invoke(); }, destroyed_);
        // The landing page the click opened closes again at the user's close time.
        if (s.closes)
            loader_->Raise(
                s.closeAfter, "OnAdClosed", [](NativeAdLoader& l) { l.OnAdClosed.Invoke(); }, destroyed_);
    }
    return true;
}

int NativeAd::RegisterImageGameObjects(const std::vector<GameObject*>& objects) {
    int n = 0;
    // Null entries are journaled but not counted: an ad that is not destroyed returns 2 for two
    // objects and a null. An empty list would leave no trace in this loop, hence the single "[]"
    // entry below.
    for (GameObject* go : objects)
        if (Register("RegisterImageGameObjects", go)) ++n;
    if (objects.empty())
        runtime_->journal().Record("NativeAd.RegisterImageGameObjects", {loader_->unitId(), "[]"});
    return n;
}

bool NativeAd::RegisterAdChoicesLogoGameObject(GameObject* o) {
    return Register("RegisterAdChoicesLogoGameObject", o);
}
bool NativeAd::RegisterIconImageGameObject(GameObject* o) {
    return Register("RegisterIconImageGameObject", o);
}
bool NativeAd::RegisterCallToActionGameObject(GameObject* o) {
    return Register("RegisterCallToActionGameObject", o);
}
bool NativeAd::RegisterAdvertiserTextGameObject(GameObject* o) {
    return Register("RegisterAdvertiserTextGameObject", o);
}
bool NativeAd::RegisterHeadlineTextGameObject(GameObject* o) {
    return Register("RegisterHeadlineTextGameObject", o);
}
bool NativeAd::RegisterBodyTextGameObject(GameObject* o) {
    return Register("RegisterBodyTextGameObject", o);
}
bool NativeAd::RegisterStoreGameObject(GameObject* o) {
    return Register("RegisterStoreGameObject", o);
}
bool NativeAd::RegisterPriceGameObject(GameObject* o) {
    return Register("RegisterPriceGameObject", o);
}

void NativeAd::Destroy() {
    runtime_->journal().Record("NativeAd.Destroy", {loader_->unitId()});
    // The scripted throw comes before any state changes, so after it the token is still unset,
    // registrations still work and waiting events still arrive.
    if (runtime_->TakeDestroyThrow(loader_->unitId()))
        throw std::runtime_error("Simulated failure destroying NativeAd of " + loader_->unitId());
    *destroyed_ = true;
    runtime_->ledger().Destroyed(ledgerId_);
}

}  // namespace engine::sdk::ads
