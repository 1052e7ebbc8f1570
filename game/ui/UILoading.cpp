#include "game/ui/UILoading.h"

#include <memory>

#include "framework/services/FirebaseManager.h"
#include "game/city/GameManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/FirebaseEvent.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/minimap/MiniMapView.h"
#include "platform/ui/CanvasGroup.h"

namespace {

void Hide(const engine::Handle<engine::GameObject>& go) {
    if (go) go->SetActive(false);
}

// The loading screen's analytics event, through the service (dropped while it has not started).
void LogLoadingScreen() {
    Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent(FirebaseEvent::SCREEN_LOADING);
}

}  // namespace

void UILoading::LoadScence(std::string scence) {
    if (loading_) {
        engine::Log::Warning("UILoading: a scene is loading already; " + scence + " is not loaded");
        return;
    }
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get()) {
        if (hud->gameUi) Hide(&hud->gameUi->gameObject());
        if (GameManager* city = GameManager::Instance.get(); city && city->miniMap)
            Hide(&city->miniMap->gameObject());
        Hide(hud->mobileDrag);
    }
    gameObject().SetActive(true);
    LogLoadingScreen();
    StartCoroutine(LoadRoutine(std::move(scence)));
}

void UILoading::OnDisable() {
    loading_ = false;  // the routine goes with the object
}

engine::Routine UILoading::LoadRoutine(std::string scene) {
    loading_ = true;
    engine::AudioClipRegistry::Instance().ReleaseUnused();
    std::shared_ptr<engine::AsyncOperation> load = gameObject().engine().LoadSceneAsync(scene);
    while (load && !load->isDone()) co_await engine::NextFrame{};
    // An unknown scene has been logged by the engine; the screen must not stay up over the old one.
    loading_ = false;
    gameObject().SetActive(false);
}
