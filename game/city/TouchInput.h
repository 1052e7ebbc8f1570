#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/PointerHandler.h"

namespace engine {
class GameObject;
}

// A double-tap area of the HUD that hides and shows its own canvas group together with the mini-map.
// Two presses within 0.25 s of game time toggle, and so does every further press within 0.25 s of the last.
class TouchInput : public engine::Component, public engine::PointerHandler {
  public:
    // Game seconds after a press within which the next one counts.
    static constexpr float kPressWindow = 0.25f;

    int totalPress = 0;                          // presses within the window
    engine::Coroutine checkPressCour;            // the pending reset of the count
    engine::Handle<engine::GameObject> minimap;  // shown and hidden with the group

    // Presses.
    engine::PointerEventMask handledPointerEvents() const override;
    // Counts the press and toggles from the second one on.
    void OnPointerDown(engine::PointerEventData& e) override;

  private:
    engine::Routine ResetPress();
};
