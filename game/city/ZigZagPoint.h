#pragma once

#include "platform/engine/Component.h"

// A gate of the zig-zag course: it disappears when the car passes it.
class ZigZagPoint : public engine::Component {
  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
