#pragma once

#include <cstdint>
#include <functional>

#include "ReviewTypes.h"
#include "platform/sdk/harness/SdkJournal.h"

namespace engine::sdk::review {

// The simulated store review service that every ReviewManager talks to, steered by tests: how requests
// and launches answer and after how many frames. Answers arrive on the main thread through the running
// engine's dispatcher; with no engine running they arrive inside the call. By default both succeed on the
// next frame. Main thread only.
class ReviewService {
  public:
    // How the next requests answer (NoError: with a review info).
    static void SetRequestAnswer(ReviewErrorCode error, int frames = 1);
    // How the next launches answer; never = the flow stays open and no answer comes.
    static void SetLaunchAnswer(ReviewErrorCode error, int frames = 1, bool never = false);
    // Every request and launch, and each answer.
    static SdkJournal& journal();
    // Back to the defaults, journal emptied.
    static void Reset();

    // --- Used by ReviewManager ---
    // One scripted answer: its error, after how many frames, or never.
    struct Answer {
        ReviewErrorCode error = ReviewErrorCode::NoError;
        int frames = 1;
        bool never = false;
    };
    // How requests answer now.
    static Answer requestAnswer();
    // How launches answer now.
    static Answer launchAnswer();
    // A new review info id.
    static std::uint64_t NextInfoId();
    // Marks an info as launched; false when it was launched before (or never issued).
    static bool UseInfo(std::uint64_t id);
    // Runs fn on the main thread after this many frames.
    static void After(int frames, std::function<void()> fn);
};

}  // namespace engine::sdk::review
