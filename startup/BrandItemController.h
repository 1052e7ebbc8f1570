#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Korvath::Base::Ads {

class BrandScreenController;

// One selectable item of the brand screen: its background and tick show whether it is picked; its button
// reports the pick to the screen.
class BrandItemController : public engine::Component {
  public:
    // The item's background.
    engine::Handle<engine::Image> itemBG;
    // Background while not selected.
    engine::SpriteRef unselectSprite;
    // Background while selected.
    engine::SpriteRef selectedSprite;
    // The tick mark, shown while selected.
    engine::Handle<engine::GameObject> tickGO;
    // The item's button.
    engine::Handle<engine::Button> btn;
    // The screen it reports to.
    engine::Handle<BrandScreenController> brandScreenController;

    // Shows the item as selected or not.
    void SetSelected(bool isSelected);
    // The button's click: tells the screen.
    void OnItemSelected();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::EventToken clickToken_ = 0;
};

}  // namespace Korvath::Base::Ads
