#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "VolumeComponent.h"

namespace engine {

// The set of effects a volume applies, at most one of each kind. Lookups answer nullptr for a kind the
// profile lacks, so callers test before use.
class VolumeProfile {
  public:
    explicit VolumeProfile(std::string name = "Profile") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Adds an effect of kind T, or returns the one already there.
    template <class T>
    T* Add() {
        static_assert(std::is_base_of_v<VolumeComponent, T>, "profile effects derive from VolumeComponent");
        if (T* t = Get<T>()) return t;
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        components_.push_back(std::move(owned));
        return raw;
    }
    // The effect of kind T, or nullptr.
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Sets out to the effect of kind T; false (out nullptr) when the profile lacks it.
    template <class T>
    bool TryGet(T*& out) const {
        out = Get<T>();
        return out != nullptr;
    }
    template <class T>
    bool Has() const {
        return Get<T>() != nullptr;
    }
    // Removes the effect of kind T; false when there was none.
    template <class T>
    bool Remove() {
        for (auto it = components_.begin(); it != components_.end(); ++it)
            if (dynamic_cast<T*>(it->get())) {
                components_.erase(it);
                return true;
            }
        return false;
    }
    // Every effect, in the order added.
    std::vector<VolumeComponent*> components() const;

  private:
    std::string name_;
    std::vector<std::unique_ptr<VolumeComponent>> components_;
};

}  // namespace engine
