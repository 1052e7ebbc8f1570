#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

// An on/off switch: a click flips it and raises the change event with the new value.
class Toggle : public Selectable {
  public:
    // Raised with the new value whenever it changes through SetIsOn or a click.
    Event<bool> onValueChanged;

    // The current value.
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        onValueChanged.Invoke(on);
    }
    // Changes the value without raising the event (restoring a stored setting).
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    // A click flips the value.
    PointerEventMask handledPointerEvents() const override {
        return Selectable::handledPointerEvents() | PointerEventType::Click;
    }
    void OnPointerClick(PointerEventData&) override {
        if (IsInteractable()) SetIsOn(!isOn_);
    }

  private:
    bool isOn_ = true;
};

}  // namespace engine
