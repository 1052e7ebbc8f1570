#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class RichTextLabel;
}

// The garage's older upgrade panel, kept for scene data; nothing reads it.
class UIGaraUpdate : public engine::Component {
  public:
    engine::Handle<engine::RichTextLabel> txtPrice;  // the price
};
