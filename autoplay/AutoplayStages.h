#pragma once

#include <string>
#include <vector>

#include "autoplay/AutoplayStage.h"

// The session the scripted player plays, as data: the stages the game has screens for, in play order, and
// the names of the stages of a whole session still waiting for their screens.
class AutoplayStages {
  public:
    AutoplayStages() = delete;

    // The stages to play.
    static std::vector<AutoplayStage> Session();
    // Widgets the player taps whenever they show up, whatever the stage is doing (a story dialogue that waits
    // for a tap in the middle of a drive).
    static std::vector<std::string> Interruptions();
    // Stages of a whole session that cannot be played yet, because their screens are not in the game.
    static std::vector<std::string> NotBuilt();
};
