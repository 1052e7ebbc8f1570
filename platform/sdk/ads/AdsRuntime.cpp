/*
 * Keeps the settings and scripted answers of the simulated SDK and turns them into callbacks that
 * arrive after a delay on a chosen thread. Setters and ApplyProfile fill the state. PlayLoad then
 * takes a unit's next outcome, Resolve picks the thread, and the scheduler runs the callback.
 * Maps, strings and scripts share mutex_, while the simple flags and the consent status are
 * atomics read without it. The mutex is not recursive, so a method that calls another locking
 * method must let go of it first.
 */
#include "AdsRuntime.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/app/DataFolderFile.h"
#include "platform/engine/CheckedNumber.h"
#include "platform/engine/Log.h"

namespace engine::sdk::ads {

namespace {
std::mutex currentMutex;
// Owns the installed runtime: it lives at least until Install replaces it, whoever else lets go.
std::shared_ptr<AdsRuntime> current;
}  // namespace

AdsRuntime::AdsRuntime(Engine& engine)
    : engine_(engine), scheduler_(std::make_unique<SdkScheduler>(engine, kWorkerName)) {
    // Stands until SetAdapters, which replaces the whole map rather than adding to it.
    adapters_["sim.mediation.DefaultAdapter"] = AdapterStatus{AdapterState::Ready, "Ready", 12};
}

AdsRuntime::~AdsRuntime() {
    // A runtime already shut down by hand passes through Shutdown again here, so that method must
    // bear a second call.
    Shutdown();
}

std::shared_ptr<AdsRuntime> AdsRuntime::Current() {
    std::lock_guard lock(currentMutex);
    // The copy is made under the lock and shares ownership, so a caller can finish its work even
    // if another thread installs a different runtime meanwhile.
    return current;
}

std::shared_ptr<AdsRuntime> AdsRuntime::Require() {
    auto rt = Current();
    if (!rt) throw std::logic_error("The mobile-ads SDK stand-in is not installed.");
    return rt;
}

void AdsRuntime::Install(std::shared_ptr<AdsRuntime> runtime) {
    std::lock_guard lock(currentMutex);
    // Installing null uninstalls: Current then returns null and Require throws.
    current = std::move(runtime);
}

void AdsRuntime::SetDelivery(AdsCallback callback, Delivery where) {
    std::lock_guard lock(mutex_);
    // AsSdk is kept as the absence of an entry, which sends Resolve on to its switch.
    if (where == Delivery::AsSdk)
        delivery_.erase(callback);
    else
        delivery_[callback] = where;
}

void AdsRuntime::SetDeliveryAll(Delivery where) {
    // Relies on the enum counting up from 0 with NativeAdPaid last; a group added after it would
    // be skipped. The lock is taken once per group, so another thread can see some groups switched
    // and others not yet.
    for (int i = 0; i <= static_cast<int>(AdsCallback::NativeAdPaid); ++i)
        SetDelivery(static_cast<AdsCallback>(i), where);
}

// A forced thread wins over everything, even for groups the switch would pin to the worker. The
// lock covers just the map lookup, since the flags used below are atomics.
Delivery AdsRuntime::Resolve(AdsCallback callback) const {
    {
        std::lock_guard lock(mutex_);
        auto it = delivery_.find(callback);
        if (it != delivery_.end()) return it->second;
    }
    switch (callback) {
        // The start, the consent component and the native-ad loader always answer on an SDK thread.
        case AdsCallback::Start:
        case AdsCallback::ConsentUpdate:
        case AdsCallback::ConsentForm:
        case AdsCallback::NativeLoader:
        case AdsCallback::NativeAdPaid:
            return Delivery::Worker;
        // Ad events reach the main thread only once asked for, and not after a failed start.
        default:
            // For example, an unforced BannerEvent goes to Main once raiseOnMain_ is set, and back
            // to Worker after MarkStartFailed.
            return raiseOnMain_ && !startFailed_ ? Delivery::Main : Delivery::Worker;
    }
}

void AdsRuntime::ThrowOnDestroy(const std::string& unitId, int times) {
    std::lock_guard lock(mutex_);
    // Overwrites what is left of an earlier count instead of adding to it; 0 turns the failures
    // off.
    destroyThrows_[unitId] = times;
}

bool AdsRuntime::TakeDestroyThrow(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    auto it = destroyThrows_.find(unitId);
    // A used-up entry stays in the map at 0. With times = 2 the calls give true, true, then false.
    if (it == destroyThrows_.end() || it->second <= 0) return false;
    --it->second;
    return true;
}

void AdsRuntime::SetStart(bool succeeds, Delay delay) {
    std::lock_guard lock(mutex_);
    startSucceeds_ = succeeds;
    startDelay_ = delay;
}

void AdsRuntime::SetAdapters(std::map<std::string, AdapterStatus> adapters) {
    std::lock_guard lock(mutex_);
    adapters_ = std::move(adapters);
}

bool AdsRuntime::startSucceeds() const {
    std::lock_guard lock(mutex_);
    return startSucceeds_;
}

Delay AdsRuntime::startDelay() const {
    std::lock_guard lock(mutex_);
    return startDelay_;
}

std::map<std::string, AdapterStatus> AdsRuntime::adapters() const {
    std::lock_guard lock(mutex_);
    return adapters_;
}

void AdsRuntime::SetConsentScript(ConsentScript script) {
    std::lock_guard lock(mutex_);
    consentScript_ = std::move(script);
}

ConsentScript AdsRuntime::consentScript() const {
    std::lock_guard lock(mutex_);
    return consentScript_;
}

void AdsRuntime::SetDeviceHashedId(std::string id) {
    std::lock_guard lock(mutex_);
    deviceHashedId_ = std::move(id);
}

std::string AdsRuntime::deviceHashedId() const {
    std::lock_guard lock(mutex_);
    return deviceHashedId_;
}

void AdsRuntime::SetDeviceMetrics(DeviceMetrics metrics) {
    // The SDK divides screen sizes by the scale and turns the quotient into whole units.
    if (!CheckedNumber::Within(metrics.deviceScale, SdkProfile::kLowestDeviceScale,
                               SdkProfile::kHighestDeviceScale))
        throw std::invalid_argument("[AdsSdk] device scale " + std::to_string(metrics.deviceScale) +
                                    " is not a real screen's");
    // Both checks come before the lock and the assignment, so a rejected call leaves the earlier
    // metrics untouched.
    if (metrics.screenWidthPx <= 0 || metrics.screenHeightPx <= 0)
        throw std::invalid_argument("[AdsSdk] the screen must be at least one pixel wide and high");
    std::lock_guard lock(mutex_);
    metrics_ = metrics;
}

DeviceMetrics AdsRuntime::deviceMetrics() const {
    std::lock_guard lock(mutex_);
    return metrics_;
}

void AdsRuntime::SetNativeContent(const std::string& unitId, NativeAdContent content) {
    std::lock_guard lock(mutex_);
    nativeContent_[unitId] = std::move(content);
}

NativeAdContent AdsRuntime::NativeContentFor(const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    auto it = nativeContent_.find(unitId);
    return it == nativeContent_.end() ? NativeAdContent{} : it->second;
}

void AdsRuntime::SetRequestConfiguration(RequestConfiguration config) {
    std::lock_guard lock(mutex_);
    requestConfiguration_ = std::move(config);
}

RequestConfiguration AdsRuntime::requestConfiguration() const {
    std::lock_guard lock(mutex_);
    return requestConfiguration_;
}

void AdsRuntime::SetDataFolder(std::string folder) {
    {
        std::lock_guard lock(mutex_);
        dataFolder_ = std::move(folder);
    }
    // Called after the lock's scope ends, because ReadStoredConsent gets the folder through
    // dataFolder(), which locks mutex_ itself.
    ReadStoredConsent();
}

std::string AdsRuntime::dataFolder() const {
    std::lock_guard lock(mutex_);
    return dataFolder_;
}

// No folder, no file, broken JSON or an unknown status name all leave consent_ as it was.
void AdsRuntime::ReadStoredConsent() {
    std::string folder = dataFolder();
    if (folder.empty()) return;
    std::ifstream in(std::filesystem::path(folder) / kConsentFileName);
    if (!in) return;
    // Besides syntax errors this catches the exceptions that value() throws when the root is not
    // an object or "status" is not a string.
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        ConsentStatus s;
        if (ParseConsentStatus(j.value("status", std::string()), s)) consent_ = s;
    } catch (const std::exception& e) {
        Log::Warning(std::string("[AdsSdk] stored consent unreadable, status Unknown: ") + e.what());
    }
}

void AdsRuntime::StoreConsentStatus(ConsentStatus status) {
    // Memory changes first, so the new status holds for this run even when writing it fails; a
    // failed write is logged and not reported to the caller.
    consent_ = status;
    std::string folder = dataFolder();
    if (folder.empty()) return;
    // Written beside and renamed over, so a crash mid-write keeps the previous answer.
    std::error_code ec;
    std::string problem;
    // Only a successful Replace returns early; a failure of either step reaches the warning below.
    if (!DataFolderFile::MakeFolder(folder, ec))
        problem = "cannot create " + folder + ": " + ec.message();
    else if (DataFolderFile::Replace(std::filesystem::path(folder) / kConsentFileName,
                                     nlohmann::json{{"status", ConsentStatusName(status)}}.dump(), problem))
        return;
    Log::Warning("[AdsSdk] consent status not stored: " + problem);
}

// Delivery groups the profile does not name keep the thread they had.
void AdsRuntime::ApplyProfile(const SdkProfile& profile) {
    outcomes_.SetDefault(profile.load);
    for (const auto& [unit, list] : profile.units)
        for (const auto& o : list) outcomes_.Queue(unit, o);
    outcomes_.SetDefaultShow(profile.show);
    keepCanShow_ = profile.keepCanShowAfterShow;
    pauseAround_ = profile.pauseAroundFullScreen;
    for (const auto& [name, where] : profile.delivery) {
        AdsCallback c;
        Delivery d;
        // Both names must parse. A bad entry is logged and skipped, and the rest still apply.
        if (ParseAdsCallback(name, c) && ParseDelivery(where, d))
            SetDelivery(c, d);
        else
            Log::Warning("[AdsSdk] profile delivery for " + name + " ignored");
    }
    SetStart(profile.startSucceeds, profile.startDelay);
    // Starts from the current script so that parts the profile does not carry, such as formDelay,
    // survive. An unknown status name likewise keeps the earlier statusOnUpdate.
    ConsentScript consent = consentScript();
    ConsentStatus s;
    if (ParseConsentStatus(profile.consentStatusOnUpdate, s)) consent.statusOnUpdate = s;
    consent.updateFails = profile.consentUpdateFails;
    consent.form =
        profile.consentForm == "error" ? ConsentScript::Form::Error : ConsentScript::Form::Obtained;
    SetConsentScript(consent);
    // Only the scale comes from the profile; screen and safe-area pixels are carried over.
    DeviceMetrics m = deviceMetrics();
    m.deviceScale = profile.deviceScale;
    SetDeviceMetrics(m);
    journal_.Record("Simulator.ApplyProfile", {profile.name});
}

// Uses the folder set at the moment of the call, so SetDataFolder has to come first.
void AdsRuntime::ApplyDataFolderProfile() {
    ApplyProfile(SdkProfile::LoadFromFolder(dataFolder()));
}

// Outcome and thread are both fixed when the load is requested. A SetDelivery made while the load
// is waiting or held does not move it.
void AdsRuntime::PlayLoad(const std::string& what, const std::string& unitId, AdsCallback callback,
                          std::function<void(const LoadOutcome&)> deliver) {
    LoadOutcome outcome = outcomes_.Next(unitId);
    Delivery where = Resolve(callback);
    // Needs a runtime owned by a shared_ptr: otherwise weak_from_this() is empty and the answer is
    // silently dropped.
    std::weak_ptr<AdsRuntime> weak = weak_from_this();
    // Shared by the normal and the held path, so a released outcome is scheduled with its own
    // delay, on the thread picked above.
    auto hand = [weak, where, deliver](const LoadOutcome& o) {
        if (auto self = weak.lock()) self->scheduler().Deliver(o.delay, where, [deliver, o] { deliver(o); });
    };
    if (outcome.kind == LoadOutcome::Kind::Never) {
        journal_.Record(what + ".Held", {unitId});
        // A held load with no scripted release outcome answers with a plain fill once released.
        LoadOutcome released = outcome.released ? *outcome.released : LoadOutcome::Fill();
        outcomes_.Hold(unitId, hand, std::move(released));
        return;
    }
    hand(outcome);
}

void AdsRuntime::Emit(Delay delay, AdsCallback callback, std::function<void()> fn,
                      SdkScheduler::Token token) {
    // The thread is resolved now, not when the delay ends: turning on main-thread events during a
    // 100 ms wait does not affect this callback.
    scheduler_->Deliver(delay, Resolve(callback), std::move(fn), std::move(token));
}

// Bypasses Resolve, so forcing delivery threads never moves a pause or resume off the main thread.
// It is journalled before the engine is told, which puts its entry ahead of whatever the game
// records in reaction.
void AdsRuntime::EmitPause(Delay delay, bool paused, SdkScheduler::Token token) {
    std::weak_ptr<AdsRuntime> weak = weak_from_this();
    scheduler_->Deliver(
        delay, Delivery::Main,
        [weak, paused] {
            auto self = weak.lock();
            if (!self) return;
            self->journal().Record("Application.SetPaused", {paused ? "true" : "false"});
            self->engine().SetApplicationPaused(paused);
        },
        std::move(token));
}

void AdsRuntime::Shutdown() {
    // Timed deliveries stop before the held callbacks are dropped below.
    scheduler_->Shutdown();
    // Held loads keep their ads and callbacks, which keep this runtime: let them go with it.
    outcomes_.Clear();
}

}  // namespace engine::sdk::ads
