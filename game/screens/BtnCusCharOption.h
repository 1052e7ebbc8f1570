#pragma once

#include "game/data/GameEnums.h"
#include "game/screens/CameraType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
}

// A category tab of the wardrobe: it lists its kind of piece and moves the garage camera to the face for
// head pieces, to the whole figure otherwise.
class BtnCusCharOption : public engine::Component {
  public:
    ItemType charItemType = ItemType::None;  // the kind of piece of the tab
    engine::Handle<engine::Image> bg;        // the tab's background
    engine::SpriteRef bgOn;                  // background when highlighted
    engine::SpriteRef bgOff;                 // background otherwise

    // The camera view that shows a kind of piece.
    static CameraType ViewFor(ItemType type);
    // Lists the tab's pieces, moves the camera and highlights the tab.
    void Click();
    // Highlights the tab.
    void On();
    // Shows the tab plain.
    void Off();
};
