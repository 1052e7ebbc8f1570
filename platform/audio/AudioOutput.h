#pragma once

#include <memory>

#include "AudioBackend.h"
#include "platform/engine/Event.h"

namespace engine {

class Engine;

// Connects an audio back end to an engine's frame: after the frame's rendering it hands the back end
// every playing source of an active object. Disconnects when destroyed.
class AudioOutput {
  public:
    AudioOutput(Engine& engine, std::shared_ptr<AudioBackend> backend);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    AudioBackend& backend() { return *backend_; }

  private:
    Engine* engine_;
    std::shared_ptr<AudioBackend> backend_;
    EventToken hook_ = 0;
};

}  // namespace engine
