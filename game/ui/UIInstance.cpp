#include "game/ui/UIInstance.h"

#include <any>

#include "framework/GameStateManager.h"
#include "game/screens/UIGaraManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"

engine::Handle<UIInstance> UIInstance::Instance;

bool UIInstance::IsInstance() const {
    return Instance.get() == this;
}

void UIInstance::Awake() {
    UIInstance* recorded = Instance.get();
    if (recorded && recorded != this && !recorded->IsDestroyRequested()) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
    gameObject().engine().DontDestroyOnLoad(&gameObject());
}

void UIInstance::OnEnable() {
    if (!IsInstance()) return;
    if (uiGara) uiGara->gameObject().SetActive(true);
    // Nothing is done on a state change yet; the root listens so that screens can hook in here.
    stateToken_ = GameStateManager::OnGameStateChanged.Add([](GameState, GameState, const std::any&) {});
}

void UIInstance::OnDisable() {
    // The block's routine dies with the object; the input must not stay off for good.
    if (blockedInput_) blockedInput_->SetEnabled(true);
    blockedInput_.reset();
    if (stateToken_ == 0) return;
    GameStateManager::OnGameStateChanged.Remove(stateToken_);
    stateToken_ = 0;
}

void UIInstance::BtnDelay() {
    if (!gameObject().activeInHierarchy()) return;  // no routine can run; the input stays as it is
    if (inputBlock_) StopCoroutine(inputBlock_);
    inputBlock_ = StartCoroutine(BtnDelayRoutine());
}

engine::Routine UIInstance::BtnDelayRoutine() {
    engine::EventSystem* input = engine::EventSystem::current();
    if (input) {
        blockedInput_ = input;
        input->SetEnabled(false);
    }
    co_await waitTime;
    if (blockedInput_) blockedInput_->SetEnabled(true);
    blockedInput_.reset();
}
