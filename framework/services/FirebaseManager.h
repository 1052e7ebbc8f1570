#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/PersistentMonoSingleton.h"
#include "framework/services/BoxedValue.h"
#include "framework/services/FirebaseStatus.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/analytics/ConfigValue.h"

namespace Korvath::Base::Firebase {

// Text keys with values of any kind, in the order they were added: event parameters and remote defaults.
using ValueMap = std::vector<std::pair<std::string, BoxedValue>>;

// The game's one gateway to the analytics and remote-configuration SDK: it starts the SDK and installs
// the remote defaults (DoInit), sends events under its name rules (LogEvent), fetches and activates remote
// values (FetchRemoteData) and reads them with the caller's default. It never throws to its callers: every
// operation works, or logs why not and falls back. Everything but Initialized refuses events, fetches and
// reads. Main thread only; the SDK's answers are continued on the main thread.
class FirebaseManager : public Singleton::PersistentMonoSingleton<FirebaseManager> {
  public:
    static constexpr std::string_view kQualifiedTypeName = "Korvath::Base::Firebase::FirebaseManager";
    // The prefix of the service's log lines.
    static constexpr const char* TAG = "Firebase";
    // Default of sdkWaitSeconds.
    static constexpr float kDefaultSdkWaitSeconds = 10.0f;

    // How long (real time) the start waits for each answer of the SDK before it gives up with
    // InitializeFailed, so a silent SDK cannot hold the splash for ever.
    float sdkWaitSeconds = kDefaultSdkWaitSeconds;

    // The start's progress; setting a different value logs "Firebase Status: " and its name.
    FirebaseStatus Status() const { return status_; }
    void SetStatus(FirebaseStatus status);

    // Starts the SDK and installs the defaults (when any); ends in Initialized or InitializeFailed. The
    // caller runs it as a routine and waits for it. Does nothing while another start is Initializing.
    engine::Routine DoInit(ValueMap remoteDefaultConfig = {});
    // Starts DoInit without defaults as a routine on this object.
    void Init();

    // Sends an event without parameters. Names of 32 characters or more are cut to 32 and lower-cased.
    void LogEvent(const std::string& eventName);
    // Sends an event with parameters (keys lower-cased; float, double, 64- and 32-bit integer and text
    // values are sent, others left out).
    void LogEvent(const std::string& eventName, const ValueMap& parameters);

    // Fetches remote values (cached ones younger than cacheExpirationHours count; 0 forces a fresh fetch),
    // activates them and then runs onFetchCompleted on the main thread; a failed fetch never runs it.
    void FetchRemoteData(std::function<void()> onFetchCompleted, std::int32_t cacheExpirationHours = 12);

    // A remote value as text, or defaultValue.
    std::string RemoteGetValueString(const std::string& title, std::string defaultValue);
    // A remote value as a 32-bit integer, or defaultValue (also when the value does not fit in 32 bits).
    std::int32_t RemoteGetValueInt(const std::string& title, std::int32_t defaultValue);
    // A remote value as a bool, or defaultValue.
    bool RemoteGetValueBoolean(const std::string& title, bool defaultValue);
    // A remote value as a float, read with the "en-US" rules whatever the device's language, or defaultValue
    // (also when the value is beyond the float range, infinite or not a number).
    float RemoteGetValueFloat(const std::string& title, float defaultValue);

  private:
    template <class T>
    T RemoteGetValue(const std::string& title, T defaultValue,
                     const std::function<T(const engine::sdk::analytics::ConfigValue&)>& getValue,
                     const std::function<std::string(const T&)>& text);
    bool Ready() const;
    std::string WaitText() const;

    FirebaseStatus status_ = FirebaseStatus::None;
    // Counts starts, so an answer meant for a start that gave up or was replaced is ignored.
    std::uint64_t initRun_ = 0;
};

}  // namespace Korvath::Base::Firebase
