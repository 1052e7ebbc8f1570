#pragma once

namespace engine {

class RectTransform;

// What a rectangle asks of a layout, gathered from the layout-aware components on its object (a layout
// group, a label, an image); the largest answer wins. Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
  public:
    // The smallest size the rectangle accepts.
    static float GetMinSize(const RectTransform& rect, int axis);
    // The size it would like.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    // Its share of spare space (0 none).
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

}  // namespace engine
