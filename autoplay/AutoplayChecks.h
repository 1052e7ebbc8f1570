#pragma once

#include <map>
#include <optional>
#include <string>

#include "autoplay/AutoplayPayments.h"
#include "autoplay/AutoplayRecord.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

namespace engine {
class Engine;
}
class UserDataManager;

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
        // Each challenge kind's saved level at the stage's start.
        std::map<int, int> levelsAtStart;
        // Every change of the coins and gems in the stage, and the coins a result screen showed to claim.
        AutoplayPayments payments;
        // The price the upgrade row showed before the player bought (-1: none seen).
        int upgradePriceShown = -1;
        int dailyDayAtStart = 0;  // the login reward's day due when the stage began
    };

    // Checks of the game the engine runs.
    explicit AutoplayChecks(engine::Engine& engine) : engine_(engine) {}
    ~AutoplayChecks();
    AutoplayChecks(const AutoplayChecks&) = delete;
    AutoplayChecks& operator=(const AutoplayChecks&) = delete;

    // The marks taken afresh, as a stage begins.
    void BeginStage();
    // Follows the player data's coin and gem changes into the stage's payments; run every frame, since the
    // player data comes up after the session has begun.
    void WatchCoins();
    // True when the named expectation must still hold a while after it first did: a result's claim, so
    // that a second payment arriving late shows.
    static bool Settles(const std::string& expect);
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
    void StopWatching();

    engine::Engine& engine_;
    engine::Handle<UserDataManager> coinSource_;
    engine::EventToken coinToken_ = 0;
    engine::EventToken gemToken_ = 0;
};
