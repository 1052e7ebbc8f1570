#pragma once

#include <string>

#include "framework/SingletonRunFlag.h"
#include "framework/SingletonTypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"

// Like LazySingleton, but only an instance made by Instance() is kept across scene loads (one placed in a
// scene stays with it), and a duplicate removes only its own component, leaving its object in place.
template <class T>
class PersistentLazySingleton : public engine::Component {
  public:
    // The instance, created on first use under T's qualified name; nullptr after it was destroyed.
    static T* Instance() {
        engine::Engine* current = engine::Engine::Current();
        if (singletonDestroyed.IsSetIn(current)) {
            engine::Log::Warning(
                "[Singleton] Singleton was already destroyed by quiting game. Returning null");
            return nullptr;
        }
        if (!instance) {
            if (!current) return nullptr;
            current->CreateGameObject(std::string(SingletonTypeName<T>::qualified))->AddComponent<T>();
            if (T* made = instance.get()) current->DontDestroyOnLoad(&made->gameObject());
        }
        return instance.get();
    }

  protected:
    PersistentLazySingleton() = default;

    // The first instance records itself; a later one removes itself (the component only).
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance && !singletonDestroyed.IsSetIn(&gameObject().engine())) {
            instance = self;
        } else if (instance && instance.get() != self) {
            gameObject().engine().Destroy(this);
        }
    }

    // The recorded instance going away closes the singleton for the rest of the run.
    void OnDestroy() override {
        if (instance.get() != static_cast<T*>(this)) return;
        singletonDestroyed.Set(gameObject().engine());
        instance.reset();
    }

  private:
    inline static SingletonRunFlag singletonDestroyed;
    inline static engine::Handle<T> instance;
};
