/*
 * Holds a tree of groups under a master and lets code set their levels by parameter name. The
 * constructor puts the master in first, which master() relies on, and nothing here removes a
 * group. A parameter maps to the group itself, so SetFloat and GetFloat work on the group's own
 * level.
 */
#include "AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master"));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    // A group found by name keeps the parent it has; the parent argument is then ignored.
    for (auto& g : groups_)
        if (g->name() == name) return g;
    auto g = std::make_shared<AudioMixerGroup>(name, parent ? std::move(parent) : master());
    groups_.push_back(g);
    return g;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& name) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& g : groups_)
        if (name.empty() || g->name() == name) out.push_back(g);
    return out;
}

void AudioMixer::ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group) {
    if (group) exposed_[parameter] = std::move(group);
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    return it->second->SetVolumeDecibels(value);
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    value = it->second->volumeDecibels();
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (auto& [name, group] : exposed_) out.push_back(name);
    return out;
}

float AudioMixer::LinearToDecibels(float volume) {
    // Written as a negation so that not-a-number also ends here and yields the lowest level.
    if (!(volume > 0)) return AudioMixerGroup::kMinDecibels;
    // A volume of 0.5 gives about -6 dB; 0.00001 would give -100 and is raised to -80.
    return std::max(AudioMixerGroup::kMinDecibels, 20.0f * std::log10(volume));
}

}  // namespace engine
