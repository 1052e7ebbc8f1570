#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class RichTextLabel;
}
class ChildShop;

// The free-reward shop: a chain of slots, each paying for one rewarded ad, claimed strictly in order. One
// day after the chain's first claim (stored as "TimeClaimShop") the whole chain starts again; the reset is
// tested when the shop opens and after each claim, before the slots are marked.
class UIShop : public engine::Component {
  public:
    std::vector<engine::Handle<ChildShop>> childShops;  // the slots in claim order, slot i with id i
    engine::Handle<engine::RichTextLabel> txtTime;      // the reset countdown

    // The slot just claimed becomes done and the next one, when there is one, ready.
    void Process();
    // The reset test: the chain starts again once a day has passed since its first claim (or when that
    // date cannot be read); otherwise the countdown shows the whole hours and the minutes left.
    void CheckTime();
    // Whether the chain starts again when the shop next opens: a day has passed since its first claim, or
    // that claim's date is unreadable.
    static bool ChainDue();
    // Back to play: the HUD back and time running. The panel is put away by the button's binding.
    void ClickBack();

  protected:
    void OnEnable() override;

  private:
    // Empties the chain and shows it: slot 0 ready, the others locked, no countdown.
    void ResetChain();
    void ShowTime(bool shown);
};
