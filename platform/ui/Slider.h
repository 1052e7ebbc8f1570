#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, set from code or by pressing and dragging along the slider's
// rectangle. The fill rectangle, when given, is stretched to show the value.
class Slider : public Selectable {
  public:
    // The way the value grows across the rectangle.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Raised with the new value whenever it changes, except through SetValueWithoutNotify.
    Event<float> onValueChanged;

    // Lower end of the range.
    float minValue() const { return min_; }
    void SetMinValue(float v);
    // Upper end of the range.
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    // Rounds the value to whole numbers.
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    // The way the value grows.
    Direction direction() const { return direction_; }
    void SetDirection(Direction d) { direction_ = d; }
    // The current value.
    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a share of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // A rectangle whose anchors follow the value.
    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* r);

    // Presses and drags set the value.
    PointerEventMask handledPointerEvents() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

  private:
    void Set(float v, bool notify);
    void UpdateFill();
    void SetFromPointer(const PointerEventData& e);

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> fillRect_;
};

}  // namespace engine
