#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

// The traffic fine popup: paying in coins or by watching a rewarded ad clears the wanted stars and
// repairs the car. At five stars it cannot be closed without paying. It shows and hides through the
// animated panel on its object.
class UITrafficFine : public engine::Component {
  public:
    int coin = 5000;                          // the fine in coins
    engine::Handle<engine::GameObject> btnX;  // the close button, hidden at five stars
    int star = 0;                             // the stars when the popup opened

    // Opens the popup.
    void Init();
    // Pays the fine in coins (nothing happens without enough coins).
    void ClickCoin();
    // Pays the fine by watching a rewarded ad.
    void ClickAds();
    // Closes the popup unpaid.
    void ClickX();
    // Clears the wanted state and hides the popup.
    void DeleteWanted();

  private:
    void Hide();
    void LogFine(const char* event);
};
