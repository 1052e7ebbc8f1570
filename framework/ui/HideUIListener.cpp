/*
 * Applies the hide state to a list of objects and an optional canvas group. Changes arrive through
 * the subscription held from Awake to OnDestroy, while OnEnable reads the current state directly.
 */
#include "framework/ui/HideUIListener.h"

#include "framework/ui/HideUIManager.h"
#include "platform/ui/CanvasGroup.h"

void HideUIListener::Awake() {
    token_ = HideUIManager::AddOnHideUIChanged([this](bool isOn) { Apply(isOn); });
    subscribed_ = true;
}

void HideUIListener::OnDestroy() {
    if (subscribed_) HideUIManager::RemoveOnHideUIChanged(token_);
    subscribed_ = false;
}

void HideUIListener::OnEnable() {
    Apply(HideUIManager::IsHide());
}

void HideUIListener::Apply(bool isOn) {
    for (auto& go : gameObjects)
        if (go) go->SetActive(!isOn);
    if (!autoAlphaWithCanvasGroup) return;
    // Hiding adds a canvas group if there is none; showing only restores an existing one.
    if (isOn) {
        canvasGroup = gameObject().GetOrAddComponent<engine::CanvasGroup>();
        canvasGroup->SetAlpha(0);
    } else {
        if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) canvasGroup = group;
        if (canvasGroup) canvasGroup->SetAlpha(1);
    }
}
