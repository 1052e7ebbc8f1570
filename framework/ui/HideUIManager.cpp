/*
 * Relays the toggle's changes to one static event, so listeners can subscribe before a manager
 * exists. Awake publishes the instance that IsHide reads, and Start connects the toggle.
 */
#include "framework/ui/HideUIManager.h"

#include <utility>

#include "platform/ui/Toggle.h"

engine::Handle<HideUIManager> HideUIManager::instance;

engine::Event<bool>& HideUIManager::OnHideUIChanged() {
    // Built on first use, so subscribing does not depend on static initialization order.
    static engine::Event<bool> event;
    return event;
}

engine::EventToken HideUIManager::AddOnHideUIChanged(std::function<void(bool isOn)> handler) {
    return OnHideUIChanged().Add(std::move(handler));
}

void HideUIManager::RemoveOnHideUIChanged(engine::EventToken token) {
    OnHideUIChanged().Remove(token);
}

bool HideUIManager::IsHide() {
    return instance && instance->toggle && instance->toggle->isOn();
}

void HideUIManager::Awake() {
    instance = this;
}

void HideUIManager::Start() {
    if (!toggle) return;
    // The lambda captures nothing and so does not need this manager alive.
    toggle->onValueChanged.Add([](bool isOn) {
        if (OnHideUIChanged().HasSubscribers()) OnHideUIChanged().Invoke(isOn);
    });
}
