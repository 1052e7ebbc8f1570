#pragma once

#include "game/data/CharacterItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// A cell of the wardrobe list: one piece with its picture, its lock until owned and the tick while worn.
// While enabled it follows the wardrobe selection: it highlights itself when its piece is selected and
// equips an owned piece that is selected.
class ChildCusChar : public engine::Component {
  public:
    engine::Handle<engine::GameObject> check;    // the equipped tick
    engine::Handle<engine::GameObject> locked;   // the lock, shown until owned
    engine::Handle<engine::GameObject> outline;  // the selection highlight (optional)
    CharacterItem currentItem;                   // the piece of the cell
    engine::Handle<engine::Image> main;          // the piece's picture

    // Shows a piece: picture, lock when not owned, tick when it is the equipped one of its kind.
    void Init(const CharacterItem& item);
    // Follows a wardrobe selection.
    void OnItemChanged(const BaseItemData& selected);
    // Selects this cell's piece.
    void Click();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::EventToken itemToken_ = 0;
};
