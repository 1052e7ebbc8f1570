#pragma once

#include <string>

#include "framework/SingletonTypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

// The plainest singleton component: Instance() creates one under T's qualified name when none is
// recorded, and every new instance records itself, so the latest one wins. Nothing survives scene loads.
template <class T>
class SimpleSingleton : public engine::Component {
  public:
    // The latest live instance, created when there is none.
    static T* Instance() {
        if (!instance) {
            engine::Engine* current = engine::Engine::Current();
            if (!current) return nullptr;
            current->CreateGameObject(std::string(SingletonTypeName<T>::qualified))->AddComponent<T>();
        }
        return instance.get();
    }

  protected:
    SimpleSingleton() = default;

    // Records this instance in place of any earlier one.
    void Awake() override { instance = static_cast<T*>(this); }

  private:
    inline static engine::Handle<T> instance;
};
