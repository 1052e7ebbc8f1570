#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace engine {
class CanvasGroup;
}

// Hides its objects (and fades its object's canvas group) while the hide-UI toggle is on. It follows the
// toggle while it exists, also when disabled, and re-applies the current state each time it is enabled.
class HideUIListener : public engine::Component {
  public:
    // Fade this object's canvas group out while hidden.
    bool autoAlphaWithCanvasGroup = true;
    // The objects switched off while hidden.
    std::vector<engine::Handle<engine::GameObject>> gameObjects;
    // The group used for the fade.
    engine::Handle<engine::CanvasGroup> canvasGroup;

    // Hides (isOn) or shows the objects.
    void Apply(bool isOn);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::EventToken token_ = 0;
    bool subscribed_ = false;
};
