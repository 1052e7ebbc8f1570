#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class RichTextLabel;
}

// The frame-rate readout: a smoothed frame time shown as frames per second.
class showFPS : public engine::Component {
  public:
    engine::Handle<engine::RichTextLabel> txtFPS;  // "FPS: n"
    float deltaTime = 0;                           // the smoothed frame time

  protected:
    void Update() override;
};
