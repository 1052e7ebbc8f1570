/*
 * Keeps a group's level in decibels and turns it into a gain by multiplying up the chain of
 * parents.
 */
#include "AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioMixerGroup::SetVolumeDecibels(float db) {
    if (std::isnan(db)) return false;
    volumeDb_ = std::clamp(db, kMinDecibels, kMaxDecibels);
    return true;
}

float AudioMixerGroup::EffectiveGain() const {
    // 20 dB gives a factor of 10 and -20 dB gives 0.1; the lowest level is cut to exactly 0.
    float gain = volumeDb_ <= kMinDecibels ? 0.0f : std::pow(10.0f, volumeDb_ / 20.0f);
    return parent_ ? gain * parent_->EffectiveGain() : gain;
}

}  // namespace engine
