#pragma once

#include <functional>
#include <vector>

#include "game/data/BaseItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class RichTextLabel;
class UIParticleEffect;
}  // namespace engine

// The win screen's chest: it fills by half with each win towards a locked customisation item drawn at
// random. Only the rewarded ad grants the item: on a full chest it unlocks it, on a half chest it fills
// the chest at once and unlocks it. Declining passes on to the coins.
class UIWinPhaseOne : public engine::Component {
  public:
    engine::Handle<engine::Image> fill;                // the chest's progress, 0..1
    engine::Handle<engine::Image> item;                // the drawn item's picture
    engine::Handle<engine::RectTransform> chest;       // the chest; a canvas group on it fades
    engine::Handle<engine::UIParticleEffect> shiny;    // played when the item shows
    engine::Handle<engine::RichTextLabel> txtPercent;  // the progress in percent
    engine::Handle<engine::GameObject> btnNoThanks;    // declines
    engine::Handle<engine::GameObject> claim;          // shown on a full chest
    engine::Handle<engine::GameObject> getmore;        // shown on a half chest
    engine::Handle<engine::GameObject> btnAds;         // the rewarded ad
    BaseItemData currentItem;                          // the item drawn for this chest

    // Fills and shows the chest, or goes straight to the coins when no locked item is left.
    void Init();
    // The rewarded ad for the chest's item.
    void Click_Ads();
    // Declines and goes to the coins.
    void Click_Nothank();

    // The customisation items not yet owned, in the order tyre, rim, colour, skin, smoke, brake disc.
    static std::vector<BaseItemData> LockedItems();

  private:
    // The reward of the chest's ad, with the progress read at the tap.
    void Rewarded(float progress);
    // The full chest opens on the item; then runs onShown.
    void Reveal(std::function<void()> onShown);
    // Hides the chest and starts the coins, once per win.
    void ToPhaseTwo();
    // The percent label shows the fill, then fades in; then runs onShown.
    void ShowPercent(std::function<void()> onShown);

    bool itemPaid_ = false;  // the item of this chest has been granted
};
