#pragma once

#include <vector>

#include "platform/sdk/harness/SdkJournal.h"

namespace engine::sdk::vibration {

// The plug-in that vibrates the device. Here every vibration is recorded, so tests and a person at a
// desktop can see when the phone would have buzzed and for how long. Safe from any thread.
class Vibration {
  public:
    // Prepares the plug-in (once per launch; again is harmless).
    static void Init();
    // True once Init ran.
    static bool IsInitialized();
    // One vibration of this many milliseconds (a negative length counts as 0).
    static void Vibrate(long milliseconds);
    // The length of every vibration so far, in order.
    static std::vector<long> Vibrations();
    // Every call, with its thread.
    static SdkJournal& journal();
    // Back to a fresh launch (tests).
    static void Reset();
};

}  // namespace engine::sdk::vibration
