/*
 * Turns the SDK's global calls into journal entries and operations on the AdsRuntime that Require
 * returns; the class itself keeps no state. Every call is journaled before it takes effect. The
 * two calls that take a callback read the runtime's state at once and answer later through Emit,
 * while the size and scale getters answer on the spot.
 */
#include "MobileAds.h"

#include "AdsRuntime.h"

namespace engine::sdk::ads {

namespace {
const char* Bool(bool b) {
    return b ? "true" : "false";
}
}  // namespace

void MobileAds::Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) {
    auto rt = AdsRuntime::Require();
    rt->journal().Record("MobileAds.Initialize");
    bool succeeds = rt->startSucceeds();
    InitializationStatus status{rt->adapters()};
    // The queued callback holds the runtime weakly, so a pending start does not keep it alive; if
    // the runtime is gone by then, onComplete is never called.
    std::weak_ptr<AdsRuntime> weak = rt;
    rt->Emit(rt->startDelay(), AdsCallback::Start, [weak, succeeds, status, onComplete] {
        auto self = weak.lock();
        if (!self) return;
        if (!succeeds) self->MarkStartFailed();
        self->journal().Record("MobileAds.OnInitializationComplete", {succeeds ? status.ToString() : "null"});
        if (onComplete) onComplete(succeeds ? std::optional<InitializationStatus>(status) : std::nullopt);
    });
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    auto rt = AdsRuntime::Require();
    std::string ids;
    // The ids are joined for the journal only: "a" and "b" become "a;b". The runtime gets the
    // configuration itself.
    for (const auto& id : configuration.testDeviceIds) ids += (ids.empty() ? "" : ";") + id;
    rt->journal().Record("MobileAds.SetRequestConfiguration", {ids});
    rt->SetRequestConfiguration(configuration);
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool on) {
    auto rt = AdsRuntime::Require();
    rt->journal().Record("MobileAds.SetRaiseAdEventsOnMainThread", {Bool(on)});
    rt->SetRaiseAdEventsOnMainThread(on);
}

void MobileAds::SetAppPauseOnBackground(bool on) {
    auto rt = AdsRuntime::Require();
    rt->journal().Record("MobileAds.SetAppPauseOnBackground", {Bool(on)});
    rt->SetAppPauseOnBackground(on);
}

void MobileAds::OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) {
    auto rt = AdsRuntime::Require();
    rt->journal().Record("MobileAds.OpenAdInspector");
    // The inspector needs a started SDK; before that it reports why it could not open.
    bool failed = rt->startFailed();
    std::weak_ptr<AdsRuntime> weak = rt;
    // The failed flag was read at the request, so a start that fails during the one-frame wait
    // does not change this answer.
    rt->Emit(Delay::Frames(1), AdsCallback::AdInspector, [weak, failed, onClosed] {
        auto self = weak.lock();
        if (!self) return;
        self->journal().Record("MobileAds.OnAdInspectorClosed", {failed ? "error" : "null"});
        if (!onClosed) return;
        if (failed)
            onClosed(AdError{1, "sim.ads.sdk", "The ad inspector needs a started SDK.", {}});
        else
            onClosed(std::nullopt);
    });
}

float MobileAds::GetDeviceScale() {
    auto rt = AdsRuntime::Require();
    rt->journal().Record("MobileAds.GetDeviceScale");
    return rt->deviceMetrics().deviceScale;
}

AdSize MobileAds::GetAnchoredAdaptiveBannerSize(int widthDp) {
    auto rt = AdsRuntime::Require();
    rt->journal().Record("MobileAds.GetAnchoredAdaptiveBannerSize", {std::to_string(widthDp)});
    // The journal entry above keeps the marker, since it is replaced only here. The cast cuts the
    // fraction off: 1080 px at scale 2.625 is 411.43, so 411.
    if (widthDp == AdSize::kFullWidth) {
        DeviceMetrics m = rt->deviceMetrics();
        widthDp = static_cast<int>(m.screenWidthPx / m.deviceScale);
    }
    return AdSize::AnchoredAdaptive(widthDp);
}

}  // namespace engine::sdk::ads
