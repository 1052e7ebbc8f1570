#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Image;
class RichTextLabel;
}  // namespace engine

// A stat bar of the garage's older detail layout, kept for scene data; nothing fills it.
class ChildDetail : public engine::Component {
  public:
    engine::Handle<engine::Image> fill;               // the bar
    engine::Handle<engine::RichTextLabel> txtNumber;  // the value

    // Does nothing.
    void Init() {}
};
