#pragma once

#include <vector>

namespace engine {

class AudioSource;

// What makes sources heard. Once a frame it is handed the sources that sound and reads their voices,
// volumes and groups; it never changes them.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Mixes the frame's sound from the sources playing now.
    virtual void Mix(const std::vector<const AudioSource*>& playing) = 0;
};

}  // namespace engine
