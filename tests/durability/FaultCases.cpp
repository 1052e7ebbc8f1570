/*
 * Lists the storage faults to try against the player database and judges what a crash leaves
 * behind. A test turns call counts into fault cases, notes each save in CrashOutcomes, copies the
 * files as a crash would leave them, and asks whether the state found there is allowed.
 */
#include "tests/durability/FaultCases.h"

#include <algorithm>

#include "platform/prefs/Database.h"

using testing_support::Fault;
using testing_support::FileOp;

std::string FaultCase::Name() const {
    // An operation missing from this table makes at() throw, so a new FileOp needs an entry here.
    static const std::map<FileOp, std::string> kOps = {{FileOp::Open, "open"},
                                                       {FileOp::Write, "write"},
                                                       {FileOp::Sync, "sync"},
                                                       {FileOp::Truncate, "truncate"}};
    return kOps.at(op) + " " + std::to_string(nth) + (fault == Fault::DiskFull ? " full" : " io-error") +
           (sticky ? " sticky" : "");
}

// Two writes and one sync give ten cases: 2 x 2 x 2 for the writes and 2 for the sync. An
// operation counted zero times gives none.
std::vector<FaultCase> AllFaultCases(const std::map<FileOp, int>& counts) {
    std::vector<FaultCase> cases;
    for (const auto& [op, count] : counts) {
        for (int nth = 1; nth <= count; ++nth) {
            for (bool sticky : {false, true}) {
                cases.push_back({op, nth, Fault::IoError, sticky});
                if (op == FileOp::Write) cases.push_back({op, nth, Fault::DiskFull, sticky});
            }
        }
    }
    return cases;
}

// After A succeeds and B fails, A and B are allowed; a later success of C leaves C alone. The
// clearing must come before the push.
void CrashOutcomes::Saved(const StoreState& state, bool ok) {
    if (ok) allowed_.clear();
    allowed_.push_back(state);
}

bool CrashOutcomes::Allows(const StoreState& found) const {
    return std::find(allowed_.begin(), allowed_.end(), found) != allowed_.end();
}

std::string CrashOutcomes::Describe() const {
    std::string text;
    for (const StoreState& state : allowed_) text += (text.empty() ? "" : " or ") + ::Describe(state);
    return text;
}

// Values are cut to 40 characters here only; Allows() compares them whole.
std::string Describe(const StoreState& state) {
    std::string text = "{";
    for (const auto& [key, value] : state)
        text += (text.size() > 1 ? ", " : "") + key + "=" +
                (value.size() > 40 ? value.substr(0, 40) + "..." : value);
    return text + "}";
}

void CopyAsCrashed(const std::filesystem::path& from, const std::filesystem::path& to) {
    // A log left from an earlier copy must not be paired with the new database file.
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(to);
    // The write-ahead log goes along because it can hold commits not yet in the main file.
    for (const std::string suffix : {"", "-wal"}) {
        const std::string name = std::string(engine::Database::kFileName) + suffix;
        if (std::filesystem::exists(from / name)) std::filesystem::copy_file(from / name, to / name);
    }
}
