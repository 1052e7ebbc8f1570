#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

// One journalled call or callback: its name ("InterstitialAd.Load", "callback FullScreenAd.OnAdPaid"),
// its arguments as text and the thread it ran on.
struct JournalEntry {
    std::uint64_t sequence = 0;
    std::string call;
    std::vector<std::string> args;
    std::string thread;

    // "call(a, b) @thread".
    std::string Text() const;
};

// The record of every call into a stand-in and every callback it delivered, in order. Safe from any thread.
class SdkJournal {
  public:
    // Adds an entry with the calling thread's name.
    void Record(std::string call, std::vector<std::string> args = {});
    // A copy of every entry so far.
    std::vector<JournalEntry> Entries() const;
    // The entries of one call name, in order.
    std::vector<JournalEntry> Calls(const std::string& call) const;
    // How many entries have this call name.
    std::size_t Count(const std::string& call) const;
    // The latest entry of a call name.
    std::optional<JournalEntry> Last(const std::string& call) const;
    // Every entry's Text(), one per line (for failure messages).
    std::string Dump() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<JournalEntry> entries_;
    std::uint64_t next_ = 1;
};

}  // namespace engine::sdk
