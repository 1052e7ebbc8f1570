#include "Database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/app/DataFolderFile.h"
#include "platform/app/DateText.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/prefs/SqlStatement.h"

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "CREATE TABLE IF NOT EXISTS saves(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS prefs_unreadable(key TEXT NOT NULL, type, value, problem TEXT NOT NULL, "
    "found TEXT NOT NULL);";

// The tables a damaged file's rows are carried over from, with their columns.
struct SalvagedTable {
    const char* name;
    const char* columns;
    int count;
    const char* what;  // for the log
    bool always;       // false: files of older builds lack it
};
constexpr SalvagedTable kSalvagedTables[] = {
    {"prefs", "key, type, value", 3, "preferences", true},
    {"saves", "key, value", 2, "saved records", true},
    {"prefs_unreadable", "key, type, value, problem, found", 5, "copies of unreadable preferences", false},
};

// What carrying one table over found.
struct SalvageCount {
    long carried = 0;
    std::vector<std::string> lost;  // the stretches of rows that could not be read
    bool passingFault = false;      // a read failed for a reason other than what the file holds
};

// A failure that says nothing about what the file holds (an I/O error, a full disk, a journal that would
// not open, a lock held elsewhere): reading again later may well succeed. A bad sector that fails every
// read is met by the integrity check before any row is carried over.
bool IsPassing(int code) {
    switch (code & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return true;
        default:
            return false;
    }
}

// Copies every row of table that still reads from the damaged connection into the fresh one. Rows are
// walked in rowid order straight on the table (never through its index, which may be what is damaged);
// where a stretch of the table cannot be read, the walk jumps ahead in growing steps and goes on past it.
SalvageCount SalvageTable(sqlite3* from, sqlite3* to, const SalvagedTable& table) {
    SalvageCount count;
    const std::string name = table.name;
    SqlStatement select(from, "SELECT rowid, " + std::string(table.columns) + " FROM " + name +
                                  " NOT INDEXED WHERE rowid > ?1 ORDER BY rowid");
    std::string placeholders;
    for (int i = 1; i <= table.count; ++i) placeholders += (i > 1 ? ", ?" : "?") + std::to_string(i);
    SqlStatement insert(
        to, "INSERT OR IGNORE INTO " + name + "(" + table.columns + ") VALUES(" + placeholders + ")");
    if (!select.ok()) {
        const std::string error = sqlite3_errmsg(from);
        if (!table.always && error.rfind("no such table", 0) == 0) return count;
        count.passingFault = IsPassing(sqlite3_extended_errcode(from));
        count.lost.push_back("the whole table (" + error + ")");
        return count;
    }
    if (!insert.ok()) {
        count.lost.push_back(
            "the whole table (the fresh database refused it: " + std::string(sqlite3_errmsg(to)) + ")");
        return count;
    }
    std::int64_t maxRow = std::numeric_limits<std::int64_t>::max();
    {
        SqlStatement last(from, "SELECT max(rowid) FROM " + name + " NOT INDEXED");
        if (last.ok() && last.Step() == SQLITE_ROW && last.ColumnType(0) == SQLITE_INTEGER)
            maxRow = last.ColumnInt(0);
    }
    // Rowids the store gives are 1 and up; a failing stretch is remembered by the last row read before it.
    std::int64_t after = 0;
    std::int64_t jump = 1;
    std::optional<std::int64_t> failingSince;
    std::string failure;
    auto stretch = [&](const std::string& end) {
        return "rows after row " + std::to_string(*failingSince) + end + " (" + failure + ")";
    };
    for (;;) {
        select.Reset();
        select.Bind(1, after);
        int rc;
        while ((rc = select.Step()) == SQLITE_ROW) {
            const std::int64_t row = select.ColumnInt(0);
            if (failingSince) {
                count.lost.push_back(stretch(" up to row " + std::to_string(row)));
                failingSince.reset();
            }
            insert.Reset();
            insert.BindColumns(select, 1, table.count);
            // A row that reads but that the fresh table refuses (a damaged value breaking a rule) stays
            // behind.
            const int stored = insert.Step();
            // A second row for a key (a damaged index lets one in) is left behind: the first is the one
            // the key held before its index went bad.
            if (stored == SQLITE_DONE && sqlite3_changes(to) == 0)
                count.lost.push_back("row " + std::to_string(row) + " (a second row for the key " +
                                     std::string(select.ColumnText(1)) + "; the first is kept)");
            else if (stored == SQLITE_DONE)
                ++count.carried;
            else
                count.lost.push_back("row " + std::to_string(row) +
                                     " (the fresh database refused it: " + sqlite3_errmsg(to) + ")");
            if (stored != SQLITE_DONE && IsPassing(stored)) {
                count.passingFault = true;
                return count;
            }
            after = row;
            jump = 1;
        }
        if (rc == SQLITE_DONE) break;
        if (IsPassing(rc)) {
            count.lost.push_back("rows after row " + std::to_string(after) + " (" + sqlite3_errmsg(from) +
                                 ")");
            count.passingFault = true;
            return count;
        }
        if (!failingSince) {
            failingSince = after;
            failure = sqlite3_errmsg(from);
        }
        if (after >= maxRow || maxRow - after <= jump) break;
        after += jump;
        jump *= 2;
    }
    if (failingSince) count.lost.push_back(stretch(""));
    return count;
}

// Codes that mean the file itself is bad; anything else (a full or read-only disk) leaves the file be, since
// moving a sound database aside over a passing fault would hide the player's progress.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

// SQLite, told not to follow links, refuses a link anywhere in the name it is given; links on the way to the
// data folder are the player's own business, so it is given the folder's real path.
std::filesystem::path RealFolderOf(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::canonical(file.has_parent_path() ? file.parent_path() : ".", ec);
    return ec ? file : folder / file.filename();
}

}  // namespace

std::shared_ptr<Database> Database::Open(const std::filesystem::path& file, const std::string& vfs) {
    std::shared_ptr<Database> db(new Database(file, vfs));
    std::error_code ec;
    if (file.has_parent_path()) DataFolderFile::MakeFolder(file.parent_path(), ec);

    std::string reason;
    OpenResult result = db->TryOpen(file, reason);
    if (result == OpenResult::Damaged) {
        db->Close();
        if (db->MoveAside(reason)) {
            result = db->TryOpen(file, reason);
            if (result == OpenResult::Ok && !db->Salvage(*db->movedAside_)) {
                result = OpenResult::Failed;
                reason = "what still reads of the damaged file could not be carried into a fresh one";
            }
            // A fresh file missing what still reads of the old one would stand in for the player's data
            // from now on; with the damaged file back in its place, the next launch tries again.
            if (result != OpenResult::Ok) db->PutBack();
        } else {
            result = OpenResult::Failed;
        }
    }
    if (result != OpenResult::Ok) {
        db->Close();
        Log::Error("Database could not be opened, nothing of this run will be kept: " + file.string() + " (" +
                   reason + ")");
        std::string ignored;
        db->persistent_ = false;
        db->TryOpen(":memory:", ignored);
    }
    return db;
}

Database::~Database() {
    Close();
}

void Database::WaitForLocks(bool wait) {
    if (!connection_) return;
    if (!wait)
        sqlite3_busy_timeout(connection_, 0);
    else if (lockClock_)
        sqlite3_busy_handler(connection_, &Database::WaitUntilDeadline, this);
    else
        sqlite3_busy_timeout(connection_, kBusyTimeoutMs);
}

void Database::SetLockDeadline(double seconds, std::shared_ptr<const Clock> clock,
                               std::function<void(double)> pause) {
    lockClock_ = std::move(clock);
    lockDeadline_ = lockClock_->Now() + seconds;
    pause_ = std::move(pause);
    WaitForLocks(true);
}

int Database::WaitUntilDeadline(void* database, int /*tries*/) {
    // Short pauses, so that a lock given up shortly before the deadline is still taken.
    constexpr double kPollSeconds = 0.01;
    auto* self = static_cast<Database*>(database);
    const double left = self->lockDeadline_ - self->lockClock_->Now();
    if (left <= 0) return 0;
    self->pause_(std::min(left, kPollSeconds));
    return 1;
}

Database::OpenResult Database::TryOpen(const std::filesystem::path& file, std::string& reason) {
    const bool inMemory = file == ":memory:";
    std::filesystem::path target = file;
    if (!inMemory) {
        // A link at the file or its journals would have SQLite write wherever it points.
        for (const char* journal : {"", "-wal", "-shm", "-journal"}) {
            // Something else in the database's place (a folder) is moved aside below, as a damaged file.
            const std::filesystem::path name = WithSuffix(file, journal);
            if (!DataFolderFile::IsSafeToOpen(name) && (errno == ELOOP || errno == EMLINK || *journal)) {
                reason = DataFolderFile::Problem(name, errno);
                return OpenResult::Failed;
            }
        }
        std::error_code ec;
        if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
            reason = "not a file";
            return OpenResult::Damaged;
        }
        // Made (or made private) here first: SQLite gives its journal files the database file's mode, and
        // would otherwise create the file itself under the umask.
        const int fd = DataFolderFile::Open(file, DataFolderFile::Access::ReadWrite);
        if (fd >= 0) ::close(fd);
        target = RealFolderOf(file);
    }
    const int code = sqlite3_open_v2(target.c_str(), &connection_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                         (inMemory ? 0 : SQLITE_OPEN_NOFOLLOW),
                                     inMemory ? nullptr : VfsName());
    auto fail = [&](int rc) {
        reason = connection_ ? sqlite3_errmsg(connection_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(connection_, 1);
    WaitForLocks(true);

    // The first read of the file happens here, so a file of random bytes shows up at this point.
    {
        SqlStatement wal(connection_, "PRAGMA journal_mode=WAL");
        if (!wal.ok()) return fail(sqlite3_errcode(connection_));
        const int rc = wal.Step();
        if (rc != SQLITE_ROW) return fail(rc);
    }
    {
        // A cut or scribbled file can pass the header check. quick_check walks every page but not whether
        // each index matches its table: one changed byte in a key's index entry hides the row, and the
        // next write of that key adds a second one. The full check sees that, in well under a millisecond
        // on a player's database.
        SqlStatement check(connection_, "PRAGMA integrity_check(1)");
        if (!check.ok()) return fail(sqlite3_errcode(connection_));
        const int rc = check.Step();
        if (rc != SQLITE_ROW) return fail(rc);
        const std::string verdict = check.ColumnText(0);
        if (verdict != "ok") {
            reason = "integrity check: " + verdict;
            return OpenResult::Damaged;
        }
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(connection_, "PRAGMA synchronous=FULL;", nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK) return fail(rc);
    if (sqlite3_exec(connection_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_extended_errcode(connection_));
    return OpenResult::Ok;
}

void Database::Close() {
    if (connection_) sqlite3_close_v2(connection_);
    connection_ = nullptr;
}

bool Database::MoveAside(const std::string& reason) {
    const std::string stamp = DateText::Format(LocalClock::Now(), "yyyyMMdd-HHmmss");
    std::filesystem::path target = WithSuffix(file_, ".damaged-" + stamp);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = WithSuffix(file_, ".damaged-" + stamp + "-" + std::to_string(n));
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        Log::Error("Damaged database could not be moved aside: " + file_.string() + " (" + ec.message() +
                   ")");
        return false;
    }
    // The journal files belong to the damaged file; left behind they would be replayed into the new one.
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const auto from = WithSuffix(file_, journal);
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, WithSuffix(target, journal), ec);
    }
    movedAside_ = target;
    Log::Error("Damaged database moved aside to " + target.filename().string() + " (" + reason +
               "); starting a fresh one");
    return true;
}

bool Database::PutBack() {
    Close();
    const std::filesystem::path damaged = *movedAside_;
    std::error_code ec;
    for (const char* journal : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(WithSuffix(file_, journal), ec);
    std::filesystem::rename(damaged, file_, ec);
    if (ec) {
        Log::Error("The damaged database could not be put back in its place; it stays in " +
                   damaged.filename().string() + " (" + ec.message() + ")");
        return false;
    }
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const auto from = WithSuffix(damaged, journal);
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, WithSuffix(file_, journal), ec);
    }
    movedAside_.reset();
    Log::Error("The damaged database is back in its place, to be carried over again at the next launch");
    return true;
}

bool Database::Salvage(const std::filesystem::path& damaged) {
    std::error_code ec;
    // Something that is not a file (a folder in its place) holds nothing to carry over.
    const bool isFile = std::filesystem::is_regular_file(damaged, ec);
    sqlite3* old = nullptr;
    const int rc = isFile ? sqlite3_open_v2(
                                RealFolderOf(damaged).c_str(), &old,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, VfsName())
                          : SQLITE_CANTOPEN;
    if (rc != SQLITE_OK) {
        Log::Error("Nothing could be carried over from the damaged database (" +
                   std::string(old ? sqlite3_errmsg(old) : sqlite3_errstr(rc)) + ")");
        sqlite3_close_v2(old);
        // The file opened a moment ago: failing now is a passing fault, not what the file is.
        return !isFile;
    }
    // Reading must not change the damaged file: no writes, and no checkpoint folding its journal in.
    sqlite3_db_config(old, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(old, "PRAGMA query_only=1", nullptr, nullptr, nullptr);

    std::string carried;
    std::string lost;
    bool passingFault = false;
    const bool begun = Exec("BEGIN IMMEDIATE");
    for (const SalvagedTable& table : kSalvagedTables) {
        const SalvageCount count = SalvageTable(old, connection_, table);
        passingFault = passingFault || count.passingFault;
        if (count.carried > 0)
            carried += (carried.empty() ? "" : ", ") + std::to_string(count.carried) + " " + table.what;
        for (const std::string& stretch : count.lost)
            lost += (lost.empty() ? "" : "; ") + std::string(table.name) + ": " + stretch;
    }
    if (passingFault) {
        Exec("ROLLBACK");
        sqlite3_close_v2(old);
        Log::Error("The damaged database could not be read to the end (" + lost + ")");
        return false;
    }
    const bool committed = begun && Exec("COMMIT");
    sqlite3_close_v2(old);
    if (!committed) {
        Exec("ROLLBACK");
        Log::Error("What could be read of the damaged database could not be stored in the fresh one");
        return false;
    }
    Log::Warning("Carried over from the damaged database: " + (carried.empty() ? "nothing" : carried));
    if (!lost.empty())
        Log::Error("Could not be read from the damaged database and stay only in " +
                   damaged.filename().string() + ": " + lost);
    return true;
}

bool Database::Exec(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    const int rc = sqlite3_exec(connection_, text.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        Log::Error("Database statement failed: " + std::string(error ? error : sqlite3_errstr(rc)));
        sqlite3_free(error);
        return false;
    }
    return true;
}

std::string Database::LastError() const {
    return connection_ ? sqlite3_errmsg(connection_) : "no connection";
}

}  // namespace engine
