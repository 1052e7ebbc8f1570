#pragma once

#include <array>
#include <vector>

#include "game/data/CarItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class RichTextLabel;
}  // namespace engine
class ChildUpgrade;

// The garage's detail board of the selected car: name, tier badge, stars and the four upgrade rows.
class UIDetailBoard : public engine::Component {
  public:
    engine::Handle<engine::RichTextLabel> txtName;            // the car's name
    engine::Handle<engine::Image> curTier;                    // the tier badge
    std::vector<engine::Handle<engine::Image>> stars;         // the star images
    engine::SpriteRef onStar;                                 // a lit star
    engine::SpriteRef offStar;                                // an unlit star
    std::array<engine::SpriteRef, 6> tiers;                   // badges of C, B, A, S, S+ and SS
    std::vector<engine::Handle<ChildUpgrade>> childUpgrades;  // the upgrade rows
    CarItemData carItemData;                                  // the car on the board

    // Puts the catalogue car with that id on the board; an unknown id changes nothing.
    void Init(int id);
};
