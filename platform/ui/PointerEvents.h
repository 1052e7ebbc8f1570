#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

// Pointer events as subscribable events, for objects whose reaction is bound in scene code rather than
// written as a component (a car view that opens free look, a button that swaps its picture on hover).
// It takes every kind of pointer event, so nothing passes it upwards.
class PointerEvents : public Component, public PointerHandler {
  public:
    Event<PointerEventData&> pointerDown, pointerUp, pointerClick, pointerEnter, pointerExit, beginDrag, drag,
        endDrag;

    // Every kind, each forwarded to its event.
    PointerEventMask handledPointerEvents() const override { return kAllPointerEvents; }
    void OnPointerDown(PointerEventData& e) override { pointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { pointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { pointerClick.Invoke(e); }
    void OnPointerEnter(PointerEventData& e) override { pointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { pointerExit.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { beginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { drag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { endDrag.Invoke(e); }
};

}  // namespace engine
