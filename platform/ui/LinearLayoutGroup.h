#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, with spacing between them. With child-size control on, a child gets its
// preferred size (and a share of the surplus when it is flexible or force-expanded); with it off it keeps
// its own size and is only placed.
class LinearLayoutGroup : public LayoutGroup {
  public:
    // Gap between neighbouring children.
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    // Whether the group sets the children's widths.
    bool childControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool v) { control_[0] = v; }
    // Whether the group sets the children's heights.
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool v) { control_[1] = v; }
    // Whether the children share spare width.
    bool childForceExpandWidth() const { return expand_[0]; }
    void SetChildForceExpandWidth(bool v) { expand_[0] = v; }
    // Whether the children share spare height.
    bool childForceExpandHeight() const { return expand_[1]; }
    void SetChildForceExpandHeight(bool v) { expand_[1] = v; }
    // True for a column.
    bool isVertical() const { return vertical_; }

    // Layout pass steps (see LayoutGroup).
    void CalculateLayoutInput(int axis) override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

  protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                       float& flexible) const;
    void SetChildrenAlongAxis(int axis);

    bool vertical_;
    float spacing_ = 0;
    bool control_[2] = {false, false};
    bool expand_[2] = {false, false};
};

}  // namespace engine
