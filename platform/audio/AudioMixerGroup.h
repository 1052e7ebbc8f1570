#pragma once

#include <memory>
#include <string>

namespace engine {

// A bus that sources route through: its level in decibels, under an optional parent bus.
class AudioMixerGroup {
  public:
    // The quietest level; at or below it the group is silent.
    static constexpr float kMinDecibels = -80.0f;
    // The loudest level a group may be set to.
    static constexpr float kMaxDecibels = 20.0f;

    explicit AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr)
        : name_(std::move(name)), parent_(std::move(parent)) {}

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    // The group's own level in dB, in [-80, 20].
    float volumeDecibels() const { return volumeDb_; }
    // Sets the level, clamped to [-80, 20] dB; minus infinity (the level of silence) becomes -80.
    // false (and no change) for not-a-number.
    bool SetVolumeDecibels(float db);
    // The gain this group and its parents apply, as a factor: 0 when any of them is at -80 dB.
    float EffectiveGain() const;

  private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0;
};

}  // namespace engine
