#pragma once

#include <cstddef>
#include <vector>

#include "AudioBackend.h"

namespace engine {

// The back end of headless runs and tests: it hears nothing, and keeps what it was handed last so a test
// can see what would have sounded.
class NullAudioBackend : public AudioBackend {
  public:
    void Mix(const std::vector<const AudioSource*>& playing) override {
        lastMix_ = playing;
        ++mixCount_;
    }
    // The sources of the latest frame.
    const std::vector<const AudioSource*>& lastMix() const { return lastMix_; }
    // Frames mixed so far.
    std::size_t mixCount() const { return mixCount_; }

  private:
    std::vector<const AudioSource*> lastMix_;
    std::size_t mixCount_ = 0;
};

}  // namespace engine
