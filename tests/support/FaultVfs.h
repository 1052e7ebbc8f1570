#pragma once

#include <array>
#include <filesystem>
#include <string>

#include <sqlite3.h>

namespace testing_support {

// The file operations a fault can be put on.
enum class FileOp { Open, Write, Sync, Truncate };
// What the failing operation answers: an I/O error, or a full disk (writes answer SQLITE_FULL).
enum class Fault { IoError, DiskFull };

// A SQLite file layer for tests that wraps the default one and fails the nth open, write, sync or truncate
// of the files in one folder, the way SQLite's own fault tests do. A failing write first writes half of
// its bytes, as a write cut short does. A sticky fault makes every later read, write, sync, truncate and
// open of those files fail too, like a card taken out, until Clear. Syncs are answered here without
// reaching the disk: these tests copy the files as they stand to play a crash, and flushing the disk
// would only make them slow. Registered once, under kName, for the whole program; main thread only.
class FaultVfs {
  public:
    // The name to open a database with.
    static constexpr const char* kName = "bigcity-fault";

    // The layer, registered on first use.
    static FaultVfs& Instance();

    // Counts (and faults) only files inside folder from now on, and clears any fault and count.
    void Watch(const std::filesystem::path& folder);
    // Fails the nth call of op counted from now (1 is the next one); with sticky, every call after it too.
    void Arm(FileOp op, int nth, Fault fault, bool sticky);
    // No fault any more; the counts start again from zero.
    void Clear();
    // How many calls of op were counted since the last Watch, Arm or Clear.
    int Count(FileOp op) const { return counts_[static_cast<int>(op)]; }
    // True once the armed fault has hit.
    bool fired() const { return fired_; }

    // The file layer's hooks, for its own wrappers.
    // The error the call of op on a file answers (SQLITE_OK: none); only watched files are counted.
    int Hit(FileOp op, bool watched);
    // The error a read of a file answers once the card is gone.
    int FailRead(bool watched) const;
    // True when the file (a full path, or nullptr for a temporary file) is inside the watched folder.
    bool Watched(const char* file) const;
    // The default layer underneath.
    sqlite3_vfs* real() const { return real_; }

  private:
    FaultVfs();
    int CodeFor(FileOp op) const;

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::string folder_;
    std::array<int, 4> counts_{};
    bool armed_ = false;
    FileOp op_ = FileOp::Write;
    int nth_ = 0;
    Fault fault_ = Fault::IoError;
    bool sticky_ = false;
    bool fired_ = false;
    bool dead_ = false;
};

}  // namespace testing_support
