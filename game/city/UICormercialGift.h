#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

// The thank-you gift after the in-city ad break, with the native banner beside it: the plain gift of
// 2000 coins after 5 s of game time or on No Thanks, or 10000 coins for a rewarded ad. One gift is paid
// per opening, and the banner goes with the popup.
class UICormercialGift : public engine::Component {
  public:
    engine::Coroutine countTime;            // the running 5 s countdown
    engine::WaitForSeconds fiveSeconds{5};  // the plain gift's wait, on game time

    // Opens the popup and asks for the native banner.
    void Init();
    // The rewarded ad for the larger gift; the countdown stops while it is asked for.
    void Click_Ads();
    // Takes the plain gift.
    void Click_NoThanks();

  protected:
    void OnDisable() override;

  private:
    engine::Routine CountTime();
    void Pay(ParCoinType kind);
    void Close();
    void HideBanner();
    bool open_ = false;      // opened and no gift paid yet
    bool bannerUp_ = false;  // the native banner was asked for and not hidden since
};
