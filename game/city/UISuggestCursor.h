#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class RectTransform;
}

// A pulsing hint: the cursor moves from its place to the target and back, 0.8 s each way, without end.
class UISuggestCursor : public engine::Component {
  public:
    // Seconds of each way.
    static constexpr float kSeconds = 0.8f;

    engine::Handle<engine::RectTransform> cursor;  // what moves
    engine::Handle<engine::RectTransform> target;  // where it points

    // Switches the hint on and starts the motion.
    void Init();

  protected:
    void OnDestroy() override;
};
