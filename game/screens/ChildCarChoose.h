#pragma once

#include <string>

#include "game/data/CarItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Image;
class RichTextLabel;
}  // namespace engine

// One card of the first-run car choice: the car's name and picture, a free pick and a pick by ad.
class ChildCarChoose : public engine::Component {
  public:
    engine::Handle<engine::RichTextLabel> txtName;  // the car's name
    engine::Handle<engine::Image> car;              // the car's picture
    CarItemData carItemData;                        // the car of this card

    // Shows a car on the card.
    void Init(const CarItemData& data);
    // The free pick.
    void Click();
    // The pick by rewarded ad (at once when ads are removed).
    void ClickAds();

  private:
    // Makes the pick: the car owned and equipped, its achievement claimed, the trial over, the daily hunt
    // opened. "free" or "ads" names the way in the analytics event.
    void Pick(const std::string& type);
};
