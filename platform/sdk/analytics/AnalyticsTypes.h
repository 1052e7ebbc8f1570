#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/sdk/harness/Delay.h"

namespace engine::sdk::analytics {

// What the dependency check found on the device.
enum class DependencyStatus : std::int32_t {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
// Printable name of a status ("Available", "UnavailableMissing", ...).
const char* DependencyStatusName(DependencyStatus status);

// How the latest remote-configuration fetch ended.
enum class LastFetchStatus : std::int32_t { Success = 0, Failure = 1, Pending = 2 };
// Printable name of a fetch status ("Success", "Failure", "Pending").
const char* LastFetchStatusName(LastFetchStatus status);

// Where a remote-configuration value came from.
enum class ValueSource : std::int32_t { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };

// One typed event parameter.
struct Parameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

// A remote-configuration default as the game hands it over; the SDK keeps every value as text.
using DefaultValue = std::variant<bool, std::int64_t, float, double, std::string>;
// Defaults in the order they were given.
using DefaultMap = std::vector<std::pair<std::string, DefaultValue>>;

// How the simulated device answers the dependency check.
struct DependencyAnswer {
    enum class Kind { Status, NoResult, Fault, Never };
    Kind kind = Kind::Status;
    DependencyStatus status = DependencyStatus::Available;
    std::string message;  // the fault's message
    Delay delay = Delay::Millis(50);

    // Answers with a status after delay.
    static DependencyAnswer With(DependencyStatus s, Delay d = Delay::Millis(50)) {
        return {Kind::Status, s, {}, d};
    }
    // Completes without a result object.
    static DependencyAnswer Empty(Delay d = Delay::Millis(50)) { return {Kind::NoResult, {}, {}, d}; }
    // Fails the task with an SDK error.
    static DependencyAnswer Faulted(std::string m, Delay d = Delay::Millis(50)) {
        return {Kind::Fault, {}, std::move(m), d};
    }
    // Never completes.
    static DependencyAnswer Silent() { return {Kind::Never, {}, {}, {}}; }
};

// One answer of the simulated remote-configuration server to a fetch.
struct FetchOutcome {
    enum class Kind { Success, Failure, Never };
    Kind kind = Kind::Success;
    std::vector<std::pair<std::string, std::string>> values;  // key -> value text, on success
    Delay delay = Delay::Millis(200);

    // The server answers with these values after delay.
    static FetchOutcome Succeed(std::vector<std::pair<std::string, std::string>> v,
                                Delay d = Delay::Millis(200)) {
        return {Kind::Success, std::move(v), d};
    }
    // The fetch fails after delay (no network, throttled).
    static FetchOutcome Fail(Delay d = Delay::Millis(200)) { return {Kind::Failure, {}, d}; }
    // The server never answers.
    static FetchOutcome Silent() { return {Kind::Never, {}, {}}; }
};

// One event as the SDK received it.
struct RecordedEvent {
    std::string name;
    std::vector<Parameter> parameters;
    bool collected = true;  // false when collection was off and the SDK dropped it
};

}  // namespace engine::sdk::analytics
