/*
 * Shared arithmetic for layout groups: it collects the children, stores the computed sizes per
 * axis and turns the alignment into offsets. A subclass stores sizes through
 * SetLayoutInputForAxis, and the totals keep the last stored values until the next calculation.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children())
        if (t->gameObject().activeSelf())
            if (auto* rt = t->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

RectTransform& LayoutGroup::Rect() const {
    // Creates the rectangle when it is missing, so a const call can add a component.
    return *gameObject().GetOrAddComponent<RectTransform>();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    min_[axis] = min;
    preferred_[axis] = preferred;
    flexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorX(childAlignment_) : AnchorFromTop(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    Vector2 size = Rect().size();
    float available = axis == 0 ? size.x : size.y;
    float surplus = available - required;
    // With 400 available, padding 10 + 10, content 200 and a share of 0.5, the start is 10 + 180 *
    // 0.5 = 100. Content that is too large makes the surplus negative and shifts it before the
    // padding.
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    Vector2 sd = child.sizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? sd.x : sd.y);
}

}  // namespace engine
