#pragma once

namespace engine {

class RectTransform;

// What a rectangle asks of a layout, gathered from the layout-aware components on its object (a layout
// group, a label, an image); the largest answer wins. Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

}  // namespace engine
