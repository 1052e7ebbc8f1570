#pragma once

#include <vector>

#include "game/data/BaseItemData.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine
class BtnCusCharOption;

// The driver wardrobe: lists the pieces of a kind under category tabs. Selecting a piece tries it on the
// garage driver (the shown car leaves the car spot); an owned piece is equipped at once by its cell, one
// not owned is unlocked by coins, gems or a rewarded ad, which also equips it. The wardrobe reports no
// analytics or currency events and counts no daily goals, not even an ad watched.
class UICharacterStore : public engine::Component {
  public:
    // Seconds after a tap on the figure's view in which a second tap counts with it.
    static constexpr float kTapWindowSeconds = 0.25f;

    engine::Prefab childCusChar;                                      // template of a cell (a ChildCusChar)
    engine::Handle<engine::GameObject> content;                       // parent of the cells
    std::vector<engine::Handle<BtnCusCharOption>> btnCusCharOptions;  // the category tabs
    engine::Handle<engine::GameObject> main;                          // the screen's main group; not read
    BaseItemData currentItemData;                                     // the selected piece
    engine::Handle<engine::GameObject> btnAds;                        // unlock by ad
    engine::Handle<engine::GameObject> btnCoin;                       // unlock by coins
    engine::Handle<engine::GameObject> btnGems;                       // unlock by gems
    engine::Handle<engine::RichTextLabel> txtPrice;                   // coin price
    engine::Handle<engine::RichTextLabel> txtGem;                     // gem price
    bool cameraFree = false;                                          // not read
    int totalPress = 0;                                               // taps on the figure's view
    engine::Coroutine checkPressCour;                                 // the running tap window

    // Fills the list with the pieces of a kind and selects the equipped one.
    void ChangeItem(ItemType itemType);
    // Selects a piece: its unlock buttons, and the piece tried on the driver.
    void OnItemChanged(const BaseItemData& item);
    // Unlocks the selected piece by every price entry of that kind that the player covers.
    void Unlock(UnlockType unlockType);
    // Unlock by coins.
    void ClickCoin() { Unlock(UnlockType::Coins); }
    // Unlock by gems.
    void ClickGem() { Unlock(UnlockType::Gems); }
    // Unlock by rewarded ad.
    void ClickAds() { Unlock(UnlockType::Ads); }
    // Equips the selected piece when it is owned.
    void ClickDone();
    // A tap on the figure's view: counted in a short window; it switches nothing.
    void ViewCharacter();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Takes every cell off the list: switched off at once (so it stops following the selection), freed at
    // the end of the frame.
    void ClearCells();
    engine::Routine CheckPress();

    engine::EventToken itemToken_ = 0;
};
