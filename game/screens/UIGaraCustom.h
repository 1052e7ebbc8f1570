#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BaseItemData.h"
#include "game/data/GameEnums.h"
#include "game/screens/CameraType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine
class btnCustomOption;

// The customisation screen: restyles the selected car with skins, colours, tyres, rims, brake discs and
// tyre smoke. Selecting an item previews it on the shown car; an owned item is equipped with Done, one not
// owned is unlocked by coins, gems or a rewarded ad, which also equips it.
class UIGaraCustom : public engine::Component {
  public:
    // The analytics names of a kind of item: the "x_custom" parameter and the coin and gem spend sources;
    // all empty for kinds the screen does not offer.
    struct Names {
        std::string parameter, coinSource, gemSource;
    };
    static Names NamesFor(ItemType type);
    // The camera view a category tab moves to; nothing for kinds the screen does not offer.
    static std::optional<CameraType> ViewFor(ItemType type);
    // The catalogue list of a category (empty for kinds the screen does not offer).
    static std::vector<BaseItemData> ItemsOf(ItemType type);
    // The id of the category's default tile for the shown car, or nothing.
    static std::optional<int> DefaultIdOf(ItemType type);

    engine::Prefab childOption;                                     // template of a list tile (a ChildOption)
    engine::Handle<engine::GameObject> content;                     // parent of the tiles
    engine::Handle<engine::RichTextLabel> txtPrice;                 // coin price
    std::vector<engine::Handle<btnCustomOption>> btnCustomOptions;  // the category tabs
    engine::Handle<engine::GameObject> defaultChild;                // parent of the category's default tile
    BaseItemData currentItemData;                                   // the selected item
    engine::Handle<engine::RichTextLabel> txtGem;                   // gem price
    std::function<void(const BaseItemData&)> onItemChanged;         // unused; the UI root's event is used
    engine::Handle<engine::GameObject> btnAds;                      // unlock by ad
    engine::Handle<engine::GameObject> btnCoin;                     // unlock by coins
    engine::Handle<engine::GameObject> btnGems;                     // unlock by gems
    engine::Handle<engine::GameObject> btnDone;                     // equip the selected owned item
    engine::Handle<engine::GameObject> btnDoned;                    // the equipped state

    // Fills the list with a category's items.
    void ChangeItem(ItemType itemType);
    // Selects an item: buttons and preview.
    void OnItemChanged(const BaseItemData& item);
    // Unlocks the selected item by every price entry of that kind that the player covers.
    void Unlock(UnlockType unlockType);
    // Unlock by coins.
    void ClickCoin() { Unlock(UnlockType::Coins); }
    // Unlock by gems.
    void ClickGem() { Unlock(UnlockType::Gems); }
    // Unlock by rewarded ad.
    void ClickAds() { Unlock(UnlockType::Ads); }
    // Equips the selected owned item.
    void ClickDone();
    // The driver back and the camera on the car.
    void ClickBack();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Destroys every child of a parent.
    void Clear(const engine::Handle<engine::GameObject>& parent);

    engine::EventToken itemToken_ = 0;
};
