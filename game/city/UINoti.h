#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Image;
class RichTextLabel;
}  // namespace engine

// A notice popup (an animated panel on the same object). Nothing opens it yet.
class UINoti : public engine::Component {
  public:
    engine::Handle<engine::Image> icon;             // the notice's picture
    engine::Handle<engine::RichTextLabel> txtDes;   // its text
    engine::Handle<engine::RichTextLabel> txtName;  // its title

    // Shows the panel; the id is not used.
    void Init(int id);
};
