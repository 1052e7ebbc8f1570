#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine {

// Implemented by components that react to the pointer. An event goes to the first object from the hit
// graphic upwards that has an enabled component handling that kind of event, so a button's label and
// icon pass their presses on to the button.
class PointerHandler {
  public:
    // Handlers are destroyed through their components.
    virtual ~PointerHandler() = default;
    // The kinds of events this handler takes.
    virtual PointerEventMask handledPointerEvents() const = 0;
    // One callback per kind of event; each runs only for kinds in handledPointerEvents.
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace engine
