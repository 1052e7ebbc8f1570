/*
 * Resizes the RectTransform beside it, one axis per call, to the minimum or preferred size that
 * LayoutUtility reports.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = fit_[axis];
    // Leaves before any size is written, so an unconstrained axis keeps whatever it was given
    // elsewhere.
    if (mode == FitMode::Unconstrained) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace engine
