#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// A category tab of the customisation screen: it fills the list with its kind of item and moves the
// garage camera to the view that shows it.
class btnCustomOption : public engine::Component {
  public:
    ItemType itemType = ItemType::None;          // the kind of item of the tab
    engine::Handle<engine::Image> bg;            // the tab's background
    engine::Handle<engine::GameObject> mainOn;   // highlighted contents
    engine::Handle<engine::GameObject> mainOff;  // plain contents
    engine::SpriteRef bgOn;                      // background when highlighted
    engine::SpriteRef bgOff;                     // background otherwise

    // Lists the tab's items, moves the camera and highlights the tab.
    void Click();
    // Highlights the tab.
    void On();
    // Shows the tab plain.
    void Off();
};
