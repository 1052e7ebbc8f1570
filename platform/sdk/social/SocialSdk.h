#pragma once

#include <functional>

#include "platform/sdk/harness/SdkJournal.h"

namespace engine::sdk::social {

// The social SDK started at boot. Here the start is recorded and its callbacks, when given, run on the
// main thread on the next frame. Main thread only.
class SocialSdk {
  public:
    // Starts the SDK; both callbacks may be empty. A second start is recorded and changes nothing.
    static void Init(std::function<void()> onInitComplete = {}, std::function<void(bool)> onHideApp = {});
    // True once Init ran.
    static bool IsInitialized();
    // How many times Init was called.
    static int InitCount();
    // Every call.
    static SdkJournal& journal();
    // Back to a fresh launch (tests).
    static void Reset();
};

}  // namespace engine::sdk::social
