#pragma once

#include <string>

#include "framework/SingletonRunFlag.h"
#include "framework/SingletonTypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"

// A singleton component T (deriving from LazySingleton<T>) created on first use and kept across scene
// loads. Once the recorded instance has been destroyed (as when the game quits) it refuses to make another
// for the rest of the run and answers nullptr.
template <class T>
class LazySingleton : public engine::Component {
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
        }
        return instance.get();
    }

  protected:
    LazySingleton() = default;

    // The first instance records itself and survives scene loads; a later one removes its object.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance && !singletonDestroyed.IsSetIn(&gameObject().engine())) {
            instance = self;
            gameObject().engine().DontDestroyOnLoad(&gameObject());
        } else if (instance && instance.get() != self) {
            gameObject().engine().Destroy(&gameObject());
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
