#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A widget that raises its click event when tapped while interactable.
class Button : public Selectable {
  public:
    // Raised on each click.
    Event<> onClick;

    // Clicks raise onClick.
    PointerEventMask handledPointerEvents() const override {
        return Selectable::handledPointerEvents() | PointerEventType::Click;
    }
    void OnPointerClick(PointerEventData&) override {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine
