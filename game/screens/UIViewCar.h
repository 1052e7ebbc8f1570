#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"

// The car view area of the garage screen: a press on it counts as a tap on the car.
class UIViewCar : public engine::Component, public engine::PointerHandler {
  public:
    // Only presses.
    engine::PointerEventMask handledPointerEvents() const override {
        return static_cast<engine::PointerEventMask>(engine::PointerEventType::Down);
    }
    // Passes the press to the garage screen.
    void OnPointerDown(engine::PointerEventData& data) override;
};
