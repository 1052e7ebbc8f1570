#pragma once

#include "game/data/BaseItemData.h"
#include "game/data/CarItemData.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RichTextLabel;
class Slider;
}  // namespace engine
class UIDetailBoard;

// The garage's main screen: a list of every player car, the detail board of the selected car, the car on
// the car spot and the buttons that fit it (race, customise, repair, and for a car not owned yet unlock by
// coins, gems or distance), a free-gems offer and a free-look camera (double tap on the car view). It is
// rebuilt each time it is enabled.
class UIGaraManager : public engine::Component {
  public:
    // Taps on the car view closer together than this (seconds) make a double tap.
    static constexpr float kDoubleTapSeconds = 0.25f;
    // Health below which the repair offer is shown.
    static constexpr int kRepairBelowHp = 80;

    engine::Prefab childOption;                          // template of a list tile (a ChildOption)
    engine::Handle<UIDetailBoard> uiDetailBoard;         // the detail board
    engine::Handle<engine::Button> btnRace;              // drive the selected car in the city
    engine::Handle<engine::Button> btnGems;              // unlock by gems
    engine::Handle<engine::GameObject> repairCar;        // the repair offer
    engine::Handle<engine::RichTextLabel> txtGems;       // gem price
    engine::Handle<engine::Button> btnAds;               // unlock by ad (its handler does nothing)
    engine::Handle<engine::Button> btnCoin;              // unlock by coins
    engine::Handle<engine::GameObject> btnCustom;        // open the customisation screen
    engine::Handle<engine::RichTextLabel> txtCoin;       // coin price
    engine::Handle<engine::Button> btnClaim;             // claim a car whose distance price is reached
    engine::Handle<engine::GameObject> unlockCondition;  // the distance-progress panel
    engine::Handle<engine::RichTextLabel> txtKm;         // distance progress text
    engine::Handle<engine::GameObject> content;          // parent of the tiles
    BaseItemData currentItemData;                        // the selected car
    engine::Handle<engine::Image> fillKm;                // distance-progress bar picture
    engine::Handle<engine::Slider> fill;                 // distance-progress bar value
    engine::Handle<engine::CanvasGroup> canvasGroup;     // the screen's group
    engine::Handle<engine::GameObject> main;             // the screen's main group, hidden in free look
    engine::SpriteRef yellow;                            // bar picture when the distance is reached
    engine::SpriteRef blue;                              // bar picture otherwise
    int totalPress = 0;                                  // taps on the car view within the window
    engine::Coroutine checkPressCour;                    // the running double-tap window
    bool cameraFree = false;                             // free-look view on

    // Selects a car: the board, the car on the spot and the buttons.
    void OnItemChanged(const BaseItemData& item);
    // Shows or hides the coin, race, gems, ads and claim buttons; customise follows race, the distance
    // panel follows claim.
    void OnOffUnlockButton(bool coin, bool race, bool gem, bool ads, bool claim);
    // The distance progress toward a distance price, in km.
    void ShowDisRecord(float dis);
    // Shows the screen on the first car the player does not own, when there is one.
    void ShowOtherCar();
    // Unlock the selected car by coins.
    void ClickCoin();
    // Unlock the selected car by gems.
    void ClickGem();
    // Claim the selected car by the distance driven.
    void ClickClaim();
    // The ads unlock button; unlocking a car by ad is not offered.
    void ClickAds() {}
    // Kept for the scene's buttons; does nothing.
    void Click_Character() {}
    // Kept for the scene's buttons; does nothing.
    void Click_Gara() {}
    // Equips the selected car and drives it in the city.
    void ClickRace();
    // Prepares the customisation screen: equip, driver hidden, Skin view, selection handed over.
    void ClickCustom();
    // The repair offer (rewarded).
    void ClickRepair();
    // The free-gems offer (rewarded).
    void GetFreeGemsAds();
    // A tap on the car view: two within the window toggle the free look.
    void ViewCar();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Unlocks the selected car by every price entry of that kind that the player covers.
    void Unlock(UnlockType unlockType);
    // The selected car of the catalogue, or nullptr.
    const CarItemData* SelectedCar() const;
    // Stops following the shared selection.
    void Unsubscribe();
    // The double-tap window.
    engine::Routine CheckPress();

    engine::EventToken itemToken_ = 0;
};
