#pragma once

#include <array>

#include "game/data/BaseItemData.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine

// The customisation gift of the garage: the player picks one of three items for each of six part kinds
// in turn (tyre, brake disc, rim, colour, skin, smoke); each pick is granted and equipped on the car in
// use, then the play button drives off to the city. Each showing starts again at the first kind, on the
// car in use shown afresh in the car spot.
class UICustomCarGift : public engine::Component {
  public:
    // The kinds in pick order.
    static constexpr std::array<ItemType, 6> kOrder = {ItemType::Tire,  ItemType::DishBrake, ItemType::Rim,
                                                       ItemType::Color, ItemType::Skin,      ItemType::Smoke};
    // The tiles offered per kind.
    static constexpr int kChoices = 3;
    // The title of a kind's pick.
    static const char* TitleOf(ItemType type);

    engine::Prefab childOption;                     // template of a list tile (a ChildOption)
    engine::Handle<engine::GameObject> content;     // parent of the tiles
    engine::Handle<engine::GameObject> btnApply;    // grants the picked item
    engine::Handle<engine::GameObject> btnPlay;     // to the city, after the last pick
    engine::Handle<engine::GameObject> mess;        // the title's panel
    engine::Handle<engine::RichTextLabel> txtMess;  // the title
    BaseItemData currentItemData;                   // the item picked
    int number = 0;                                 // picks applied so far

    // Offers the first three catalogue items of a kind.
    void Init(ItemType itemType);
    // A tile was tapped: previews it on the car.
    void OnItemChanged(const BaseItemData& item);
    // Grants and equips the picked item once, then moves to the next kind or to the play button.
    void Click_Apply();
    // Drives off to the city.
    void Click_Play();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::EventToken itemToken_ = 0;
    bool picked_ = false;  // a tile was tapped since the last apply
};
