/*
 * Lays children out one axis at a time, for a row or a column. A first pass over the children adds
 * up minimum, preferred and flexible totals for the axis, and a second pass compares those totals
 * with the group's own size to place each child. Both passes read a child through the same size
 * helper, so totals and placement agree. An axis runs either along the line of children, where
 * sizes add up, or across it, where the largest child decides.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void LinearLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                      float& flexible) const {
    // An uncontrolled child reports its own size as both minimum and preferred, so shrinking can't
    // touch it.
    if (!control_[axis]) {
        Vector2 sd = child.sizeDelta();
        min = axis == 0 ? sd.x : sd.y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Force-expand raises the weight to at least 1; a child that already asks for more keeps its
    // larger share.
    if (expand_[axis]) flexible = std::max(flexible, 1.0f);
}

void LinearLayoutGroup::CalculateLayoutInput(int axis) {
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // True for a column's width and a row's height, the axis on which children don't follow one
    // another.
    bool alongOtherAxis = vertical_ ^ (axis == 1);
    auto children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, so the last one comes off: three children of 100 with
    // spacing 10 sum to 330, then 320. An empty group added no gap and must not lose one.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void LinearLayoutGroup::SetChildrenAlongAxis(int axis) {
    // Refreshes the totals read below, so placement doesn't depend on an earlier input pass having
    // seen the current children.
    CalculateLayoutInput(axis);
    Vector2 rs = Rect().size();
    float size = axis == 0 ? rs.x : rs.y;
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = vertical_ ^ (axis == 1);
    auto children = RectChildren();
    if (alongOtherAxis) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                Vector2 sd = child->sizeDelta();
                float offsetInCell = (required - (axis == 0 ? sd.x : sd.y)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - totalPreferred(axis);
    // With spare room and no flexible child, the whole block is shifted by the alignment, which
    // also avoids dividing by zero. Otherwise a size of 400 against a preferred 300 and a total
    // weight of 2 gives 50 per unit of weight.
    if (surplus > 0) {
        if (totalFlexible(axis) == 0)
            pos = GetStartOffset(axis, totalPreferred(axis) - pad);
        else
            itemFlexibleMultiplier = surplus / totalFlexible(axis);
    }
    float minMaxLerp = 0;
    // How far children get from minimum towards preferred: size 250 between totals of 200 and 300
    // gives 0.5. Below the minimum total it stays 0, so children keep their minimum and run past
    // the group's end.
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp =
            std::clamp((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            Vector2 sd = child->sizeDelta();
            // The child keeps its size and is aligned inside its cell: a cell of 150, a child of
            // 100 and alignment 0.5 shift it by 25.
            float offsetInCell = (childSize - (axis == 0 ? sd.x : sd.y)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine
