#include "AudioClipRegistry.h"

#include "platform/engine/Log.h"

namespace engine {

AudioClipRegistry& AudioClipRegistry::Instance() {
    static AudioClipRegistry registry;
    return registry;
}

void AudioClipRegistry::Register(const std::string& name, std::shared_ptr<AudioClip> clip) {
    std::lock_guard lock(mutex_);
    clips_[name] = std::move(clip);
    loaded_.erase(name);
}

std::shared_ptr<AudioClip> AudioClipRegistry::Load(const std::string& name) {
    Loader loader;
    {
        std::lock_guard lock(mutex_);
        auto it = clips_.find(name);
        if (it != clips_.end()) return it->second;
        loader = loader_;
    }
    // The loader runs unlocked: it may register other clips while it works.
    std::shared_ptr<AudioClip> clip = loader ? loader(name) : nullptr;
    if (!clip) {
        Log::Warning("Audio clip not found: " + name);
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    clips_[name] = clip;
    loaded_.insert(name);
    return clip;
}

bool AudioClipRegistry::Contains(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return clips_.count(name) != 0;
}

void AudioClipRegistry::SetLoader(Loader loader) {
    std::lock_guard lock(mutex_);
    loader_ = std::move(loader);
}

std::size_t AudioClipRegistry::ReleaseUnused() {
    std::lock_guard lock(mutex_);
    std::size_t released = 0;
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        auto clip = clips_.find(*it);
        if (clip != clips_.end() && clip->second.use_count() == 1) {
            clips_.erase(clip);
            it = loaded_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void AudioClipRegistry::Clear() {
    std::lock_guard lock(mutex_);
    clips_.clear();
    loaded_.clear();
    loader_ = nullptr;
}

}  // namespace engine
