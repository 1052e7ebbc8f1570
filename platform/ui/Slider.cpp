/*
 * Every change of value, from code, a range setter or the pointer, ends in Set, which limits the
 * value, stores it, moves the fill and raises the event. A press or drag is first turned into a
 * share of the rectangle along the slider's direction, then into a value through
 * SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

// An empty range gives 0 instead of dividing by zero. A reversed range still works: 7 between a
// minimum of 10 and a maximum of 0 gives 0.3.
float Slider::normalizedValue() const {
    return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_);
}
void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    // Compared after clamping and rounding, so pushing past an end already reached raises no
    // event.
    bool changed = v != value_;
    value_ = v;
    // Runs even when the value stays, since a new range moves its share: 5 fills half of 0..10 but
    // a quarter of 0..20.
    UpdateFill();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = Handle<RectTransform>(r);
    UpdateFill();
}

void Slider::UpdateFill() {
    RectTransform* r = fillRect_.get();
    if (!r) return;
    float t = normalizedValue();
    Vector2 lo{0, 0}, hi{1, 1};
    switch (direction_) {
        case Direction::LeftToRight:
            hi.x = t;
            break;
        // The fill stays attached to the side the value grows from: a share of 0.25 gives anchors
        // from 0.75 to 1.
        case Direction::RightToLeft:
            lo.x = 1 - t;
            break;
        case Direction::BottomToTop:
            hi.y = t;
            break;
        case Direction::TopToBottom:
            lo.y = 1 - t;
            break;
    }
    r->SetAnchors(lo, hi);
}

PointerEventMask Slider::handledPointerEvents() const {
    return Selectable::handledPointerEvents() | PointerEventType::Drag | PointerEventType::BeginDrag;
}

// Corner 0 is the lower left and corner 2 the upper right. The tiny divisor floor covers a
// rectangle without extent, and a pointer past an edge gives a share outside 0..1 that
// SetNormalizedValue clamps.
void Slider::SetFromPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    auto c = gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    float t = 0;
    switch (direction_) {
        case Direction::LeftToRight:
            t = (e.position.x - c[0].x) / std::max(1e-6f, c[2].x - c[0].x);
            break;
        case Direction::RightToLeft:
            t = (c[2].x - e.position.x) / std::max(1e-6f, c[2].x - c[0].x);
            break;
        case Direction::BottomToTop:
            t = (e.position.y - c[0].y) / std::max(1e-6f, c[2].y - c[0].y);
            break;
        case Direction::TopToBottom:
            t = (c[2].y - e.position.y) / std::max(1e-6f, c[2].y - c[0].y);
            break;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    SetFromPointer(e);
}

}  // namespace engine
