#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Clock.h"

namespace engine {

class Database;
class PlayerPrefs;
class SaveStore;

// The last writes of a run. Begin starts the bound of the whole wait at quit: from then on, however many
// writes the quit, the objects' teardown and the stores' last saves make, together they wait no longer than
// kLongestWait for a lock another program holds. Finish writes what the two stores still hold and names
// what could not be stored, so that the program says so and exits non-zero instead of passing as a run
// that kept the player's progress.
class FinalSave {
  public:
    // The whole wait at quit for a lock held elsewhere, in seconds.
    static constexpr double kLongestWait = 2.0;

    // Starts the bound on the process's monotonic clock.
    static void Begin(Database& database);
    // Starts the bound on clock; pause lets time pass between two tries (tests move a manual clock on).
    static void Begin(Database& database, std::shared_ptr<const Clock> clock,
                      std::function<void(double)> pause);
    // Writes what both stores hold, within the bound, and answers what is still not stored: "" when all of
    // it reached the database, else a text naming it ("the saved record "user_data" and the preferences
    // "coin", "gem" could not be stored in player.db").
    static std::string Finish(Database& database, PlayerPrefs& prefs, SaveStore& saves);
};

}  // namespace engine
