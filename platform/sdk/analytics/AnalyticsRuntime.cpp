/*
 * Plays the analytics and remote-configuration SDK in memory: a call is journaled, its answer is
 * chosen from the steered state, and a task is ended later on the SDK thread. Steering calls, SDK
 * calls and SDK-thread callbacks meet in the fields under mutex_, which is not recursive, so
 * helpers that lock it are called only after the caller's own lock scope has closed. Remote values
 * pass through three stages: Fetch stores them as fetched_, Activate moves them to active_, and
 * reads prefer active_ over defaults_.
 */
#include "AnalyticsRuntime.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/resources/JsonNumber.h"
#include "platform/sdk/harness/JsonLineFile.h"
#include "platform/sdk/harness/SmallTextFile.h"

namespace engine::sdk::analytics {

namespace {

// Guards only the pointer below; a runtime's own state has its separate mutex_.
std::mutex currentMutex;
std::shared_ptr<AnalyticsRuntime> current;

// Text of a floating-point number with the fewest digits that read back to the same value,
// independent of locale. The template keeps float as float: 0.1f gives "0.1", while widening it to
// double first would give "0.10000000149011612".
template <class N>
std::string Shortest(N value) {
    // Roomy enough for the shortest form of a float or a double, so the "0" fallback is only a
    // guard.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// The SDK keeps every value as text.
std::string DefaultText(const DefaultValue& v) {
    // One overload per alternative of DefaultValue, so the visit picks an exact match and a bool
    // becomes "true" rather than "1". A new alternative needs its own overload here.
    struct Visit {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return Shortest(f); }
        std::string operator()(double d) const { return Shortest(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visit{}, v);
}

// Used for the journal only; the event file writes the typed values instead.
std::string ParameterText(const Parameter& p) {
    struct Visit {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return Shortest(d); }
    };
    return std::visit(Visit{}, p.value);
}

}  // namespace

// Keeps a reference to engine, so the engine has to outlive this object.
AnalyticsRuntime::AnalyticsRuntime(Engine& engine)
    : engine_(engine),
      scheduler_(std::make_unique<SdkScheduler>(engine, kWorkerName)),
      dataFolder_(Application::persistentDataPath()) {}

// Queued callbacks capture this and use mutex_ and the value maps. Members are destroyed in
// reverse order of declaration, which would end those before scheduler_, so the scheduler is
// stopped here while everything still exists.
AnalyticsRuntime::~AnalyticsRuntime() {
    Shutdown();
}

// Hands out a shared owner, so a runtime replaced by Install stays alive until callers that
// already hold it let go.
std::shared_ptr<AnalyticsRuntime> AnalyticsRuntime::Current() {
    std::lock_guard lock(currentMutex);
    return current;
}

void AnalyticsRuntime::Install(std::shared_ptr<AnalyticsRuntime> runtime) {
    std::lock_guard lock(currentMutex);
    current = std::move(runtime);
}

// The answer stays in force for later checks until it is set again; unlike fetch outcomes it is
// not used up.
void AnalyticsRuntime::SetDependencyAnswer(DependencyAnswer answer) {
    std::lock_guard lock(mutex_);
    dependency_ = std::move(answer);
}

void AnalyticsRuntime::SetCollectionSwitchError(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    collectionError_ = std::move(message);
}

void AnalyticsRuntime::SetDefaultsError(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    defaultsError_ = std::move(message);
}

void AnalyticsRuntime::SetDefaultsDelay(Delay delay, bool never) {
    std::lock_guard lock(mutex_);
    defaultsDelay_ = delay;
    defaultsNever_ = never;
}

// Outcomes are used first in, first out, one for each fetch that is not served from the cache.
void AnalyticsRuntime::PushFetchOutcome(FetchOutcome outcome) {
    std::lock_guard lock(mutex_);
    server_.push_back(std::move(outcome));
}

void AnalyticsRuntime::SetDataFolder(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    dataFolder_ = std::move(folder);
}

std::filesystem::path AnalyticsRuntime::dataFolder() const {
    std::lock_guard lock(mutex_);
    return dataFolder_;
}

std::vector<RecordedEvent> AnalyticsRuntime::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

bool AnalyticsRuntime::collectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collection_;
}

// Builds a merged copy: with defaults a=1, b=2 and active b=5, c=6 the result is a=1, b=5, c=6.
std::map<std::string, std::string> AnalyticsRuntime::ActiveValues() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string> out = defaults_;
    for (const auto& [k, v] : active_) out[k] = v;
    return out;
}

void AnalyticsRuntime::Shutdown() {
    scheduler_->Shutdown();
}

// Runs fn on the SDK thread after delay. The tasks are created with the engine's dispatcher, so
// their continuations go back to the main thread.
void AnalyticsRuntime::FinishOnSdk(Delay delay, std::function<void()> fn) {
    scheduler_->Deliver(delay, Delivery::Worker, std::move(fn));
}

Task<DependencyStatus> AnalyticsRuntime::CheckAndFixDependencies() {
    journal_.Record("App.CheckAndFixDependenciesAsync");
    Task<DependencyStatus> task(&engine_.dispatcher());
    DependencyAnswer answer;
    {
        // Copied under the lock, so steering the next check cannot change this one halfway.
        std::lock_guard lock(mutex_);
        answer = dependency_;
    }
    switch (answer.kind) {
        // Nothing is scheduled, so the returned task stays pending.
        case DependencyAnswer::Kind::Never:
            journal_.Record("App.CheckAndFixDependenciesAsync.Held");
            break;
        case DependencyAnswer::Kind::Status:
            FinishOnSdk(answer.delay, [this, task, s = answer.status] {
                journal_.Record("task App.CheckAndFixDependenciesAsync", {DependencyStatusName(s)});
                task.Complete(s);
            });
            break;
        case DependencyAnswer::Kind::NoResult:
            FinishOnSdk(answer.delay, [this, task] {
                journal_.Record("task App.CheckAndFixDependenciesAsync", {"no result"});
                task.CompleteEmpty();
            });
            break;
        case DependencyAnswer::Kind::Fault:
            FinishOnSdk(answer.delay, [this, task, m = answer.message] {
                journal_.Record("task App.CheckAndFixDependenciesAsync", {"fault: " + m});
                task.Fail(SdkException(m, 2));
            });
            break;
    }
    return task;
}

void AnalyticsRuntime::SetCollectionEnabled(bool enabled) {
    journal_.Record("Analytics.SetAnalyticsCollectionEnabled", {enabled ? "true" : "false"});
    std::lock_guard lock(mutex_);
    // Thrown before the assignment, so a failing call leaves the switch as it was. The call itself
    // is already in the journal.
    if (collectionError_) throw SdkException(*collectionError_, 3, "Analytics.SetAnalyticsCollectionEnabled");
    collection_ = enabled;
}

// An event logged while collection is off is still stored and written to the file, but marked as
// not collected.
void AnalyticsRuntime::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
    // The journal text is built first because parameters is moved into the event below.
    std::vector<std::string> args{name};
    for (const auto& p : parameters) args.push_back(p.name + "=" + ParameterText(p));
    journal_.Record("Analytics.LogEvent", args);
    RecordedEvent event{name, std::move(parameters), true};
    {
        std::lock_guard lock(mutex_);
        event.collected = collection_;
        events_.push_back(event);
    }
    // Outside the lock scope, because AppendEventLine calls dataFolder(), which locks mutex_ again
    // and would deadlock.
    AppendEventLine(event);
}

void AnalyticsRuntime::AppendEventLine(const RecordedEvent& event) {
    // The ordered JSON type keeps the keys in insertion order, so a line reads like
    // {"event":"spend","params":{"value":5},"frame":120}.
    nlohmann::ordered_json line;
    line["event"] = event.name;
    // Starts as an object so that an event without parameters is written as {} and not null. A
    // repeated parameter name keeps its last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : event.parameters) {
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    line["params"] = params;
    if (!event.collected) line["collected"] = false;
    line["frame"] = engine_.time().frameCount;
    JsonLineFile::Append(dataFolder(), kEventFileName, line, "Analytics stand-in");
}

Task<NoResult> AnalyticsRuntime::SetDefaults(const DefaultMap& defaults) {
    std::vector<std::string> args;
    for (const auto& [k, v] : defaults) args.push_back(k + "=" + DefaultText(v));
    journal_.Record("RemoteConfig.SetDefaultsAsync", args);
    Delay delay;
    bool never = false;
    {
        std::lock_guard lock(mutex_);
        if (defaultsError_) throw SdkException(*defaultsError_, 4, "RemoteConfig.SetDefaultsAsync");
        // Merges into earlier defaults: keys not named here keep their value, and the last of
        // duplicate keys wins.
        for (const auto& [k, v] : defaults) defaults_[k] = DefaultText(v);
        delay = defaultsDelay_;
        never = defaultsNever_;
    }
    Task<NoResult> task(&engine_.dispatcher());
    if (never) {
        journal_.Record("RemoteConfig.SetDefaultsAsync.Held");
        return task;
    }
    FinishOnSdk(delay, [this, task] {
        journal_.Record("task RemoteConfig.SetDefaultsAsync");
        task.Complete(NoResult{});
    });
    return task;
}

// Takes a queued outcome if there is one. The lock scope ends before the fallback, since
// DataFolderOutcome locks mutex_ through dataFolder().
FetchOutcome AnalyticsRuntime::NextOutcome() {
    {
        std::lock_guard lock(mutex_);
        if (!server_.empty()) {
            FetchOutcome next = std::move(server_.front());
            server_.pop_front();
            return next;
        }
    }
    return DataFolderOutcome();
}

FetchOutcome AnalyticsRuntime::ReadServerAnswer(const std::string& text, std::string& problem) {
    // The answer is taken whole or not at all: a malformed one is a failed fetch, as a garbled reply from
    // the real server would be.
    auto malformed = [&](std::string why) {
        // The failure gets the default delay of FetchOutcome::Fail, even when a valid delay_ms was
        // already read.
        problem = std::move(why);
        return FetchOutcome::Fail();
    };
    // With exceptions turned off, a syntax error gives a discarded value, which is checked next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return malformed("not JSON");
    if (!doc.is_object()) return malformed("not a JSON object");
    FetchOutcome outcome = FetchOutcome::Succeed({});
    if (auto it = doc.find("outcome"); it != doc.end()) {
        // A value that is not text becomes an empty kind, which matches no name and is refused
        // below. A missing field keeps the success set above.
        const std::string kind = it->is_string() ? it->get<std::string>() : std::string();
        if (kind == "failure")
            outcome.kind = FetchOutcome::Kind::Failure;
        else if (kind == "never")
            outcome.kind = FetchOutcome::Kind::Never;
        else if (kind != "success")
            return malformed("outcome: expected \"success\", \"failure\" or \"never\"");
    }
    if (auto it = doc.find("delay_ms"); it != doc.end()) {
        std::string why;
        const std::optional<double> ms = JsonNumber::ReadWithin<double>(*it, 0.0, kLongestFetchDelayMs, &why);
        if (!ms) return malformed("delay_ms: " + why);
        outcome.delay = Delay::Millis(*ms);
    }
    if (auto it = doc.find("values"); it != doc.end()) {
        if (!it->is_object()) return malformed("values: expected an object");
        for (const auto& [k, v] : it->items()) {
            // The SDK keeps every value as text; a number keeps its exact digits, so a reading of the
            // wrong size is refused later instead of wrapping here.
            if (v.is_string())
                outcome.values.emplace_back(k, v.get<std::string>());
            else if (v.is_boolean())
                outcome.values.emplace_back(k, v.get<bool>() ? "true" : "false");
            else if (v.is_number_unsigned())
                outcome.values.emplace_back(k, std::to_string(v.get<std::uint64_t>()));
            else if (v.is_number_integer())
                outcome.values.emplace_back(k, std::to_string(v.get<std::int64_t>()));
            else if (v.is_number() && std::isfinite(v.get<double>()))
                outcome.values.emplace_back(k, Shortest(v.get<double>()));
            else if (v.is_number())
                return malformed("values." + k + ": not a finite number");
            else
                return malformed("values." + k + ": expected a text, a number, true or false");
        }
    }
    problem.clear();
    return outcome;
}

FetchOutcome AnalyticsRuntime::DataFolderOutcome() const {
    std::string problem;
    const std::optional<std::string> text = SmallTextFile::Read(dataFolder() / kRemoteFileName, problem);
    // No text and no problem means there is no file: a successful fetch with no values. Activating
    // it empties active_, so reads fall back to the defaults.
    if (!text && problem.empty()) return FetchOutcome::Succeed({});
    FetchOutcome outcome = text ? ReadServerAnswer(*text, problem) : FetchOutcome::Fail();
    if (!problem.empty())
        Log::Warning(std::string("Analytics stand-in: ") + kRemoteFileName + ": " + problem +
                     "; the fetch fails");
    return outcome;
}

// A server failure does not fail the task: it completes normally and the result shows only in
// lastFetchStatus(). A held fetch leaves that status at Pending.
Task<NoResult> AnalyticsRuntime::Fetch(double cacheExpirationSeconds) {
    journal_.Record("RemoteConfig.FetchAsync", {Shortest(cacheExpirationSeconds) + " s"});
    Task<NoResult> task(&engine_.dispatcher());
    // Taken at the call and stored on success, so the cache age counts from the start of a fetch.
    // After a fetch started at second 100 with a 60 s expiry, a call at 159 is served from the
    // cache and one at 160 asks the server.
    const double now = engine_.time().realtimeSinceStartup;
    {
        std::lock_guard lock(mutex_);
        lastFetch_ = LastFetchStatus::Pending;
        // Values younger than the expiry are served from the cache without asking the server.
        if (cacheExpirationSeconds > 0 && lastSuccessAt_ && now - *lastSuccessAt_ < cacheExpirationSeconds) {
            lastFetch_ = LastFetchStatus::Success;
            journal_.Record("RemoteConfig.FetchAsync.Cached");
            FinishOnSdk(Delay::Now(), [task] { task.Complete(NoResult{}); });
            return task;
        }
    }
    FetchOutcome outcome = NextOutcome();
    const DateTime startedAt = LocalClock::Now();
    switch (outcome.kind) {
        case FetchOutcome::Kind::Never:
            journal_.Record("RemoteConfig.FetchAsync.Held");
            break;
        case FetchOutcome::Kind::Failure:
            // Leaves fetched_, fetchTime_ and lastSuccessAt_ alone, so an earlier success still
            // counts for the cache.
            FinishOnSdk(outcome.delay, [this, task] {
                {
                    std::lock_guard lock(mutex_);
                    lastFetch_ = LastFetchStatus::Failure;
                }
                journal_.Record("task RemoteConfig.FetchAsync", {"Failure"});
                task.Complete(NoResult{});
            });
            break;
        case FetchOutcome::Kind::Success:
            FinishOnSdk(outcome.delay, [this, task, now, startedAt, values = std::move(outcome.values)] {
                {
                    // State is updated before the task completes, so a continuation already sees
                    // the new status and can activate the values.
                    std::lock_guard lock(mutex_);
                    lastFetch_ = LastFetchStatus::Success;
                    fetchTime_ = startedAt;
                    lastSuccessAt_ = now;
                    // Replaces a set still waiting for activation as a whole; the two are not
                    // merged.
                    fetched_.emplace(values.begin(), values.end());
                }
                journal_.Record("task RemoteConfig.FetchAsync", {"Success"});
                task.Complete(NoResult{});
            });
            break;
    }
    return task;
}

Task<bool> AnalyticsRuntime::Activate() {
    journal_.Record("RemoteConfig.ActivateAsync");
    Task<bool> task(&engine_.dispatcher());
    // fetched_ is looked at when this callback runs, not when Activate is called, so a fetch that
    // finishes in between is included.
    FinishOnSdk(Delay::Now(), [this, task] {
        bool changed = false;
        {
            std::lock_guard lock(mutex_);
            if (fetched_) {
                // The new set replaces the old one entirely: a key missing from it falls back to
                // its default or disappears.
                active_ = std::move(*fetched_);
                // A moved-from optional still holds a value; without the reset a second activation
                // would report true again and install leftovers.
                fetched_.reset();
                changed = true;
            }
        }
        journal_.Record("task RemoteConfig.ActivateAsync", {changed ? "true" : "false"});
        task.Complete(changed);
    });
    return task;
}

// Sorted and free of duplicates, because the names come from the merged map.
std::vector<std::string> AnalyticsRuntime::Keys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : ActiveValues()) out.push_back(k);
    return out;
}

// An active value wins even when its text is empty; the default is used only if the key is not
// active at all.
std::optional<ConfigValue> AnalyticsRuntime::Value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end())
        return ConfigValue(it->second, ValueSource::RemoteValue);
    if (auto it = defaults_.find(key); it != defaults_.end())
        return ConfigValue(it->second, ValueSource::DefaultValue);
    return std::nullopt;
}

LastFetchStatus AnalyticsRuntime::lastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return lastFetch_;
}

DateTime AnalyticsRuntime::fetchTime() const {
    std::lock_guard lock(mutex_);
    return fetchTime_;
}

}  // namespace engine::sdk::analytics
