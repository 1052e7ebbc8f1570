/*
 * Keeps an ordered log of calls as text, for tests to query by exact call name or print whole.
 * Record numbers and appends under one lock, and the readers return copies, so a result stays
 * valid while other threads go on recording.
 */
#include "SdkJournal.h"

#include "ThreadName.h"

namespace engine::sdk {

std::string JournalEntry::Text() const {
    std::string out = call + "(";
    // Arguments a and b on the main thread give "call(a, b) @main"; no arguments give "call()
    // @main".
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i];
    }
    return out + ") @" + thread;
}

void SdkJournal::Record(std::string call, std::vector<std::string> args) {
    std::string thread = ThreadName::Current();
    std::lock_guard lock(mutex_);
    // Numbering and appending share the lock, so sequence rises with position in the list.
    entries_.push_back({next_++, std::move(call), std::move(args), std::move(thread)});
}

std::vector<JournalEntry> SdkJournal::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<JournalEntry> SdkJournal::Calls(const std::string& call) const {
    std::lock_guard lock(mutex_);
    std::vector<JournalEntry> out;
    for (const auto& e : entries_)
        if (e.call == call) out.push_back(e);
    return out;
}

std::size_t SdkJournal::Count(const std::string& call) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e.call == call) ++n;
    return n;
}

std::optional<JournalEntry> SdkJournal::Last(const std::string& call) const {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->call == call) return *it;
    return std::nullopt;
}

std::string SdkJournal::Dump() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const auto& e : entries_) out += e.Text() + "\n";
    return out;
}

void SdkJournal::Clear() {
    std::lock_guard lock(mutex_);
    // next_ is not reset: after three entries and a Clear, the next entry is number 4.
    entries_.clear();
}

}  // namespace engine::sdk
