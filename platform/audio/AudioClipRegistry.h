#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "AudioClip.h"

namespace engine {

// Clips by resource name ("Sounds/GamePlay", "Sounds/Police", "Sounds/Gara", the effect clips). The
// resource loader registers what it finds, or installs a loader that is asked for names not registered
// yet; a clip it returns is kept for later lookups.
class AudioClipRegistry {
  public:
    // Loads a clip for a name, or returns nullptr when there is none.
    using Loader = std::function<std::shared_ptr<AudioClip>(const std::string& name)>;

    // The registry the game uses.
    static AudioClipRegistry& Instance();

    // Registers (or replaces) the clip under name.
    void Register(const std::string& name, std::shared_ptr<AudioClip> clip);
    // The clip of that name: a registered one, else the loader's; nullptr (with a warning) when neither
    // has it.
    std::shared_ptr<AudioClip> Load(const std::string& name);
    // True when a clip is registered under name (the loader is not asked).
    bool Contains(const std::string& name) const;
    // Installs the fallback loader; an empty function removes it.
    void SetLoader(Loader loader);
    // Forgets every clip and the loader (tests, and the release of unused assets on a full reload).
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    Loader loader_;
};

}  // namespace engine
