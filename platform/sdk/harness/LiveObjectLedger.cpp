/*
 * Follows each handed-out object by id through creation, destroy and release. Entries are never
 * erased, so counts and the report cover the ledger's whole life. Destroyed and Released set
 * separate flags; an object released while its destroyed flag is unset is a leak. One mutex guards
 * everything.
 */
#include "LiveObjectLedger.h"

namespace engine::sdk {

std::uint64_t LiveObjectLedger::Created(const std::string& kind) {
    std::lock_guard lock(mutex_);
    std::uint64_t id = next_++;
    entries_[id] = Entry{kind};
    return id;
}

bool LiveObjectLedger::Destroyed(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(id);
    // An unknown id, such as 0 (ids start at 1), changes nothing and is not counted as a double
    // destroy.
    if (it == entries_.end()) return false;
    // Counts every destroy call, the first included: three calls leave destroys at 3 and add 2 to
    // doubleDestroys_.
    ++it->second.destroys;
    if (it->second.destroyed) {
        ++doubleDestroys_;
        return false;
    }
    it->second.destroyed = true;
    return true;
}

void LiveObjectLedger::Released(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.released) return;
    it->second.released = true;
    // Decided once, at release: a destroy that comes later does not lower leaked_, though Report
    // then no longer lists the object as leaked.
    if (!it->second.destroyed) ++leaked_;
}

int LiveObjectLedger::Live(const std::string& kind) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [id, e] : entries_)
        if (!e.destroyed && !e.released && (kind.empty() || e.kind == kind)) ++n;
    return n;
}

int LiveObjectLedger::CreatedCount(const std::string& kind) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [id, e] : entries_)
        if (kind.empty() || e.kind == kind) ++n;
    return n;
}

int LiveObjectLedger::Leaked() const {
    std::lock_guard lock(mutex_);
    return leaked_;
}

int LiveObjectLedger::DoubleDestroys() const {
    std::lock_guard lock(mutex_);
    return doubleDestroys_;
}

std::vector<std::string> LiveObjectLedger::Report() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [id, e] : entries_) {
        std::string name = e.kind + "#" + std::to_string(id);
        if (e.released && !e.destroyed)
            out.push_back(name + " leaked");
        else if (!e.destroyed)
            out.push_back(name + " live");
        // Separate from the chain above, which gives no line for a destroyed object.
        if (e.destroys > 1) out.push_back(name + " destroyed " + std::to_string(e.destroys) + " times");
    }
    return out;
}

}  // namespace engine::sdk
