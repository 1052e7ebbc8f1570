/*
 * Keeps scripted answers per unit id and gives them back first in, first out. Queue and QueueShow
 * append to a unit's list, and Next and NextShow take from its front, falling back to a shared
 * default once nothing is left. Loads meant to stay unanswered are parked through Hold with their
 * delivery function, until ReleaseHeld runs them or Clear discards them. One mutex guards the
 * lists and both defaults, and parked functions run and are destroyed only after it is released.
 */
#include "OutcomeQueue.h"

namespace engine::sdk {

void OutcomeQueue::Queue(const std::string& unitId, LoadOutcome outcome) {
    std::lock_guard lock(mutex_);
    loads_[unitId].push_back(std::move(outcome));
}

void OutcomeQueue::SetDefault(LoadOutcome outcome) {
    std::lock_guard lock(mutex_);
    default_ = std::move(outcome);
}

LoadOutcome OutcomeQueue::defaultOutcome() const {
    std::lock_guard lock(mutex_);
    return default_;
}

LoadOutcome OutcomeQueue::Next(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    auto it = loads_.find(unitId);
    // A drained unit keeps its empty deque, so both a missing and an empty entry lead to the
    // default. With one outcome queued, the first call returns it and the second returns default_,
    // which is copied and never used up.
    if (it == loads_.end() || it->second.empty()) return default_;
    LoadOutcome o = std::move(it->second.front());
    it->second.pop_front();
    return o;
}

std::size_t OutcomeQueue::Queued(const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    auto it = loads_.find(unitId);
    return it == loads_.end() ? 0 : it->second.size();
}

void OutcomeQueue::QueueShow(const std::string& unitId, ShowScript script) {
    std::lock_guard lock(mutex_);
    shows_[unitId].push_back(std::move(script));
}

void OutcomeQueue::SetDefaultShow(ShowScript script) {
    std::lock_guard lock(mutex_);
    defaultShow_ = std::move(script);
}

ShowScript OutcomeQueue::defaultShow() const {
    std::lock_guard lock(mutex_);
    return defaultShow_;
}

ShowScript OutcomeQueue::NextShow(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    auto it = shows_.find(unitId);
    if (it == shows_.end() || it->second.empty()) return defaultShow_;
    ShowScript s = std::move(it->second.front());
    it->second.pop_front();
    return s;
}

// Unlike NextShow, an empty result lets the caller tell a queued script from the default and
// choose its own fallback.
std::optional<ShowScript> OutcomeQueue::TakeQueuedShow(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    auto it = shows_.find(unitId);
    if (it == shows_.end() || it->second.empty()) return std::nullopt;
    ShowScript s = std::move(it->second.front());
    it->second.pop_front();
    return s;
}

void OutcomeQueue::Hold(const std::string& unitId, std::function<void(const LoadOutcome&)> deliver,
                        LoadOutcome released) {
    std::lock_guard lock(mutex_);
    held_[unitId].push_back({std::move(deliver), std::move(released)});
}

std::size_t OutcomeQueue::Held(const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    auto it = held_.find(unitId);
    return it == held_.end() ? 0 : it->second.size();
}

std::size_t OutcomeQueue::ReleaseHeld(const std::string& unitId) {
    std::vector<HeldLoad> batch;
    {
        std::lock_guard lock(mutex_);
        auto it = held_.find(unitId);
        if (it == held_.end()) return 0;
        // Taking the whole list first means a load held again during delivery starts a new list:
        // it waits for the next ReleaseHeld and is not in this count.
        batch.swap(it->second);
        held_.erase(it);
    }
    // Delivered outside the lock: a delivery may run the caller's callback inline, which may load again.
    for (auto& h : batch) h.deliver(h.outcome);
    return batch.size();
}

void OutcomeQueue::Clear() {
    std::map<std::string, std::vector<HeldLoad>> held;
    {
        std::lock_guard lock(mutex_);
        loads_.clear();
        shows_.clear();
        held.swap(held_);
    }
    // Held loads keep what they would answer alive; they go after the lock, as they may reach back here.
}

}  // namespace engine::sdk
