#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AudioBackend.h"

namespace engine {

// The SDL2 sound output: each frame it takes the voices of the playing sources (clip, position, the
// volume the source and its mixer groups give, pitch, loop) and an audio thread mixes them into the
// device, keeping its own play heads between frames and following the model when it jumps (a restart).
// Samples come from the clips' packaged WAV files, decoded once per name. Without an audio device
// (SDL_AUDIODRIVER=dummy, or none at all) it stays silent and reports that once.
class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Mix(const std::vector<const AudioSource*>& playing) override;
    // True when a device is open and sound is heard.
    bool audible() const { return device_ != 0; }
    // Voices mixed at the latest frame (tests).
    std::size_t voiceCount() const;
    // Mixes frames of stereo samples as the device would (the audio thread calls this; tests call it
    // directly on a silent back end).
    void Render(float* stereo, int frames);

  private:
    struct Samples {
        std::vector<float> stereo;  // interleaved at the output rate
    };
    struct Voice {
        const AudioSource* source = nullptr;
        int slot = 0;  // -1 the source's clip, else the one-shot's index
        std::shared_ptr<const Samples> samples;
        double position = 0;  // output frames
        float volume = 1, pitch = 1;
        bool loop = false;
    };
    std::shared_ptr<const Samples> SamplesOf(const std::string& clipName);

    unsigned device_ = 0;
    int rate_ = 44100;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::map<std::string, std::shared_ptr<const Samples>> decoded_;
};

}  // namespace engine
