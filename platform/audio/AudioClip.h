#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound as an asset: its name and length. The audio back end keeps the samples; sources only need
// to know how long a clip plays.
class AudioClip {
  public:
    // A clip of length seconds (negative lengths are stored as 0).
    static std::shared_ptr<AudioClip> Create(std::string name, float length, int frequency = 44100,
                                             int channels = 2);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

  private:
    std::string name_;
    float length_ = 0;
    int frequency_ = 44100;
    int channels_ = 2;
};

}  // namespace engine
