#include "game/city/GameManager.h"

#include "game/city/UIGamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

engine::Handle<GameManager> GameManager::Instance;

void GameManager::Awake() {
    GameManager* recorded = Instance.get();
    if (recorded && recorded != this && !recorded->IsDestroyRequested()) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void GameManager::TurnCar(bool) {
    // The car placement comes with the controller's start sequence.
}

void GameManager::Start() {
    // Both first frames read "FirstTimeOpen" and this one may store it: the HUD's goes first, whatever the
    // order of the two objects in the scene.
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get()) hud->EnsureFirstFrame();
}
