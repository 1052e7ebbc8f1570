#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// A scrolling list: a content rectangle (the parent of the list's tiles) moved inside a viewport by
// dragging, kept from leaving the viewport's edges. Positions are in canvas units; normalised position 0
// is the start (left, or top), 1 the end.
class ScrollList : public Component, public PointerHandler {
  public:
    // Raised with the normalised position after each move.
    Event<Vector2> onValueChanged;

    // The moving rectangle, parent of the tiles.
    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* r) { content_ = Handle<RectTransform>(r); }
    // The visible window; this object's own rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = Handle<RectTransform>(r); }
    // Whether the list scrolls sideways.
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    // Whether the list scrolls up and down.
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }

    // How far the content has scrolled along each axis, 0..1 (0 when it fits the viewport).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& p);
    // Moves the content by a distance in canvas units, clamped to the edges.
    void ScrollBy(const Vector2& delta);

    // Drags move the content.
    PointerEventMask handledPointerEvents() const override {
        return PointerEventType::BeginDrag | PointerEventType::Drag | PointerEventType::EndDrag;
    }
    void OnDrag(PointerEventData& e) override;

  private:
    // Free space along each axis: how far the content may travel.
    Vector2 Travel() const;
    void Clamp();

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
};

}  // namespace engine
