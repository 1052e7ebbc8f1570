/*
 * Sizes the RectTransform beside it to a ratio, from one of its own sides or from the parent's
 * size, each time Apply runs; the setters only store values.
 */
#include "platform/ui/AspectRatioFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::Apply() {
    if (mode_ == AspectMode::None || ratio_ <= 0) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    using Axis = RectTransform::Axis;
    switch (mode_) {
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(Axis::Vertical, rt->size().x / ratio_);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(Axis::Horizontal, rt->size().y * ratio_);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            RectTransform* parent = rt->parentRect();
            Vector2 ps = parent ? parent->size() : Vector2();
            // With ratio 2 in a 400x100 parent, 200 is below 400, so height limits and fitting
            // gives 200x100; enveloping flips the choice and gives 400x200.
            bool heightLimits = ps.y * ratio_ < ps.x;
            if (mode_ == AspectMode::EnvelopeParent) heightLimits = !heightLimits;
            Vector2 size = heightLimits ? Vector2(ps.y * ratio_, ps.y) : Vector2(ps.x, ps.x / ratio_);
            // With fully stretched anchors the delta is added to the parent's size, hence the
            // subtraction: 200 wide in 400 is stored as -200.
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta(size - ps);
            rt->SetAnchoredPosition({0, 0});
            break;
        }
        case AspectMode::None:
            break;
    }
}

}  // namespace engine
