#include "game/ui/BackButton.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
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

}  // namespace

bool BackButton::PressTopmost() {
    engine::EventSystem* input = engine::EventSystem::current();
    engine::Engine* world = engine::Engine::Current();
    if (!input || !input->acceptsInput() || !world) return false;
    struct Candidate {
        engine::GameObject* go;
        int sort;
        int order;
    };
    std::vector<Candidate> shown;
    int order = 0;
    // In hierarchy order, so a later one draws over an earlier one on the same canvas order.
    for (BackButton* mark : world->FindObjectsOfType<BackButton>()) {
        ++order;
        engine::GameObject& go = mark->gameObject();
        auto* button = go.GetComponent<engine::Button>();
        if (!mark->isActiveAndEnabled() || !button || !button->IsInteractable()) continue;
        const engine::Graphic* face = go.GetComponent<engine::Graphic>();
        const engine::Canvas* canvas = face ? face->canvas() : nullptr;
        shown.push_back({&go, canvas ? canvas->EffectiveSortingOrder() : 0, order});
    }
    std::stable_sort(shown.begin(), shown.end(), [](const Candidate& a, const Candidate& b) {
        return a.sort != b.sort ? a.sort > b.sort : a.order > b.order;
    });
    for (const Candidate& c : shown)
        if (Reachable(*input, *c.go)) return input->Press(*c.go);
    return false;
}
