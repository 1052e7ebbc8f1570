#pragma once

#include "framework/MonoSingleton.h"

namespace Korvath::Base::Singleton {

// A MonoSingleton whose object survives scene loads once it is initialised, whether it was placed in a
// scene or created by Instance(). The base of the long-lived services.
template <class T>
class PersistentMonoSingleton : public MonoSingleton<T> {
  protected:
    PersistentMonoSingleton() = default;

    // Marks the object to survive scene loads (in play mode); an override calls this first.
    void OnInitializing() override {
        MonoSingleton<T>::OnInitializing();
        engine::GameObject& go = this->gameObject();
        if (go.engine().isPlaying()) go.engine().DontDestroyOnLoad(&go);
    }
};

}  // namespace Korvath::Base::Singleton
