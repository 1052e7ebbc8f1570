#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AudioClip.h"

namespace engine {

// The layout of a PCM WAV file, as read from its header.
struct WavInfo {
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    std::size_t dataOffset = 0;  // first sample byte
    std::size_t dataBytes = 0;
    // Length in seconds.
    float length() const;
};

// Clips from the packaged sounds: a clip of a resource name gets the length its WAV file says. Installed
// as the clip registry's loader, so the game's clip names ("Sounds/GamePlay", ...) load from content/.
class WavClipLoader {
  public:
    // Reads a PCM WAV header (8- or 16-bit, 1 or 2 channels); nothing when the bytes are not one.
    static std::optional<WavInfo> Parse(const std::vector<std::uint8_t>& bytes);
    // The clip of a resource name, or nullptr when there is no such sound or it is not a PCM WAV.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    // Makes Load the clip registry's loader.
    static void Install();
};

}  // namespace engine
