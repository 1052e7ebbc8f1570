/*
 * Starts the analytics SDK in stages, then sends events and reads remote configuration values
 * through it. The shared state is status_: DoInit moves it from Initializing to Available, through
 * Fetching and Fetched when defaults are installed, and finally to Initialized, or to
 * InitializeFailed when the check fails or an answer does not come in time. SDK answers arrive in
 * callbacks that change status_, and the routine waits for that change. Event, fetch and value
 * calls ask Ready first, so they do nothing useful until DoInit has finished; the value getters
 * return the caller's default until then.
 */
#include "framework/services/FirebaseManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <variant>

#include "platform/app/DateText.h"
#include "platform/engine/CheckedNumber.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/analytics/AnalyticsApp.h"
#include "platform/sdk/analytics/RemoteConfig.h"
#include "platform/sdk/analytics/SdkException.h"

namespace Korvath::Base::Firebase {

namespace sdk = engine::sdk::analytics;
using engine::Log;

namespace {

constexpr std::size_t kMaxEventNameCharacters = 32;

std::string Tag(std::string_view line) {
    return std::string(FirebaseManager::TAG) + std::string(line);
}

// What the SDK keeps of a default; values of kinds it has no type for go as their text.
// The SDK's wide reading of a remote value in the type the getter returns, through the shared checked
// number rule; throws the SDK's error (which the getter turns into the default) when it does not fit.
template <class T, class Wide>
T Narrow(Wide wide, const sdk::ConfigValue& v, const char* type) {
    // For example, 3000000000 read as std::int32_t exceeds 2147483647, so Fit yields no number and
    // the exception carries the reason to the log.
    engine::CheckedNumber::Problem why{};
    if (std::optional<T> n = engine::CheckedNumber::Fit<T>(wide, &why)) return *n;
    throw sdk::SdkException("[RemoteConfig] value '" + v.StringValue() + "' cannot be read as " + type +
                                ": " + engine::CheckedNumber::Text(why),
                            1);
}

// As matches the exact stored type, so each kind needs its own branch. A 32-bit integer is widened
// to 64 bits, while an enumeration or an unsigned 7 falls through to the last line and goes as
// text, here "7".
sdk::DefaultValue ToDefault(const BoxedValue& v) {
    if (auto* b = v.As<bool>()) return *b;
    if (auto* f = v.As<float>()) return *f;
    if (auto* d = v.As<double>()) return *d;
    if (auto* i = v.As<std::int32_t>()) return static_cast<std::int64_t>(*i);
    if (auto* l = v.As<std::int64_t>()) return *l;
    if (auto* s = v.As<std::string>()) return *s;
    return v.Text();
}

// The parameter a value makes, tested in the order the SDK's types are preferred; nothing for a value
// of any other kind.
std::optional<sdk::Parameter> ToParameter(const std::string& key, const BoxedValue& v) {
    // An empty key or a missing value makes no parameter, and the caller simply leaves it out.
    if (key.empty() || !v.HasValue()) return std::nullopt;
    // Names are sent in lower case, so keys that differ only in ASCII case end up with the same
    // parameter name.
    std::string name = InvariantText::ToLowerAscii(key);
    if (auto* f = v.As<float>()) return sdk::Parameter{name, static_cast<double>(*f)};
    if (auto* d = v.As<double>()) return sdk::Parameter{name, *d};
    if (auto* l = v.As<std::int64_t>()) return sdk::Parameter{name, *l};
    if (auto* i = v.As<std::int32_t>()) return sdk::Parameter{name, static_cast<std::int64_t>(*i)};
    if (auto* s = v.As<std::string>()) return sdk::Parameter{name, *s};
    return std::nullopt;
}

// Only the SDK's own exceptions carry a trace; for others the text is empty.
std::string TraceOf(const std::exception& e) {
    if (auto* s = dynamic_cast<const sdk::SdkException*>(&e)) return s->trace();
    return {};
}

}  // namespace

void FirebaseManager::SetStatus(FirebaseStatus status) {
    // Setting the same status again writes no log line, so the log shows real changes only.
    if (status == status_) return;
    status_ = status;
    Log::Info(std::string("Firebase Status: ") + FirebaseStatusName(status));
}

// Only Initialized counts: calls made during Available, Fetching or Fetched are refused with a
// warning and dropped, not queued for later.
bool FirebaseManager::Ready() const {
    if (status_ == FirebaseStatus::Initialized) return true;
    Log::Warning("Firebase not initialized");
    return false;
}

// Uses the same lower bound of zero as the deadlines in DoInit, so the message states the wait
// that was really applied.
std::string FirebaseManager::WaitText() const {
    return InvariantText::Number(std::max(0.0f, sdkWaitSeconds));
}

engine::Routine FirebaseManager::DoInit(ValueMap remoteDefaultConfig) {
    // A start during the dependency check is ignored. One made in a later stage goes ahead, and
    // the new run number makes the older start give up.
    if (status_ == FirebaseStatus::Initializing) co_return;
    const std::uint64_t run = ++initRun_;
    SetStatus(FirebaseStatus::Initializing);
    // The callbacks hold a handle instead of this and test it for null, since an answer can arrive
    // after the manager is gone.
    const engine::Handle<FirebaseManager> self(this);
    // An answer counts only for the start that asked, while it still waits for it.
    auto current = [self, run](FirebaseStatus waiting) -> FirebaseManager* {
        FirebaseManager* m = self.get();
        return m && m->initRun_ == run && m->status_ == waiting ? m : nullptr;
    };

    sdk::AnalyticsApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [current](const sdk::Task<sdk::DependencyStatus>& task) {
            FirebaseManager* m = current(FirebaseStatus::Initializing);
            if (!m) return;
            // The error is looked at before the result. Each failing branch sets InitializeFailed,
            // which ends the wait below, so the routine need not log the cause again.
            if (auto error = task.Error()) {
                m->SetStatus(FirebaseStatus::InitializeFailed);
                Log::Error(Tag(" CheckDependencies: ") + error->what());
                return;
            }
            auto result = task.Result();
            if (!result) {
                m->SetStatus(FirebaseStatus::InitializeFailed);
                Log::Error(Tag(" CheckDependencies: task NULL"));
            } else if (*result != sdk::DependencyStatus::Available) {
                m->SetStatus(FirebaseStatus::InitializeFailed);
                Log::Error(Tag(" CheckDependencies: ") + sdk::DependencyStatusName(*result));
            } else {
                m->SetStatus(FirebaseStatus::Available);
                Log::Info(Tag(" CheckDependencies: ") + sdk::DependencyStatusName(*result));
            }
        });

    // A negative sdkWaitSeconds counts as 0, which puts the deadline at the present moment instead
    // of in the past.
    const double checkDeadline = engine::Time::realtimeSinceStartup() + std::max(0.0f, sdkWaitSeconds);
    auto checking = [this, checkDeadline] {
        return status_ == FirebaseStatus::Initializing &&
               engine::Time::realtimeSinceStartup() < checkDeadline;
    };
    // Ends when the callback changes the status or the deadline passes. If a newer start sets
    // Initializing again before this routine resumes, the wait may go on until the old deadline,
    // and the run check after it then stops the older start.
    co_await engine::WaitWhile{checking};
    if (initRun_ != run) co_return;  // a later start took over
    // Still Initializing means that no answer came. Moving to InitializeFailed also shuts out a
    // late answer, because current returns null once the status no longer matches the one waited
    // for.
    if (status_ == FirebaseStatus::Initializing) {
        SetStatus(FirebaseStatus::InitializeFailed);
        Log::Error(Tag(" CheckDependencies: no answer from the SDK after ") + WaitText() + " s");
        co_return;
    }
    // The callback has already set and logged the failure, so there is nothing left to report.
    if (status_ != FirebaseStatus::Available) co_return;

    Log::Info(Tag(" Analytics Initialing"));
    // A failure to enable collection is logged but does not stop the start; remote configuration
    // and the final status still follow.
    try {
        sdk::Analytics::SetAnalyticsCollectionEnabled(true);
        Log::Info(Tag(" Analytics Initialized"));
    } catch (const std::exception& e) {
        Log::Error(Tag(" Analytics Initialized ") + e.what() + "\n" + TraceOf(e));
    }

    // With no defaults to install, the start goes from Available straight to Initialized.
    if (!remoteDefaultConfig.empty()) {
        SetStatus(FirebaseStatus::Fetching);
        Log::Info(Tag(" Remote Config Initialing"));
        // Stays false when building the defaults or making the request throws. Then no callback
        // will come, so the wait is skipped and the start still ends as Initialized; waiting
        // regardless would run to the deadline and end as InitializeFailed.
        bool requested = false;
        try {
            sdk::DefaultMap defaults;
            for (const auto& [key, value] : remoteDefaultConfig) defaults.emplace_back(key, ToDefault(value));
            sdk::RemoteConfig::SetDefaultsAsync(defaults).ContinueWithOnMainThread(
                [current](const sdk::Task<sdk::NoResult>&) {
                    FirebaseManager* m = current(FirebaseStatus::Fetching);
                    if (!m) return;
                    Log::Info(Tag(" RemoteConfig Initialized"));
                    m->SetStatus(FirebaseStatus::Fetched);
                });
            requested = true;
        } catch (const std::exception& e) {
            Log::Error(Tag(" RemoteConfig Initialized ") + e.what() + "\n" + TraceOf(e));
        }
        if (requested) {
            // The defaults get a full waiting time of their own, so the two stages together can
            // take up to about twice sdkWaitSeconds.
            const double defaultsDeadline =
                engine::Time::realtimeSinceStartup() + std::max(0.0f, sdkWaitSeconds);
            auto installing = [this, defaultsDeadline] {
                return status_ == FirebaseStatus::Fetching &&
                       engine::Time::realtimeSinceStartup() < defaultsDeadline;
            };
            co_await engine::WaitWhile{installing};
            // A newer start owns status_ from here on, so this one must leave without touching it.
            if (initRun_ != run) co_return;
            // Unlike a request that throws, one that is never answered fails the whole start, and
            // Ready keeps refusing calls until a later DoInit succeeds.
            if (status_ == FirebaseStatus::Fetching) {
                SetStatus(FirebaseStatus::InitializeFailed);
                Log::Error(Tag(" RemoteConfig: no answer from the SDK after ") + WaitText() + " s");
                co_return;
            }
        }
    }
    // The one place that sets Initialized, and so the point from which Ready lets calls through.
    SetStatus(FirebaseStatus::Initialized);
}

void FirebaseManager::Init() {
    StartCoroutine(DoInit());
}

void FirebaseManager::LogEvent(const std::string& eventName) {
    if (!Ready()) return;
    if (eventName.empty()) {
        Log::Warning("eventName IsNullOrEmpty");
        return;
    }
    try {
        std::string name = eventName;
        // A name of 31 characters is sent as given; one of 32 or more is cut to its first 32 and
        // put in lower case. The length is counted in characters, not taken from the string's byte
        // size.
        if (InvariantText::CharacterCount(name) >= kMaxEventNameCharacters)
            name = InvariantText::ToLowerAscii(InvariantText::FirstCharacters(name, kMaxEventNameCharacters));
        Log::Info(Tag(" Log Event ") + name);
        sdk::Analytics::LogEvent(name);
    } catch (const sdk::SdkException& e) {
        Log::Error(Tag("LogEvent FirebaseException: ") + e.what());
    } catch (const std::exception& e) {
        Log::Error(Tag("LogEvent Exception: ") + e.what());
    }
}

// Follows the same naming rule as the form without parameters, and turns each entry into an SDK
// parameter where its kind allows.
void FirebaseManager::LogEvent(const std::string& eventName, const ValueMap& parameters) {
    if (!Ready()) return;
    if (eventName.empty()) {
        Log::Warning("eventName IsNullOrEmpty");
        return;
    }
    try {
        std::string name = eventName;
        if (InvariantText::CharacterCount(name) >= kMaxEventNameCharacters)
            name = InvariantText::ToLowerAscii(InvariantText::FirstCharacters(name, kMaxEventNameCharacters));
        Log::Info(Tag(" Log Event ") + name);
        // Entries for which ToParameter gives nothing are skipped, so one unsuitable value does
        // not hold back the event or its other parameters.
        std::vector<sdk::Parameter> sent;
        for (const auto& [key, value] : parameters)
            if (auto p = ToParameter(key, value)) sent.push_back(std::move(*p));
        sdk::Analytics::LogEvent(name, std::move(sent));
        // Lists every entry passed in, including those that were not sent. It is written after the
        // send, so it is absent when the send throws.
        std::string line = Tag(" Param ");
        for (const auto& [key, value] : parameters) line += key + " " + value.Text() + " | ";
        Log::Info(line);
    } catch (const sdk::SdkException& e) {
        Log::Error(Tag("LogEvent FirebaseException: ") + e.what());
    } catch (const std::exception& e) {
        Log::Error(Tag("LogEvent Exception: ") + e.what());
    }
}

// Chains three steps: fetch, check of the fetch status, activation. The callback runs only at the
// end of that chain; when the manager is not ready or the fetch fails, there is just a log line,
// so a caller must not count on being called back.
void FirebaseManager::FetchRemoteData(std::function<void()> onFetchCompleted,
                                      std::int32_t cacheExpirationHours) {
    if (!Ready()) return;
    try {
        // A negative age becomes 0. Multiplying by 3600.0 works in double, so large hour counts
        // cannot overflow an integer; 12 hours give 43200 seconds.
        const double expirySeconds = std::max<std::int32_t>(0, cacheExpirationHours) * 3600.0;
        sdk::RemoteConfig::FetchAsync(expirySeconds)
            .ContinueWithOnMainThread([done = std::move(onFetchCompleted)](
                                          const sdk::Task<sdk::NoResult>& task) {
                if (!task.IsCompleted()) {
                    Log::Error("Retrieval hasn't finished.");
                    return;
                }
                // A completed task is not yet a successful one, so the SDK's fetch status decides
                // whether the new values are activated.
                const sdk::LastFetchStatus status = sdk::RemoteConfig::lastFetchStatus();
                if (status != sdk::LastFetchStatus::Success) {
                    Log::Error(std::string("task was unsuccessful\nLastFetchStatus: ") +
                               sdk::LastFetchStatusName(status));
                    return;
                }
                // The callback is copied into this inner lambda so that it lives until activation
                // answers. The bool that activation returns is not read, so the callback runs for
                // either value.
                sdk::RemoteConfig::ActivateAsync().ContinueWithOnMainThread([done](const sdk::Task<bool>&) {
                    // An empty callback is allowed and skipped.
                    if (done) done();
                    Log::Info("Remote data loaded and ready for use. Last fetch time " +
                              engine::DateText::Write(sdk::RemoteConfig::fetchTime()) + ".");
                });
            });
    } catch (const sdk::SdkException& e) {
        Log::Error(Tag("DoFetchRemoteData FirebaseException: ") + e.what());
    } catch (const std::exception& e) {
        Log::Error(Tag("DoFetchRemoteData Exception: ") + e.what());
    }
}

// Shared path of the typed getters: each supplies a conversion from the SDK value and a way to
// print the result. The conversion runs inside the try block, so a getter refuses a value by
// throwing, and the caller then receives the default.
template <class T>
T FirebaseManager::RemoteGetValue(const std::string& title, T defaultValue,
                                  const std::function<T(const sdk::ConfigValue&)>& getValue,
                                  const std::function<std::string(const T&)>& text) {
    if (!Ready()) return defaultValue;
    try {
        const std::vector<std::string> keys = sdk::RemoteConfig::Keys();
        // Looking the key up first separates a key that is merely absent, which gets a warning,
        // from a value that cannot be read, which is logged as an error.
        if (std::find(keys.begin(), keys.end(), title) != keys.end()) {
            std::optional<sdk::ConfigValue> value = sdk::RemoteConfig::GetValue(title);
            // Thrown to reach the handler below, which logs it and returns the default.
            if (!value) throw sdk::SdkException("[RemoteConfig] known key without a value: " + title);
            T converted = getValue(*value);
            Log::Info(std::string("-------> ") + TAG + " Remote: " + title + " | " + text(converted));
            return converted;
        }
        Log::Warning(std::string("-------> ") + TAG + " Remote: " + title + " NOT FOUND");
        return defaultValue;
    } catch (const std::exception& e) {
        Log::Error(std::string("-------> ") + TAG + " Remote: " + title + " Exception: " + e.what());
        Log::Exception(e, TraceOf(e));
        return defaultValue;
    }
}

std::string FirebaseManager::RemoteGetValueString(const std::string& title, std::string defaultValue) {
    // The type is spelled out because it cannot be deduced from lambdas passed where std::function
    // is expected.
    return RemoteGetValue<std::string>(
        title, std::move(defaultValue), [](const sdk::ConfigValue& v) { return v.StringValue(); },
        [](const std::string& s) { return s; });
}

std::int32_t FirebaseManager::RemoteGetValueInt(const std::string& title, std::int32_t defaultValue) {
    return RemoteGetValue<std::int32_t>(
        title, defaultValue,
        // A value beyond 32 bits is refused (the caller's default), never cut to its low bits.
        [](const sdk::ConfigValue& v) { return Narrow<std::int32_t>(v.LongValue(), v, "a 32-bit integer"); },
        [](const std::int32_t& i) { return std::to_string(i); });
}

bool FirebaseManager::RemoteGetValueBoolean(const std::string& title, bool defaultValue) {
    return RemoteGetValue<bool>(
        title, defaultValue, [](const sdk::ConfigValue& v) { return v.BooleanValue(); },
        [](const bool& b) { return InvariantText::Bool(b); });
}

float FirebaseManager::RemoteGetValueFloat(const std::string& title, float defaultValue) {
    return RemoteGetValue<float>(
        title, defaultValue,
        // Beyond the float range, infinite or not a number is refused (the caller's default): every remote
        // float is a time, a size or a ratio the game computes with.
        [](const sdk::ConfigValue& v) {
            float parsed = 0;
            // The value's text is tried first and, when it parses to a finite number, is used
            // directly: "2.5" gives 2.5. An infinity or not-a-number is thrown out here, because
            // returning it would hand it to the caller as a valid value.
            if (InvariantText::TryParseFloat(v.StringValue(), parsed)) {
                if (!std::isfinite(parsed))
                    throw sdk::SdkException("[RemoteConfig] value '" + v.StringValue() +
                                                "' cannot be read as a float: number out of range",
                                            1);
                return parsed;
            }
            // Text that does not parse as a float gets a second chance through the SDK's own
            // double reading, which Narrow then checks against the float range.
            return Narrow<float>(v.DoubleValue(), v, "a float");
        },
        [](const float& f) { return InvariantText::Number(f); });
}

}  // namespace Korvath::Base::Firebase
