#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/FaultVfs.h"

// What a store holds, key by key, each value written out as text (a missing key is no entry).
using StoreState = std::map<std::string, std::string>;

// One fault of a run: the nth call of op fails; sticky, every call after it too.
struct FaultCase {
    testing_support::FileOp op;
    int nth;
    testing_support::Fault fault;
    bool sticky;

    // For the failure messages: "write 3 full sticky".
    std::string Name() const;
};

// Every fault a session can meet, given how many calls of each operation it makes: each call of each
// operation, passing and sticky, and full disk besides an I/O error where the two answer differently.
std::vector<FaultCase> AllFaultCases(const std::map<testing_support::FileOp, int>& counts);

// The states a crash may leave on disk: the one of the last save that succeeded, or one that a later,
// failed save was writing (its commit may have reached the disk before the failure did). Never a mix, and
// never one older than the last success.
class CrashOutcomes {
  public:
    explicit CrashOutcomes(StoreState committed) : allowed_{std::move(committed)} {}
    // Notes a save of state and whether it answered success.
    void Saved(const StoreState& state, bool ok);
    // True when found on disk is one of the allowed states.
    bool Allows(const StoreState& found) const;
    // The allowed states, for the failure messages.
    std::string Describe() const;

  private:
    std::vector<StoreState> allowed_;
};

// Text of a state for the failure messages.
std::string Describe(const StoreState& state);

// Copies the player database's files in from to to as they stand, leaving out the shared-memory index, as
// a crash or power cut at this moment leaves them for the next launch.
void CopyAsCrashed(const std::filesystem::path& from, const std::filesystem::path& to);
