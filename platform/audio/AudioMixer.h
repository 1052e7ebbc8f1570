#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AudioMixerGroup.h"

namespace engine {

// A mixer: its groups (the first is the master) and the float parameters exposed to code by name. Every
// exposed parameter here is a group's level in decibels (the game's "volume" is the car and effect bus).
class AudioMixer {
  public:
    explicit AudioMixer(std::string name = "Mixer");

    const std::string& name() const { return name_; }
    // The master group every other group sits under unless told otherwise.
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    // Adds a group under parent (the master when none); returns the existing one of that name if any.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // Groups whose name is name, or all groups for an empty name.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& name) const;

    // Exposes a group's level under a parameter name.
    void ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group);
    // Sets an exposed parameter in dB, clamped to [-80, 20] (minus infinity, the level of a volume of 0,
    // gives -80). false for an unknown name or not-a-number; nothing changes then.
    bool SetFloat(const std::string& parameter, float value);
    // Reads an exposed parameter; false (value untouched) for an unknown name.
    bool GetFloat(const std::string& parameter, float& value) const;
    // Names of the exposed parameters.
    std::vector<std::string> exposedParameters() const;

    // The decibel level that a linear volume 0..1 stands for: 20·log10(v), -80 for 0 or less.
    static float LinearToDecibels(float volume);

  private:
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>> exposed_;
};

}  // namespace engine
