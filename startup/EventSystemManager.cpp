/*
 * Settles in Awake, through the shared static handle, whether this object stays as the holder or
 * is destroyed as a duplicate.
 */
#include "startup/EventSystemManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"

engine::Handle<EventSystemManager> EventSystemManager::Instance;

void EventSystemManager::Awake() {
    if (Instance && Instance.get() != this) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
    gameObject().engine().DontDestroyOnLoad(&gameObject());
}
