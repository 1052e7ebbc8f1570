#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Arranges the active child rectangles of its object. A layout pass first asks what the group needs
// (CalculateLayoutInput, from its children up) and then places the children (SetLayout, from the group
// down), horizontally before vertically. Canvases run a pass every frame before drawing;
// LayoutRebuilder runs one at once.
class LayoutGroup : public Component {
  public:
    // Space kept free inside the group's edges.
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p) { padding_ = p; }
    // Where the children sit when they do not fill the group.
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

    // Works out the group's minimum, preferred and flexible size along an axis (0 horizontal, 1 vertical).
    virtual void CalculateLayoutInput(int axis) = 0;
    // Places the children along the horizontal axis.
    virtual void SetLayoutHorizontal() = 0;
    // Places the children along the vertical axis.
    virtual void SetLayoutVertical() = 0;

    // Sizes from the latest calculation.
    float totalMin(int axis) const { return min_[axis]; }
    float totalPreferred(int axis) const { return preferred_[axis]; }
    float totalFlexible(int axis) const { return flexible_[axis]; }

  protected:
    // The rectangles laid out: children that are active and have a rectangle, in sibling order.
    std::vector<RectTransform*> RectChildren() const;
    RectTransform& Rect() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Offset from the group's start edge for content of the given size, by the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // The alignment as a share along an axis: 0 start (left or top) to 1 end.
    float AlignmentOnAxis(int axis) const;
    // Places a child at pos from the group's start edge (left or top), with a size or keeping its own.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

  private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    float min_[2] = {0, 0}, preferred_[2] = {0, 0}, flexible_[2] = {0, 0};
};

}  // namespace engine
