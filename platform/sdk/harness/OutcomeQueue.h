#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "LoadOutcome.h"
#include "ShowScript.h"

namespace engine::sdk {

// The steering of one stand-in, per unit id: a queue of load outcomes and a queue of scripted users, each
// falling back to a default once empty, and the loads held back by a never-answer outcome. Safe from any
// thread.
class OutcomeQueue {
  public:
    // Adds outcomes for the next loads of a unit, in order.
    void Queue(const std::string& unitId, LoadOutcome outcome);
    // What a load of a unit with an empty queue gets (a fill after a short delay unless set).
    void SetDefault(LoadOutcome outcome);
    LoadOutcome defaultOutcome() const;
    // Takes the next outcome of a unit (the default when its queue is empty).
    LoadOutcome Next(const std::string& unitId);
    // Outcomes still queued for a unit.
    std::size_t Queued(const std::string& unitId) const;

    // Adds a scripted user for the next show of a unit.
    void QueueShow(const std::string& unitId, ShowScript script);
    // The user of shows with an empty queue.
    void SetDefaultShow(ShowScript script);
    ShowScript defaultShow() const;
    // Takes the script of the next show of a unit.
    ShowScript NextShow(const std::string& unitId);
    // Takes the next queued script of a unit, if one is queued (no default).
    std::optional<ShowScript> TakeQueuedShow(const std::string& unitId);

    // Keeps a never-answered load of a unit; release delivers it with the outcome it carries.
    void Hold(const std::string& unitId, std::function<void(const LoadOutcome&)> deliver,
              LoadOutcome released);
    // Loads of a unit held back so far.
    std::size_t Held(const std::string& unitId) const;
    // Delivers every held load of a unit, oldest first; answers how many.
    std::size_t ReleaseHeld(const std::string& unitId);
    // Forgets queues and held loads (never delivered); defaults stay.
    void Clear();

  private:
    struct HeldLoad {
        std::function<void(const LoadOutcome&)> deliver;
        LoadOutcome outcome;
    };
    mutable std::mutex mutex_;
    std::map<std::string, std::deque<LoadOutcome>> loads_;
    std::map<std::string, std::deque<ShowScript>> shows_;
    std::map<std::string, std::vector<HeldLoad>> held_;
    LoadOutcome default_ = LoadOutcome::Fill(Delay::Millis(300));
    ShowScript defaultShow_;
};

}  // namespace engine::sdk
