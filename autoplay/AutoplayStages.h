#pragma once

#include <string>
#include <vector>

#include "autoplay/AutoplayStage.h"

// The session the scripted player plays, as data: the stages the game has screens for, in play order, and
// the names of the stages of a whole session still waiting for their screens. What is played follows the
// player's stored progress: a returning player's session leaves out what the player has behind.
class AutoplayStages {
  public:
    AutoplayStages() = delete;

    // The crash popup's repair by a rewarded ad, which the stages and the player's drives both press.
    static constexpr const char* kCrashRepair = "GamePlayCanvas/UICrash/BtnAds";

    // Where the player's stored progress stands at launch, as far as it decides the stages. The defaults
    // are a first launch's.
    struct Progress {
        bool brandConfirmed = false;       // the brand screen was confirmed on an earlier launch
        bool cityVisited = false;          // the city's first visit began: the boot scene goes to the city
        bool carChosen = false;            // the first-run car choice is behind
        bool dailyDue = true;              // the day's login reward is still to claim
        bool endFirstWeek = false;         // the login reward's first week is over
        bool shopChainFresh = true;        // the shop's chain has its every slot to claim
        bool rateOffered = false;          // the review prompt has asked
        int steeringMode = 0;              // the stored steering mode
        bool lastSessionRecorded = false;  // a session on this data folder left its record
        bool firstLevelsWon = false;       // that record has every challenge past its first level

        // The progress the player's stores hold, at the local time the session starts, with what the last
        // session's record says.
        static Progress Stored(bool lastSessionRecorded, bool firstLevelsWon);
    };

    // The stages to play for a player at `progress`; the stages left out, each with why, are added to
    // *leftOut.
    static std::vector<AutoplayStage> Session(const Progress& progress, std::vector<std::string>* leftOut);
    // A first launch's stages.
    static std::vector<AutoplayStage> Session();
    // The way out of a running challenge: once it has handed the car over, the HUD's pause and the pause
    // screen's way out of it, back to free roam.
    static std::vector<AutoplayStep> LeaveChallenge();
    // Widgets the player taps whenever they show up, whatever the stage is doing (a story dialogue that waits
    // for a tap in the middle of a drive).
    static std::vector<std::string> Interruptions();
    // Stages of a whole session that cannot be played yet, because their screens are not in the game.
    static std::vector<std::string> NotBuilt();
};
