/*
 * Keeps clips by name in a map behind a mutex, with a loader as fallback. A lookup tries the map
 * first, then asks the loader and stores what it returns, so the next lookup of that name is
 * answered from the map. A failed load is not stored, so the loader is asked again next time.
 */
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
}

std::shared_ptr<AudioClip> AudioClipRegistry::Load(const std::string& name) {
    Loader loader;
    {
        std::lock_guard lock(mutex_);
        auto it = clips_.find(name);
        if (it != clips_.end()) return it->second;
        // Copied under the lock, so the call below keeps a valid function even if SetLoader or
        // Clear changes loader_ meanwhile.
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

void AudioClipRegistry::Clear() {
    std::lock_guard lock(mutex_);
    clips_.clear();
    loader_ = nullptr;
}

}  // namespace engine
