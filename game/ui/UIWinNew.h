#pragma once

#include "platform/engine/Component.h"

// The mission win screen, reached as UIInstance.uiWin. This is its entry point only: it shows the screen
// and stops the running challenge's countdown and the bank chase's police; the screen itself (score rows,
// rewards, the level raise) is built with the other result screens.
class UIWinNew : public engine::Component {
  public:
    // Times the screen was opened in this scene.
    int opened = 0;

    // Opens the win flow. Nothing happens while the fail screen is up: the first result wins.
    void Init();
    // Takes the screen down and forgets its openings (a new city visit starts without a result).
    void Close();
};
