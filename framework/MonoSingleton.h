#pragma once

#include <stdexcept>
#include <string>

#include "framework/SingletonInitializationStatus.h"
#include "framework/SingletonTypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Korvath::Base::Singleton {

// Makes the scene component type T (which derives from MonoSingleton<T>) a single instance reachable from
// anywhere through Instance(): found in the loaded scenes or created on first use, then initialised once
// through the hooks below. T names itself through SingletonTypeName<T> (see that header).
//
// The recorded instance is a weak handle: once its object is destroyed (its scene unloaded, the engine torn
// down) it counts as absent, and the next Instance() finds or creates another.
template <class T>
class MonoSingleton : public engine::Component {
  public:
    // The one instance of T: the recorded one, else an active T in the loaded scenes, else a new object
    // named after T. Never nullptr while an engine runs; the pointer is for the duration of the call.
    static T* Instance() {
        if (!instance) {
            engine::Engine& current = RunningEngine();
            instance = current.FindObjectOfType<T>();
            if (!instance) {
                engine::GameObject* go =
                    current.CreateGameObject(std::string(SingletonTypeName<T>::shortName));
                T* added = go->AddComponent<T>();
                instance = added;
                if (added) static_cast<MonoSingleton*>(added)->OnMonoSingletonCreated();
            }
        }
        return instance.get();
    }

    // Forgets the recorded instance and looks it up again (finding the same object while it is alive).
    static void CreateInstance() {
        DestroyInstance();
        instance = Instance();
    }

    // Forgets the recorded instance after telling it through ClearSingleton; its object stays as it is.
    static void DestroyInstance() {
        if (T* live = instance.get()) static_cast<MonoSingleton*>(live)->ClearSingleton();
        instance.reset();
    }

    // True once the one-time initialisation has finished.
    virtual bool IsInitialized() const {
        return initializationStatus == SingletonInitializationStatus::Initialized;
    }

  protected:
    MonoSingleton() = default;

    // The first instance records itself and initialises; any other removes its whole object. An instance
    // that Instance() found before this callback ran is already recorded, and is kept. A T with its own
    // creation work puts it in the hooks rather than overriding this.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance || instance.get() == self) {
            instance = self;
            InitializeSingleton();
            return;
        }
        gameObject().engine().Destroy(&gameObject());
    }

    // Runs once, after Instance() created this instance's object (not for one found in a scene).
    virtual void OnMonoSingletonCreated() {}
    // Runs once, while the status reads Initializing.
    virtual void OnInitializing() {}
    // Runs once, after the status became Initialized.
    virtual void OnInitialized() {}

    // Moves the status from None to Initialized around the two hooks; does nothing after the first call.
    virtual void InitializeSingleton() {
        if (initializationStatus != SingletonInitializationStatus::None) return;
        initializationStatus = SingletonInitializationStatus::Initializing;
        OnInitializing();
        initializationStatus = SingletonInitializationStatus::Initialized;
        OnInitialized();
    }

    // Runs when DestroyInstance() forgets this instance.
    virtual void ClearSingleton() {}

    // Where this object's initialisation stands.
    SingletonInitializationStatus initializationStatus = SingletonInitializationStatus::None;

  private:
    static engine::Engine& RunningEngine() {
        engine::Engine* current = engine::Engine::Current();
        if (!current)
            throw std::logic_error(std::string(SingletonTypeName<T>::shortName) + ": no engine is running");
        return *current;
    }

    // The recorded instance; empty at first and once its object is gone.
    inline static engine::Handle<T> instance;
};

}  // namespace Korvath::Base::Singleton
