#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"

// The mission fail screen, reached as UIInstance.uiFail. This is its entry point only: it shows the screen
// with the reason and stops the running challenge's countdown and the bank chase's police; the screen
// itself (reasons, retry, skip, reward) is built with the other result screens.
class UIFail : public engine::Component {
  public:
    // Why the challenge was lost, as the screen was last opened.
    LoseReason loseReason = LoseReason::TimeOut;
    // Times the screen was opened in this scene.
    int opened = 0;

    // Opens the fail flow for a reason. Nothing happens while the win screen is up: the first result wins.
    void Init(LoseReason reason);
    // Takes the screen down and forgets its openings (a new city visit starts without a result).
    void Close();
};
