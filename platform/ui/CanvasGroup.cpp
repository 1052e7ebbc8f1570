/*
 * Answers what the canvas groups on an object and its ancestors add up to: a product of alphas, or
 * whether input and pointer hits are allowed. Nothing is cached, so each query walks the hierarchy
 * again through WalkGroups and sees changes at once.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

namespace {
// Visits the enabled groups from the object upwards until one ignores its parents; visit returns false
// to stop early.
template <class F>
void WalkGroups(const GameObject& go, F&& visit) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // Only noted here, so that other groups on the same object still count before the walk
            // ends.
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
    float a = 1;
    WalkGroups(go, [&](CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool ok = true;
    WalkGroups(go, [&](CanvasGroup& g) {
        // Returning the value itself ends the walk at the first refusal, so a later group can't
        // overwrite false with true.
        ok = g.interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
    bool ok = true;
    WalkGroups(go, [&](CanvasGroup& g) {
        ok = g.blocksRaycasts();
        return ok;
    });
    return ok;
}

}  // namespace engine
