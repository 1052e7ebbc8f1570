#pragma once

#include <string>

namespace engine {

// What a load found under a key.
enum class LoadStatus {
    Loaded,      // the stored record, read in full
    Missing,     // nothing is stored under the key
    Unreadable,  // something is stored but could not be read; it has been kept aside (see backupKey)
};

// The answer of SaveStore::Load. An Unreadable answer must not be taken for Missing: the player's record is
// there, and a fresh record stored over it without telling the player would lose their progress.
template <class T>
struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    // The record when Loaded; the record's defaults otherwise.
    T value{};
    // When Unreadable: the key the unreadable value was copied to (empty when the store itself could not
    // be read, in which case nothing was copied and the value is still in place).
    std::string backupKey;
    // When Unreadable: what was wrong, for the log and the player-facing report.
    std::string problem;

    // True when the stored record was read.
    bool loaded() const { return status == LoadStatus::Loaded; }
};

}  // namespace engine
