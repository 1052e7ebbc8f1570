#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdk/harness/OutcomeQueue.h"
#include "platform/sdk/harness/SdkProfile.h"
#include "platform/sdk/harness/SdkScheduler.h"
#include "platform/sdk/java/AndroidPlayer.h"
#include "platform/sdk/java/JavaObject.h"
#include "platform/sdk/java/JavaVm.h"

namespace engine::sdk::nativead {

// The simulated native-ad Android plug-in behind the Java-interop layer: its thread, its steering (load
// outcomes per unit id, the user per layout, the thread of each callback, throwing destroys) and the Java
// classes it puts on the simulated Java side. Plug-in controllers keep it alive; after Shutdown it delivers
// nothing more.
class PluginRuntime : public std::enable_shared_from_this<PluginRuntime> {
  public:
    static constexpr const char* kControllerClass = "com.korvath.quindrel.AdmobNativeController";
    static constexpr const char* kCallbacksInterface = "com.korvath.quindrel.NativeAdCallbacks";
    // The request builder, its request and the host activity, as the engine's player names them.
    static constexpr const char* kRequestBuilderClass = java::AndroidPlayer::kAdRequestBuilderClass;
    static constexpr const char* kRequestClass = java::AndroidPlayer::kAdRequestClass;
    static constexpr const char* kErrorClass = "sim.ads.LoadAdError";
    static constexpr const char* kResponseInfoClass = "sim.ads.ResponseInfo";
    static constexpr const char* kPlayerClass = java::AndroidPlayer::kPlayerClass;
    static constexpr const char* kActivityField = java::AndroidPlayer::kActivityField;
    static constexpr const char* kActivityClass = java::AndroidPlayer::kActivityClass;
    // Name of the plug-in's thread in journals.
    static constexpr const char* kWorkerName = "native-plugin";
    // The layouts the plug-in knows.
    static bool IsKnownLayout(const std::string& layout);

    PluginRuntime(Engine& engine, std::shared_ptr<java::JavaVm> vm);
    ~PluginRuntime();

    // Puts the plug-in's classes and the host activity on the Java side.
    void RegisterJavaClasses();

    // Load outcomes per unit id.
    OutcomeQueue& outcomes() { return outcomes_; }
    // Adds a user for the next show of a layout; the default user of the layout follows once used up.
    void QueueLayoutShow(const std::string& layout, ShowScript script);
    // Replaces the default user of a layout.
    void SetLayoutScript(const std::string& layout, ShowScript script);
    // Takes the user of the next show of a layout.
    ShowScript NextShow(const std::string& layout);
    // Forces the thread of one callback by its Java name ("onAdLoaded"); AsSdk returns it to the plug-in
    // thread.
    void SetDelivery(const std::string& callback, Delivery where);
    void SetDeliveryAll(Delivery where);
    // The thread a callback goes to now (Main, Worker or Inline).
    Delivery Resolve(const std::string& callback) const;
    // The next `times` "destroyAd" calls of controllers that loaded this unit throw a Java exception.
    void ThrowOnDestroy(const std::string& unitId, int times = 1);
    bool TakeDestroyThrow(const std::string& unitId);
    // Plays the plug-in part of a profile.
    void ApplyProfile(const SdkProfile& profile);

    // Calls a callback method on the proxy by name, on its thread after delay, unless the token is set.
    void Callback(Delay delay, std::shared_ptr<java::JavaObject> proxy, const std::string& method,
                  std::vector<java::JavaValue> args, SdkScheduler::Token token);
    // Has deliver run with a unit's next load outcome after the outcome's delay, on the thread of the
    // callback it brings (onAdLoaded or onAdFailedToLoad); a never-answer outcome is held.
    void PlayLoad(const std::string& unitId, std::function<void(const LoadOutcome&)> deliver,
                  SdkScheduler::Token token);

    java::JavaVm& vm() { return *vm_; }
    SdkJournal& journal() { return vm_->journal(); }
    SdkScheduler& scheduler() { return *scheduler_; }
    // Controllers the Java side has made.
    int controllersCreated() const;
    void NoteControllerCreated();
    void Settle() { scheduler_->Settle(); }
    // Stops the plug-in thread and drops held loads (their controllers keep this runtime alive).
    void Shutdown();

  private:
    std::shared_ptr<java::JavaVm> vm_;
    std::unique_ptr<SdkScheduler> scheduler_;
    OutcomeQueue outcomes_;
    mutable std::mutex mutex_;
    std::map<std::string, ShowScript> layoutDefaults_;
    std::map<std::string, Delivery> delivery_;
    std::map<std::string, int> destroyThrows_;
    int controllers_ = 0;
};

}  // namespace engine::sdk::nativead
