#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "AdTypes.h"
#include "AdsCallback.h"
#include "ConsentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/harness/LiveObjectLedger.h"
#include "platform/sdk/harness/OutcomeQueue.h"
#include "platform/sdk/harness/SdkJournal.h"
#include "platform/sdk/harness/SdkProfile.h"
#include "platform/sdk/harness/SdkScheduler.h"

namespace engine::sdk::ads {

// Screen facts the SDK reports: pixels per density-independent unit, the screen and its safe area in pixels.
struct DeviceMetrics {
    float deviceScale = 3.0f;
    int screenWidthPx = 1080;
    int screenHeightPx = 2340;
    int safeAreaXPx = 0;
    int safeAreaYPx = 60;
    int safeAreaWidthPx = 1080;
    int safeAreaHeightPx = 2220;
};

// The simulated mobile-ads SDK behind the static calls and ad objects of this folder: its state (started,
// main-thread events, consent), its SDK thread and timed deliveries, and everything tests and players steer
// (outcomes per unit id, scripted users, delivery thread per callback, can-show policy, throwing destroys,
// pause around full-screen ads). Ad objects keep it alive; after Shutdown it delivers nothing more.
// Steering calls belong on the main thread; the journal, ledger and outcome queues are safe from any thread.
class AdsRuntime : public std::enable_shared_from_this<AdsRuntime> {
  public:
    // Name of the SDK thread in journals.
    static constexpr const char* kWorkerName = "ads-sdk";
    // File in the data folder that keeps the consent status between runs.
    static constexpr const char* kConsentFileName = "ads_consent.json";

    explicit AdsRuntime(Engine& engine);
    ~AdsRuntime();

    // The installed runtime, or none (see AdsSimulator).
    static std::shared_ptr<AdsRuntime> Current();
    // The installed runtime; throws std::logic_error when none is installed.
    static std::shared_ptr<AdsRuntime> Require();
    static void Install(std::shared_ptr<AdsRuntime> runtime);

    // --- Steering ---
    // Load outcomes and scripted users per unit id.
    OutcomeQueue& outcomes() { return outcomes_; }
    // Forces the thread of a callback group (AsSdk: back to the real SDK's choice).
    void SetDelivery(AdsCallback callback, Delivery where);
    // Forces every group at once.
    void SetDeliveryAll(Delivery where);
    // The thread a callback of the group goes to now (Main, Worker or Inline).
    Delivery Resolve(AdsCallback callback) const;
    // Keeps CanShowAd true after a show (false by default, as the SDK does).
    void SetKeepCanShowAfterShow(bool keep) { keepCanShow_ = keep; }
    bool keepCanShowAfterShow() const { return keepCanShow_; }
    // Raises application pause when a full-screen ad opens and resume before it reports its close.
    void SetPauseAroundFullScreen(bool on) { pauseAround_ = on; }
    bool pauseAroundFullScreen() const { return pauseAround_; }
    // The next `times` destroys of objects of this unit id throw (the object stays alive).
    void ThrowOnDestroy(const std::string& unitId, int times = 1);
    // Counts one throwing destroy of the unit off; true when this destroy must throw.
    bool TakeDestroyThrow(const std::string& unitId);
    // How the SDK start answers: a status with these adapters, or none when it fails.
    void SetStart(bool succeeds, Delay delay = Delay::Millis(100));
    void SetAdapters(std::map<std::string, AdapterStatus> adapters);
    // How the consent component answers.
    void SetConsentScript(ConsentScript script);
    ConsentScript consentScript() const;
    // The hashed id of this simulated device (debug geography applies only when it is listed).
    void SetDeviceHashedId(std::string id);
    std::string deviceHashedId() const;
    // Screen facts reported to the game; throws std::invalid_argument for a device scale outside
    // SdkProfile's kLowestDeviceScale..kHighestDeviceScale or a screen without pixels.
    void SetDeviceMetrics(DeviceMetrics metrics);
    DeviceMetrics deviceMetrics() const;
    // The assets the native-ad loader hands out for a unit (a default set otherwise).
    void SetNativeContent(const std::string& unitId, NativeAdContent content);
    NativeAdContent NativeContentFor(const std::string& unitId) const;
    // Where the consent status is kept between runs and the profile file is read from; reads the stored
    // consent at once. Empty: consent lives only as long as the runtime.
    void SetDataFolder(std::string folder);
    std::string dataFolder() const;
    // Plays a profile: outcomes, user, policies, start and consent answers, delivery threads, device scale.
    void ApplyProfile(const SdkProfile& profile);
    // Plays the data folder's profile file, or the default profile when there is none.
    void ApplyDataFolderProfile();

    // --- SDK state, used by the SDK calls ---
    void SetRaiseAdEventsOnMainThread(bool on) { raiseOnMain_ = on; }
    bool raiseAdEventsOnMainThread() const { return raiseOnMain_; }
    void SetAppPauseOnBackground(bool on) { pauseOnBackground_ = on; }
    bool appPauseOnBackground() const { return pauseOnBackground_; }
    void SetRequestConfiguration(RequestConfiguration config);
    RequestConfiguration requestConfiguration() const;
    // Start outcome as scripted.
    bool startSucceeds() const;
    Delay startDelay() const;
    std::map<std::string, AdapterStatus> adapters() const;
    // Set when the start's completion has been delivered without a status.
    void MarkStartFailed() { startFailed_ = true; }
    bool startFailed() const { return startFailed_; }
    ConsentStatus consentStatus() const { return consent_.load(); }
    // Changes the consent status and writes it to the data folder.
    void StoreConsentStatus(ConsentStatus status);

    // Takes the unit's next outcome and has deliver run with it on the group's thread after its delay; a
    // never-answer outcome is held (OutcomeQueue::ReleaseHeld). The journal notes "<what>.Held".
    void PlayLoad(const std::string& what, const std::string& unitId, AdsCallback callback,
                  std::function<void(const LoadOutcome&)> deliver);
    // A load that answers with a new ad object: plays the unit's outcome, journals "<what>.OnLoaded", and
    // hands the caller the ad made by make(runtime, outcome), the error, or neither. Nothing reaches the
    // caller once the runtime is gone or for a never-answer outcome.
    template <class Ad, class Make>
    static void PlayAdLoad(const std::shared_ptr<AdsRuntime>& runtime, const std::string& what,
                           const std::string& unitId, AdsCallback group, Make make,
                           std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> callback) {
        std::weak_ptr<AdsRuntime> weak = runtime;
        runtime->PlayLoad(what, unitId, group, [weak, what, unitId, make, callback](const LoadOutcome& o) {
            auto self = weak.lock();
            if (!self || o.kind == LoadOutcome::Kind::Never) return;
            self->journal().Record(what + ".OnLoaded", {unitId, o.KindName()});
            if (!callback) return;
            switch (o.kind) {
                case LoadOutcome::Kind::Fill:
                    callback(make(self, o), std::nullopt);
                    break;
                case LoadOutcome::Kind::Fail:
                    callback(nullptr, o.error);
                    break;
                default:
                    callback(nullptr, std::nullopt);
                    break;
            }
        });
    }
    // Runs fn on the group's thread after delay, unless the token has been set by then.
    void Emit(Delay delay, AdsCallback callback, std::function<void()> fn,
              SdkScheduler::Token token = nullptr);
    // Application pause (true) or resume on the main thread after delay, journalled.
    void EmitPause(Delay delay, bool paused, SdkScheduler::Token token = nullptr);

    SdkJournal& journal() { return journal_; }
    LiveObjectLedger& ledger() { return ledger_; }
    SdkScheduler& scheduler() { return *scheduler_; }
    Engine& engine() { return engine_; }
    // Waits until the SDK thread is idle.
    void Settle() { scheduler_->Settle(); }
    // Stops the SDK thread and the timed deliveries.
    void Shutdown();

  private:
    void ReadStoredConsent();

    Engine& engine_;
    SdkJournal journal_;
    LiveObjectLedger ledger_;
    OutcomeQueue outcomes_;
    std::unique_ptr<SdkScheduler> scheduler_;

    mutable std::mutex mutex_;
    std::map<AdsCallback, Delivery> delivery_;
    std::map<std::string, int> destroyThrows_;
    bool startSucceeds_ = true;
    Delay startDelay_ = Delay::Millis(100);
    std::map<std::string, AdapterStatus> adapters_;
    ConsentScript consentScript_;
    std::string deviceHashedId_ = "sim-device-hash";
    DeviceMetrics metrics_;
    std::map<std::string, NativeAdContent> nativeContent_;
    std::string dataFolder_;
    RequestConfiguration requestConfiguration_;

    std::atomic<bool> keepCanShow_{false};
    std::atomic<bool> pauseAround_{false};
    std::atomic<bool> raiseOnMain_{false};
    std::atomic<bool> pauseOnBackground_{false};
    std::atomic<bool> startFailed_{false};
    std::atomic<ConsentStatus> consent_{ConsentStatus::Unknown};
};

}  // namespace engine::sdk::ads
