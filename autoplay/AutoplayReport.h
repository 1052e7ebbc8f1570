#pragma once

#include <map>
#include <string>
#include <vector>

// What one autoplay session did, stage by stage, and its printed form. The printed report is the same for
// the same seed apart from the wall-clock figures, which are on lines of their own kind ("wall").
class AutoplayReport {
  public:
    // One stage's figures.
    struct Stage {
        std::string name;
        bool reached = false;    // the stage's expected end held
        std::string outcome;     // "reached", or what was missing
        long long frames = 0;    // frames stepped
        double simSeconds = 0;   // game time
        double wallSeconds = 0;  // real time spent stepping
        int coinsBefore = 0, coinsAfter = 0;
        int gemsBefore = 0, gemsAfter = 0;
        std::map<std::string, int> adsShown;  // ad kind -> shows ("{kind}_ShowSuccess" events)
        std::map<std::string, int> events;    // analytics event name -> count
        int interruptionsTapped = 0;  // widgets that interrupted play (a story dialogue) and were tapped
        std::vector<std::string> warnings, errors;
        std::string screenshot;  // picture written at the stage's end, if any
        std::string endsOn;      // the screens shown where the stage's picture is taken
    };

    std::vector<Stage> stages;
    // Stages of a full session whose screens the game does not have yet.
    std::vector<std::string> notBuilt;
    // Stages a returning player has behind, each "stage: why".
    std::vector<std::string> leftOut;
    unsigned long long seed = 0;
    // What the session's last save could not store, named ("" when all of it reached the disk).
    std::string savesNotStored;

    // True when every stage reached its expected end.
    bool AllReached() const;
    // True when every stage reached its end and the session's last save reached the disk.
    bool Passed() const { return AllReached() && savesNotStored.empty(); }
    // The report as printed; withWall false leaves the wall-clock figures out (comparisons of runs).
    std::string Text(bool withWall = true) const;
};
