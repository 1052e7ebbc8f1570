#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Clock.h"

struct sqlite3;

namespace engine {

// The player's database file, shared by the preference store and the save store. Opened in WAL mode with
// full syncs, so a commit that returned survives the process being killed and the device losing power.
//
// Opening never fails the game: a file that is damaged or is not a database is moved aside under a dated
// name ("player.db.damaged-20240131-235959") and a fresh one is started, into which every row that still
// reads from the damaged file is carried (the log says what was carried and what could not be read; what
// could not stays in the file moved aside). When even that is impossible (a read-only or full disk), the
// run goes on with a database in memory and says so in the log; a damaged file whose rows could not be
// carried over is then put back in its place, so that the next launch carries them over. Damage is looked for
// with SQLite's full integrity check at every open. A link at the file or at one of its journal files is
// never followed: the run goes on in memory, and the log names the link. The file is made 0600 first, so
// that the journal files SQLite makes beside it are too.
class Database {
  public:
    // How long a statement waits for a lock another connection holds, in milliseconds. The frame-end flush
    // of the preferences does not wait at all.
    static constexpr int kBusyTimeoutMs = 2000;
    // The database file name inside the data folder.
    static constexpr const char* kFileName = "player.db";

    // Opens or creates the database at file, creating its folder (0700). vfs names the SQLite file layer to
    // go through (empty: the default one); tests name one that injects faults.
    static std::shared_ptr<Database> Open(const std::filesystem::path& file, const std::string& vfs = {});
    // Opens the player database in a data folder.
    static std::shared_ptr<Database> OpenInFolder(const std::filesystem::path& folder,
                                                  const std::string& vfs = {}) {
        return Open(folder / kFileName, vfs);
    }
    // Closes the connection.
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The file this database lives in.
    const std::filesystem::path& file() const { return file_; }
    // False when the run fell back to a database in memory: nothing of it will be kept.
    bool isPersistent() const { return persistent_; }
    // Where a damaged file found by this open was moved, if one was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

    // Runs SQL that returns no rows; logs and returns false on failure.
    bool Exec(std::string_view sql);
    // The last error text of the connection.
    std::string LastError() const;
    // The connection, for the stores' statements.
    sqlite3* connection() const { return connection_; }

    // Whether the statements that follow wait for a lock another connection holds (up to kBusyTimeoutMs
    // each, or to the deadline once one is set); the frame-end flushes do not wait.
    void WaitForLocks(bool wait);
    // From now on every wait for a lock held elsewhere ends seconds after now on clock, however many
    // statements wait: together they wait no longer (the bound of the wait at quit). pause lets time pass
    // between two tries; tests pass one that moves a manual clock on.
    void SetLockDeadline(double seconds, std::shared_ptr<const Clock> clock,
                         std::function<void(double)> pause);

  private:
    Database(std::filesystem::path file, std::string vfs) : file_(std::move(file)), vfs_(std::move(vfs)) {}
    // The file layer to open files through, or nullptr for the default one.
    const char* VfsName() const { return vfs_.empty() ? nullptr : vfs_.c_str(); }
    // What trying to open the file found.
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult TryOpen(const std::filesystem::path& file, std::string& reason);
    void Close();
    bool MoveAside(const std::string& reason);
    // Carries every row that still reads from the damaged file into this (fresh) database; false when
    // the fresh database could not take them or the damaged file could not be opened again.
    bool Salvage(const std::filesystem::path& damaged);
    // Undoes MoveAside: the fresh file goes and the damaged one returns to its name.
    bool PutBack();

    // SQLite's busy handler while a deadline is set: one more try when there is time left.
    static int WaitUntilDeadline(void* database, int tries);

    std::filesystem::path file_;
    std::string vfs_;
    sqlite3* connection_ = nullptr;
    std::shared_ptr<const Clock> lockClock_;  // set with the deadline
    double lockDeadline_ = 0;
    std::function<void(double)> pause_;
    bool persistent_ = true;
    std::optional<std::filesystem::path> movedAside_;
};

}  // namespace engine
