/*
 * Records vibration requests instead of driving a device, keeping the durations in call order for
 * later reading. The mutex guards the flag and the list, and journal calls are made before it is
 * taken.
 */
#include "Vibration.h"

#include <mutex>
#include <string>

namespace engine::sdk::vibration {

namespace {

struct State {
    std::mutex mutex;
    bool initialized = false;
    std::vector<long> vibrations;
    SdkJournal journal;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Vibration::Init() {
    S().journal.Record("Vibration.Init");
    std::lock_guard lock(S().mutex);
    S().initialized = true;
}

bool Vibration::IsInitialized() {
    std::lock_guard lock(S().mutex);
    return S().initialized;
}

void Vibration::Vibrate(long milliseconds) {
    // Clamped before both records are written, so -5 appears as 0 in the journal and in the list.
    if (milliseconds < 0) milliseconds = 0;
    S().journal.Record("Vibration.Vibrate", {std::to_string(milliseconds)});
    std::lock_guard lock(S().mutex);
    S().vibrations.push_back(milliseconds);
}

std::vector<long> Vibration::Vibrations() {
    std::lock_guard lock(S().mutex);
    // The copy is made under the lock, so the caller can walk it while other threads add more.
    return S().vibrations;
}

SdkJournal& Vibration::journal() {
    return S().journal;
}

void Vibration::Reset() {
    S().journal.Clear();
    std::lock_guard lock(S().mutex);
    S().initialized = false;
    S().vibrations.clear();
}

}  // namespace engine::sdk::vibration
