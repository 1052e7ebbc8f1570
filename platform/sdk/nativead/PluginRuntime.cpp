/*
 * Plays the plug-in's side of native ads from scripts set beforehand. Registered Java class
 * factories create the controllers, which come back here for load outcomes, show scripts and
 * callbacks. A load or callback goes through Resolve to pick its thread and then through the
 * scheduler, which carries the delay and the cancel token. The mutex guards the layout defaults,
 * delivery overrides, destroy counts and controller count, while queued outcomes live in outcomes_
 * and are reached without it. The runtime must be owned by a shared_ptr before classes are
 * registered or work is scheduled, since those steps take a weak pointer to it.
 */
#include "PluginRuntime.h"

#include "PluginController.h"
#include "PluginJavaObjects.h"
#include "platform/engine/Log.h"
#include "platform/sdk/java/JavaException.h"

namespace engine::sdk::nativead {

using java::JavaException;
using java::JavaValue;

namespace {
// SetDeliveryAll walks this list, so a callback missing here would keep its previous thread when
// the others are switched.
constexpr const char* kCallbackNames[] = {
    "onAdLoaded",
    "onAdFailedToLoad",
    "onAdClosed",
    "onAdShow",
    "onPaidEvent",
    "onAdDidRecordImpression",
    "onAdClicked",
    "onVideoStart",
    "onVideoEnd",
    "onVideoMute",
    "onVideoPlay",
    "onVideoPause",
    "onAdShowedFullScreenContent",
    "onAdDismissedFullScreenContent",
};
}  // namespace

bool PluginRuntime::IsKnownLayout(const std::string& layout) {
    return layout == "native_template" || layout == "native_banner" || layout == "native_mrec_open";
}

PluginRuntime::PluginRuntime(Engine& engine, std::shared_ptr<java::JavaVm> vm)
    : vm_(std::move(vm)), scheduler_(std::make_unique<SdkScheduler>(engine, kWorkerName)) {}

PluginRuntime::~PluginRuntime() {
    Shutdown();
}

void PluginRuntime::RegisterJavaClasses() {
    // The runtime owns a share of the VM, so a strong pointer inside a factory registered there
    // would make a cycle and keep both alive.
    std::weak_ptr<PluginRuntime> weak = weak_from_this();
    vm_->RegisterClass(
        kControllerClass, [weak](const std::vector<JavaValue>& args) -> std::shared_ptr<java::JavaObject> {
            java::ExpectSignature("<init>", args, {JavaValue::Type::Object, JavaValue::Type::Object});
            auto activity = args[0].AsObject();
            auto callbacks = std::dynamic_pointer_cast<java::JavaProxy>(args[1].AsObject());
            if (!activity || activity->className() != kActivityClass)
                throw JavaException("java.lang.IllegalArgumentException",
                                    "the controller needs the host activity");
            if (!callbacks || callbacks->interfaceName() != kCallbacksInterface)
                throw JavaException("java.lang.IllegalArgumentException",
                                    std::string("the controller needs a ") + kCallbacksInterface);
            // The arguments are checked first and the count is raised last, so a rejected
            // construction is not counted. The controller then receives a strong reference, which
            // keeps the runtime alive.
            auto self = weak.lock();
            if (!self) throw JavaException("java.lang.IllegalStateException", "the plug-in is gone");
            self->NoteControllerCreated();
            return std::make_shared<PluginController>(self, activity, callbacks);
        });
    vm_->RegisterClass(kRequestBuilderClass,
                       [](const std::vector<JavaValue>& args) -> std::shared_ptr<java::JavaObject> {
                           java::ExpectSignature("<init>", args, {});
                           return PluginJavaObjects::RequestBuilder();
                       });
    vm_->SetStaticField(kPlayerClass, kActivityField, JavaValue(PluginJavaObjects::Activity()));
}

void PluginRuntime::QueueLayoutShow(const std::string& layout, ShowScript script) {
    outcomes_.QueueShow(layout, std::move(script));
}

void PluginRuntime::SetLayoutScript(const std::string& layout, ShowScript script) {
    std::lock_guard lock(mutex_);
    layoutDefaults_[layout] = std::move(script);
}

// Looks in three places in order: a queued script, which is used up, then the default set for this
// layout, then the built-in script of SdkProfile. With one script queued, the first show plays it
// and the second falls back to a default.
ShowScript PluginRuntime::NextShow(const std::string& layout) {
    if (auto queued = outcomes_.TakeQueuedShow(layout)) return *queued;
    std::lock_guard lock(mutex_);
    auto it = layoutDefaults_.find(layout);
    return it == layoutDefaults_.end() ? SdkProfile::DefaultLayoutScript(layout) : it->second;
}

void PluginRuntime::SetDelivery(const std::string& callback, Delivery where) {
    std::lock_guard lock(mutex_);
    // Erasing the entry instead of storing AsSdk means Resolve finds either a forced thread or
    // nothing, and so never hands AsSdk to the scheduler.
    if (where == Delivery::AsSdk)
        delivery_.erase(callback);
    else
        delivery_[callback] = where;
}

void PluginRuntime::SetDeliveryAll(Delivery where) {
    // SetDelivery takes the non-recursive mutex for each name, so it must not be held here. A
    // Resolve running in between can see some names switched and others not.
    for (const char* name : kCallbackNames) SetDelivery(name, where);
}

Delivery PluginRuntime::Resolve(const std::string& callback) const {
    std::lock_guard lock(mutex_);
    auto it = delivery_.find(callback);
    // The plug-in calls every callback on its own thread.
    return it == delivery_.end() ? Delivery::Worker : it->second;
}

void PluginRuntime::ThrowOnDestroy(const std::string& unitId, int times) {
    std::lock_guard lock(mutex_);
    // Replaces a count still left over for the unit; it does not add to it.
    destroyThrows_[unitId] = times;
}

// Testing and decrementing under one lock keeps two destroys from using the same throw. After
// ThrowOnDestroy(unit, 2) the calls answer true, true, then false.
bool PluginRuntime::TakeDestroyThrow(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    auto it = destroyThrows_.find(unitId);
    if (it == destroyThrows_.end() || it->second <= 0) return false;
    --it->second;
    return true;
}

void PluginRuntime::ApplyProfile(const SdkProfile& profile) {
    outcomes_.SetDefault(profile.pluginLoad);
    // Unit outcomes are added behind those already queued, whereas the load default and layout
    // scripts replace earlier ones, so applying a profile twice queues its unit outcomes twice.
    for (const auto& [unit, list] : profile.pluginUnits)
        for (const auto& o : list) outcomes_.Queue(unit, o);
    for (const auto& [layout, script] : profile.pluginLayouts) SetLayoutScript(layout, script);
}

void PluginRuntime::Callback(Delay delay, std::shared_ptr<java::JavaObject> proxy, const std::string& method,
                             std::vector<JavaValue> args, SdkScheduler::Token token) {
    // The thread is resolved now, so a later SetDelivery does not move a callback already
    // scheduled. The task holds only a weak pointer and is dropped if the runtime has gone by the
    // time it runs.
    std::weak_ptr<PluginRuntime> weak = weak_from_this();
    scheduler_->Deliver(
        delay, Resolve(method),
        [weak, proxy, method, args] {
            if (auto self = weak.lock()) self->vm().Call(proxy, method, args);
        },
        std::move(token));
}

void PluginRuntime::PlayLoad(const std::string& unitId, std::function<void(const LoadOutcome&)> deliver,
                             SdkScheduler::Token token) {
    // The outcome is taken at the call, so loads of one unit use up the queue in the order they
    // were started, whatever their delays.
    LoadOutcome outcome = outcomes_.Next(unitId);
    std::weak_ptr<PluginRuntime> weak = weak_from_this();
    auto hand = [weak, deliver, token](const LoadOutcome& o) {
        auto self = weak.lock();
        if (!self) return;
        // Resolved when the outcome is handed over, so a held load follows the delivery settings
        // in force at its release.
        Delivery where = self->Resolve(o.kind == LoadOutcome::Kind::Fail ? "onAdFailedToLoad" : "onAdLoaded");
        self->scheduler().Deliver(
            o.delay, where, [deliver, o] { deliver(o); }, token);
    };
    // A held load gets no delivery scheduled here. It is parked with the outcome its script names
    // for release, or a fill when it names none, and that outcome's own delay then applies.
    if (outcome.kind == LoadOutcome::Kind::Never) {
        journal().Record("AdmobNativeController.Held", {unitId});
        outcomes_.Hold(unitId, hand, outcome.released ? *outcome.released : LoadOutcome::Fill());
        return;
    }
    hand(outcome);
}

void PluginRuntime::Shutdown() {
    // The scheduler stops first, so nothing more is delivered while the held loads are dropped.
    // The destructor calls this again after an explicit Shutdown, so both steps must bear
    // repeating.
    scheduler_->Shutdown();
    outcomes_.Clear();
}

int PluginRuntime::controllersCreated() const {
    std::lock_guard lock(mutex_);
    return controllers_;
}

void PluginRuntime::NoteControllerCreated() {
    std::lock_guard lock(mutex_);
    ++controllers_;
}

}  // namespace engine::sdk::nativead
