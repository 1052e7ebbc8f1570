// The static SDK calls, each handed to the installed stand-in.
#include "Analytics.h"
#include "AnalyticsApp.h"
#include "AnalyticsRuntime.h"
#include "RemoteConfig.h"

namespace engine::sdk::analytics {

namespace {

// Gives the current engine's dispatcher, or null when no engine exists; the pointer is borrowed
// from the engine.
MainThreadDispatcher* CurrentDispatcher() {
    Engine* e = Engine::Current();
    return e ? &e->dispatcher() : nullptr;
}

// Builds a task that has already failed, so a caller waiting for a result gets an error instead of
// waiting forever.
template <class T>
Task<T> Absent() {
    Task<T> task(CurrentDispatcher());
    task.Fail(SdkException("the analytics SDK is not present on this device", 5));
    return task;
}

}  // namespace

Task<DependencyStatus> AnalyticsApp::CheckAndFixDependenciesAsync() {
    if (auto rt = AnalyticsRuntime::Current()) return rt->CheckAndFixDependencies();
    // A missing SDK is a valid answer to this check, so the task completes with a status, unlike
    // the remote-config calls, which fail theirs.
    Task<DependencyStatus> task(CurrentDispatcher());
    task.Complete(DependencyStatus::UnavailableMissing);
    return task;
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    if (auto rt = AnalyticsRuntime::Current()) rt->SetCollectionEnabled(enabled);
}

void Analytics::LogEvent(const std::string& name) {
    // The empty list selects the two-argument overload, so both forms share one path to the
    // runtime.
    LogEvent(name, {});
}

void Analytics::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
    // Without a runtime the event is dropped silently: it is neither queued nor reported to the
    // caller.
    if (auto rt = AnalyticsRuntime::Current()) rt->LogEvent(name, std::move(parameters));
}

void Analytics::LogEarnVirtualCurrency(std::int64_t value, const std::string& currencyName) {
    // Going through LogEvent applies the same runtime check. An amount of 50 in "gold" is sent as
    // earn_virtual_currency with value 50 and virtual_currency_name "gold".
    LogEvent(kEventEarnVirtualCurrency,
             {{kParameterValue, value}, {kParameterVirtualCurrencyName, currencyName}});
}

void Analytics::LogSpendVirtualCurrency(std::int64_t value, const std::string& currencyName) {
    LogEvent(kEventSpendVirtualCurrency,
             {{kParameterValue, value}, {kParameterVirtualCurrencyName, currencyName}});
}

Task<NoResult> RemoteConfig::SetDefaultsAsync(const DefaultMap& defaults) {
    // The asynchronous remote-config calls pass on the runtime's own task, or return a failed one
    // when there is no runtime.
    if (auto rt = AnalyticsRuntime::Current()) return rt->SetDefaults(defaults);
    return Absent<NoResult>();
}

Task<NoResult> RemoteConfig::FetchAsync(double cacheExpirationSeconds) {
    if (auto rt = AnalyticsRuntime::Current()) return rt->Fetch(cacheExpirationSeconds);
    return Absent<NoResult>();
}

Task<bool> RemoteConfig::ActivateAsync() {
    if (auto rt = AnalyticsRuntime::Current()) return rt->Activate();
    return Absent<bool>();
}

std::vector<std::string> RemoteConfig::Keys() {
    // The synchronous readers never fail for want of a runtime but return a neutral result: no
    // keys here, no value in GetValue.
    if (auto rt = AnalyticsRuntime::Current()) return rt->Keys();
    return {};
}

std::optional<ConfigValue> RemoteConfig::GetValue(const std::string& key) {
    if (auto rt = AnalyticsRuntime::Current()) return rt->Value(key);
    return std::nullopt;
}

LastFetchStatus RemoteConfig::lastFetchStatus() {
    if (auto rt = AnalyticsRuntime::Current()) return rt->lastFetchStatus();
    // Without a runtime no fetch can have succeeded, so the status reads as a failure, while
    // fetchTime gives a default DateTime.
    return LastFetchStatus::Failure;
}

DateTime RemoteConfig::fetchTime() {
    if (auto rt = AnalyticsRuntime::Current()) return rt->fetchTime();
    return DateTime{};
}

}  // namespace engine::sdk::analytics
