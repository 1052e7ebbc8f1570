#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/PointerHandler.h"

namespace engine {
class Image;
}

// A double-tap area of the HUD that hides and shows a set of images, keeping their colours. Two presses
// within 0.25 s of game time toggle, and so does every further press within 0.25 s of the last.
class HideSpecificUI : public engine::Component, public engine::PointerHandler {
  public:
    // Game seconds after a press within which the next one counts.
    static constexpr float kPressWindow = 0.25f;

    int totalPress = 0;                                // presses within the window
    engine::Coroutine checkPressCour;                  // the pending reset of the count
    std::vector<engine::Handle<engine::Image>> imgUi;  // the images hidden and shown; the first decides

    // Presses.
    engine::PointerEventMask handledPointerEvents() const override;
    // Counts the press and toggles from the second one on.
    void OnPointerDown(engine::PointerEventData& e) override;

  private:
    engine::Routine ResetPress();
};
