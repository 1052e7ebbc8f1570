/*
 * Plays an attribution SDK inside the process: calls are journalled and update a small state, and
 * events and revenues end up in memory and in a JSON-lines file. Set-up calls store what StartSdk
 * later reads, so the conversion script and the listener must be in place before it runs. StartSdk
 * copies both and hands one timed answer to the scheduler. SendEvent and LogAdRevenue each build a
 * record and share Append, which stores and writes it. mutex_ guards the state and is not held
 * while the listener, the scheduler or the file is at work.
 */
#include "AttributionRuntime.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AttributionSdk.h"
#include "platform/app/Application.h"
#include "platform/engine/Log.h"
#include "platform/sdk/harness/JsonLineFile.h"

namespace engine::sdk::attribution {

namespace {

std::mutex currentMutex;
std::shared_ptr<AttributionRuntime> current;

// A key that occurs twice keeps its first position but takes the last value, since out[k] finds
// the existing member: a=1, b=2, a=3 gives {"a":"3","b":"2"}.
nlohmann::ordered_json ToJson(const StringMap& map) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [k, v] : map) out[k] = v;
    return out;
}

// std::to_chars writes the shortest text that reads back as the same double, whatever the locale:
// 0.05 gives "0.05", where std::to_string would give "0.050000".
std::string Number(double d) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

AttributionRuntime::AttributionRuntime(Engine& engine)
    : engine_(engine),
      scheduler_(std::make_unique<SdkScheduler>(engine, kWorkerName)),
      dataFolder_(Application::persistentDataPath()) {}

AttributionRuntime::~AttributionRuntime() {
    Shutdown();
}

// The caller gets its own shared_ptr, so the runtime stays alive for the whole call even if
// another Install replaces it meanwhile.
std::shared_ptr<AttributionRuntime> AttributionRuntime::Current() {
    std::lock_guard lock(currentMutex);
    return current;
}

void AttributionRuntime::Install(std::shared_ptr<AttributionRuntime> runtime) {
    std::lock_guard lock(currentMutex);
    current = std::move(runtime);
}

void AttributionRuntime::SetConversion(ConversionScript script) {
    std::lock_guard lock(mutex_);
    conversion_ = std::move(script);
}

void AttributionRuntime::SetDataFolder(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    dataFolder_ = std::move(folder);
}

std::vector<AttributionRecord> AttributionRuntime::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

bool AttributionRuntime::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

bool AttributionRuntime::debug() const {
    std::lock_guard lock(mutex_);
    return debug_;
}

bool AttributionRuntime::hasDevKey() const {
    std::lock_guard lock(mutex_);
    return devKey_;
}

std::string AttributionRuntime::appId() const {
    std::lock_guard lock(mutex_);
    return appId_;
}

bool AttributionRuntime::hasListener() const {
    std::lock_guard lock(mutex_);
    return hasListener_;
}

int AttributionRuntime::trackingWaitSeconds() const {
    std::lock_guard lock(mutex_);
    return trackingWait_;
}

void AttributionRuntime::Shutdown() {
    scheduler_->Shutdown();
}

void AttributionRuntime::WaitForTrackingAuthorization(int timeoutSeconds) {
    journal_.Record(
        "WaitForTrackingAuthorization",
        {std::to_string(timeoutSeconds), Application::isApplePlatform() ? "apple" : "no request here"});
    std::lock_guard lock(mutex_);
    trackingWait_ = timeoutSeconds;
}

void AttributionRuntime::SetIsDebug(bool debug) {
    journal_.Record("SetIsDebug", {debug ? "true" : "false"});
    std::lock_guard lock(mutex_);
    debug_ = debug;
}

void AttributionRuntime::InitSdk(const std::string& devKey, const std::string& appId,
                                 std::weak_ptr<ConversionDataListener> listener) {
    // Must be read before listener is moved from below. It is the state at this call:
    // hasListener() keeps the answer even if the listener dies later.
    const bool withListener = !listener.expired();
    journal_.Record("InitSdk", {devKey.empty() ? "(no key)" : "(key given)", appId,
                                withListener ? "listener" : "no listener"});
    std::lock_guard lock(mutex_);
    devKey_ = !devKey.empty();
    appId_ = appId;
    listener_ = std::move(listener);
    hasListener_ = withListener;
}

void AttributionRuntime::StartSdk() {
    journal_.Record("StartSdk");
    // Copies are taken under the lock and used after it is released: appId() below locks mutex_
    // again, which std::mutex does not allow on the same thread.
    ConversionScript script;
    std::weak_ptr<ConversionDataListener> listener;
    bool debug = false;
    {
        std::lock_guard lock(mutex_);
        started_ = true;
        script = conversion_;
        listener = listener_;
        debug = debug_;
    }
    if (debug) AttributionSdk::Log("StartSdk", "started for app " + appId());
    if (listener.expired() || script.kind == ConversionScript::Kind::Nothing) return;
    // The lambda holds the listener weakly, so a pending answer does not keep it alive, but holds
    // this as a plain pointer, so it must not run once the runtime is destroyed.
    scheduler_->Deliver(script.delay, Delivery::Main, [this, listener, script] {
        auto target = listener.lock();
        if (!target) return;  // the listener went away before the answer came
        journal_.Record("callback ConversionDataListener", {script.text});
        switch (script.kind) {
            case ConversionScript::Kind::Success:
                target->onConversionDataSuccess(script.text);
                break;
            case ConversionScript::Kind::Failure:
                target->onConversionDataFail(script.text);
                break;
            case ConversionScript::Kind::AppOpen:
                target->onAppOpenAttribution(script.text);
                break;
            case ConversionScript::Kind::AppOpenFailure:
                target->onAppOpenAttributionFailure(script.text);
                break;
            case ConversionScript::Kind::Nothing:
                break;
        }
    });
}

void AttributionRuntime::SendEvent(const std::string& eventName, const StringMap& eventValues) {
    std::vector<std::string> args{eventName};
    for (const auto& [k, v] : eventValues) args.push_back(k + "=" + v);
    journal_.Record("SendEvent", args);
    // started() takes and frees mutex_ here, before Append locks it. An event sent before StartSdk
    // is still recorded, with started false.
    AttributionRecord record{AttributionRecord::Kind::Event, eventName, eventValues, {}, started()};
    Append(record);
}

void AttributionRuntime::LogAdRevenue(const AdRevenueData& data, const StringMap& additionalParameters) {
    // The revenue is text in the journal, but stays a number in the record and in the file.
    std::vector<std::string> args{data.monetizationNetwork, MediationNetworkName(data.mediationNetwork),
                                  data.currencyIso4217Code, Number(data.eventRevenue)};
    for (const auto& [k, v] : additionalParameters) args.push_back(k + "=" + v);
    journal_.Record("LogAdRevenue", args);
    AttributionRecord record{AttributionRecord::Kind::Revenue, data.monetizationNetwork, additionalParameters,
                             data, started()};
    Append(record);
}

void AttributionRuntime::Append(const AttributionRecord& record) {
    std::filesystem::path folder;
    {
        // The folder is copied along with the push so that the slower file write runs outside the
        // lock.
        std::lock_guard lock(mutex_);
        records_.push_back(record);
        folder = dataFolder_;
    }
    nlohmann::ordered_json line;
    if (record.kind == AttributionRecord::Kind::Event) {
        line["event"] = record.name;
        line["values"] = ToJson(record.values);
    } else {
        // nlohmann::json turns a list of pairs that each begin with a string into an object, not
        // an array.
        line["ad_revenue"] = {{"monetization_network", record.revenue.monetizationNetwork},
                              {"mediation_network", MediationNetworkName(record.revenue.mediationNetwork)},
                              {"currency", record.revenue.currencyIso4217Code},
                              {"revenue", record.revenue.eventRevenue}};
        line["additional"] = ToJson(record.values);
    }
    line["started"] = record.started;
    line["frame"] = engine_.time().frameCount;
    // The result is ignored: when the file cannot be written, the record is still in records_.
    JsonLineFile::Append(folder, kRecordFileName, line, "Attribution stand-in");
}

}  // namespace engine::sdk::attribution
