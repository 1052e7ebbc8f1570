/*
 * Answers how much room a rectangle wants along an axis. The first enabled layout group is
 * recalculated on demand and supplies the minimum and flexible sizes; the preferred size is the
 * largest of that group's sizes and those of enabled labels and images. Without a group, minimum
 * and flexible are 0.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace engine {

namespace {
LayoutGroup* ActiveGroup(const RectTransform& rect) {
    for (LayoutGroup* g : rect.gameObject().GetComponents<LayoutGroup>())
        if (g->enabled()) return g;
    return nullptr;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    if (LayoutGroup* g = ActiveGroup(rect)) {
        g->CalculateLayoutInput(axis);
        return g->totalMin(axis);
    }
    return 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float best = GetMinSize(rect, axis);
    const GameObject& go = rect.gameObject();
    // Reads the total without recalculating, because GetMinSize above has just run this group for
    // the same axis. Starting from the minimum keeps the preferred size from falling below it.
    if (LayoutGroup* g = ActiveGroup(rect)) best = std::max(best, g->totalPreferred(axis));
    for (RichTextLabel* l : go.GetComponents<RichTextLabel>())
        if (l->enabled()) best = std::max(best, axis == 0 ? l->preferredWidth() : l->preferredHeight());
    for (Image* i : go.GetComponents<Image>())
        if (i->enabled()) best = std::max(best, axis == 0 ? i->preferredWidth() : i->preferredHeight());
    return best;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    if (LayoutGroup* g = ActiveGroup(rect)) {
        g->CalculateLayoutInput(axis);
        return g->totalFlexible(axis);
    }
    return 0;
}

}  // namespace engine
