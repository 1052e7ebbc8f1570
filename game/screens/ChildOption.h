#pragma once

#include "game/data/BaseItemData.h"
#include "game/data/CarItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class Image;
class RichTextLabel;
}  // namespace engine

// A list tile of the garage and customisation screens: a car or a part with its lock, equipped and
// selection marks. While enabled it follows the shared selection event of the UI root.
class ChildOption : public engine::Component {
  public:
    engine::Handle<engine::Image> car;                   // picture slot of a car
    engine::Handle<engine::Image> tire;                  // picture slot of a tyre
    engine::Handle<engine::Image> skin;                  // picture slot of a skin
    engine::Handle<engine::Image> rim;                   // picture slot of a rim or brake disc
    engine::Handle<engine::Image> color;                 // picture slot of a colour
    engine::Handle<engine::Image> smoke;                 // picture slot of a smoke
    engine::Handle<engine::RichTextLabel> txtTier;       // a car's tier
    engine::Handle<engine::GameObject> locked;           // lock mark, shown until the item is owned
    engine::Handle<engine::GameObject> select;           // equipped mark
    engine::Handle<engine::GameObject> outline;          // selection highlight (optional)
    engine::Handle<engine::GameObject> enoughCondition;  // distance-reached mark (optional)
    BaseItemData currentItem;                            // the item of this tile

    // The tile of a car: its picture and tier, then the marks.
    void InitCar(const CarItemData& data);
    // The tile of a customisation item: the picture slot of its kind, then the marks.
    void Init(const BaseItemData& item);
    // Follows a selection: outline, lock and equipped marks.
    void OnItemChanged(const BaseItemData& selected);
    // Selects this tile's item.
    void Click();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The lock, distance and equipped marks from the player record.
    void ShowMarks();

    engine::EventToken itemToken_ = 0;
};
