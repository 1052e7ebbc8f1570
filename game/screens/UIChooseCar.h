#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class ChildCarChoose;

// The first-run car choice: three fixed cars, one of which the player takes free or by a rewarded ad,
// which ends the trial car. A choice is made once per showing of the screen.
class UIChooseCar : public engine::Component {
  public:
    // The player cars of the three cards, in card order.
    static constexpr std::array<int, 3> kCars = {10, 4, 2};

    std::array<engine::Handle<ChildCarChoose>, 3> childCarChooses;  // the cards

    // True once a car has been picked in this showing; later taps on any card do nothing.
    bool picked = false;

  protected:
    void OnEnable() override;
};
