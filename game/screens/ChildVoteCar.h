#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// A toggle mark of the garage's car vote: a ticker with a selected and an unselected picture.
class ChildVoteCar : public engine::Component {
  public:
    engine::Handle<engine::GameObject> ticker;  // the tick
    engine::Handle<engine::Image> imgState;     // the state picture
    engine::SpriteRef select;                   // picture when on
    engine::SpriteRef unselect;                 // picture when off

    // Shows the tick and the selected picture.
    void On();
    // Hides the tick and shows the unselected picture.
    void Off();
};
