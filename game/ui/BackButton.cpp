#include "game/ui/BackButton.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace {

// Whether a tap at the button's centre lands on the button itself (or on a part of it).
bool Reachable(const engine::EventSystem& input, engine::GameObject& button) {
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return false;
    engine::GameObject* top = input.RaycastTop(rect->ScreenCenter());
    for (engine::Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &button) return true;
    return false;
}

// The sorting order of the canvas an object is drawn on.
int SortOrder(engine::GameObject& go) {
    for (engine::Transform* t = &go.transform(); t; t = t->parent())
        if (engine::Canvas* canvas = t->gameObject().GetComponent<engine::Canvas>())
            return canvas->EffectiveSortingOrder();
    return 0;
}

}  // namespace

bool BackButton::PressTopmost() {
    engine::EventSystem* input = engine::EventSystem::current();
    engine::Engine* world = engine::Engine::Current();
    if (!input || !input->acceptsInput() || !world) return false;
    struct Mark {
        engine::GameObject* go;
        int sort;
        int order;
        bool wayBack;  // a button to press; else a screen with no way back
    };
    std::vector<Mark> up, lastResorts;
    int order = 0;
    // In hierarchy order, so a later one draws over an earlier one on the same canvas order.
    for (BackButton* mark : world->FindObjectsOfType<BackButton>()) {
        ++order;
        if (!mark->isActiveAndEnabled()) continue;
        engine::GameObject& go = mark->gameObject();
        auto* button = go.GetComponent<engine::Button>();
        const Mark m{&go, SortOrder(go), order, button != nullptr};
        if (button && (!button->IsInteractable() || !Reachable(*input, go))) continue;
        (mark->lastResort ? lastResorts : up).push_back(m);
    }
    auto topFirst = [](const Mark& a, const Mark& b) {
        return a.sort != b.sort ? a.sort > b.sort : a.order > b.order;
    };
    std::vector<Mark>& choice = up.empty() ? lastResorts : up;
    if (choice.empty()) return false;
    const Mark top = *std::min_element(choice.begin(), choice.end(), topFirst);
    return top.wayBack && input->Press(*top.go);
}
