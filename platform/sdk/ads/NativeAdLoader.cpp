/*
 * Loads native ads and carries their user events. A fill builds a NativeAd that holds a shared
 * reference to its loader, so the loader outlives the ads it made; it keeps no reference back,
 * which avoids a cycle.
 */
#include "NativeAdLoader.h"

#include "AdsRuntime.h"
#include "NativeAd.h"

namespace engine::sdk::ads {

std::shared_ptr<NativeAdLoader> NativeAdLoader::Create(const std::string& unitId) {
    auto rt = AdsRuntime::Require();
    rt->journal().Record("NativeAdLoader.Create", {unitId});
    return std::make_shared<NativeAdLoader>(rt, unitId);
}

NativeAdLoader::NativeAdLoader(std::shared_ptr<AdsRuntime> runtime, std::string unitId)
    : runtime_(std::move(runtime)), unitId_(std::move(unitId)) {}

// Schedules one event. The journal entry is written at delivery, not here, so an event dropped
// through its token leaves none. The queued callback owns the loader and its own copy of the name.
void NativeAdLoader::Raise(Delay delay, const char* name, std::function<void(NativeAdLoader&)> raise,
                           SdkScheduler::Token token) {
    auto self = shared_from_this();
    std::string call = std::string("NativeAdLoader.") + name;
    runtime_->Emit(
        delay, AdsCallback::NativeLoader,
        [self, call, raise] {
            self->runtime_->journal().Record(call, {self->unitId_});
            raise(*self);
        },
        std::move(token));
}

void NativeAdLoader::LoadAd(const AdRequest& request) {
    runtime_->journal().Record("NativeAdLoader.LoadAd", {unitId_, request.Text()});
    auto self = shared_from_this();
    runtime_->PlayLoad("NativeAdLoader", unitId_, AdsCallback::NativeLoader, [self](const LoadOutcome& o) {
        auto& rt = self->runtime_;
        rt->journal().Record("NativeAdLoader.OnLoaded", {self->unitId_, o.KindName()});
        // Outcomes other than a fill or a failure are journaled but raise no event. The loader
        // does not store the ad, so a subscriber must keep the pointer to keep the ad alive.
        if (o.kind == LoadOutcome::Kind::Fill) {
            auto ad = std::make_shared<NativeAd>(rt, self, rt->NativeContentFor(self->unitId_), o.response);
            self->OnNativeAdLoaded.Invoke(ad);
        } else if (o.kind == LoadOutcome::Kind::Fail) {
            self->OnAdFailedToLoad.Invoke(o.error);
        }
    });
}

}  // namespace engine::sdk::ads
