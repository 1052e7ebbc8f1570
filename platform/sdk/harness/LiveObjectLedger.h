#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine::sdk {

// Counts the SDK objects a stand-in handed out, so leaks (an object dropped without its destroy) and double
// destroys show in tests. Safe from any thread.
class LiveObjectLedger {
  public:
    // Registers a new object of a kind ("BannerView"); the id names it in the other calls.
    std::uint64_t Created(const std::string& kind);
    // Marks an object destroyed through the SDK; false (and counted) when it already was.
    bool Destroyed(std::uint64_t id);
    // The object itself is gone; one that was never destroyed counts as a leak.
    void Released(std::uint64_t id);

    // Objects created and not destroyed, of one kind or (empty) of all kinds.
    int Live(const std::string& kind = {}) const;
    // Objects created so far, of one kind or of all.
    int CreatedCount(const std::string& kind = {}) const;
    // Objects released without a destroy.
    int Leaked() const;
    // Destroy calls on an object already destroyed.
    int DoubleDestroys() const;
    // One line per live, leaked or doubly destroyed object ("BannerView#3 leaked").
    std::vector<std::string> Report() const;

  private:
    struct Entry {
        std::string kind;
        bool destroyed = false;
        bool released = false;
        int destroys = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::uint64_t, Entry> entries_;
    std::uint64_t next_ = 1;
    int leaked_ = 0;
    int doubleDestroys_ = 0;
};

}  // namespace engine::sdk
