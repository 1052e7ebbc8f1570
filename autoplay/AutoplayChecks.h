#pragma once

#include <map>
#include <optional>
#include <string>

#include "autoplay/AutoplayRecord.h"
#include "game/data/GameEnums.h"

namespace engine {
class Engine;
}

// The named expectations a stage ends on or waits for ("garage", "won:ZigZag"), as a table from the name to
// its check: what the game must show the player, read through the game's own objects, against the marks
// taken when the stage began. A challenge's checks name the challenge after a colon.
class AutoplayChecks {
  public:
    // What the checks compare with: the game when the stage began, and what the player measured since.
    struct Marks {
        double driven = 0;  // metres the player car moved during the stage
        int upgradesAtStart = 0;
        int steeringAtStart = 0;  // the steering mode stored when the stage began
        float soundAtStart = 0;   // the effect volume stored when the stage began
        // Each challenge kind's saved level and the coins at the stage's start, and the coins a result screen
        // showed to claim.
        std::map<int, int> levelsAtStart;
        int coinsAtStart = 0;
        int claimShown = -1;
        int dailyDayAtStart = 0;  // the login reward's day due when the stage began
    };

    // Checks of the game the engine runs.
    explicit AutoplayChecks(engine::Engine& engine) : engine_(engine) {}

    // The marks taken afresh, as a stage begins.
    void BeginStage();
    // True when the named expectation holds; otherwise false, with `missing` (when still empty) saying the
    // first thing that does not hold, or that the name is unknown.
    bool Check(const std::string& expect, std::string& missing);

    // The active scene's name ("" before the first).
    std::string SceneName() const;
    // True while the loading screen runs.
    bool Loading() const;
    // The wanted stars the player has.
    int WantedStars() const;
    // True while a challenge's win or fail screen is up.
    bool ResultShown() const;
    // The challenge a stage names ("Shipper"), None for any other name.
    static MissionType ChallengeNamed(const std::string& name);

    // The marks of the stage under way (the player adds the metres it sees the car drive).
    Marks marks;
    // What the last session on the data folder left, or why its record could not be read (neither when no
    // session left one): "kept" holds when the game holds the same.
    std::optional<AutoplayRecord> lastSession;
    std::string lastSessionUnreadable;

  private:
    engine::Engine& engine_;
};
