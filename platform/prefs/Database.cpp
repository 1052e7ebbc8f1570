#include "Database.h"

#include <sqlite3.h>

#include "platform/app/DateText.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/prefs/SqlStatement.h"

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "CREATE TABLE IF NOT EXISTS saves(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

// Codes that mean the file itself is bad; anything else (a full or read-only disk) leaves the file be, since
// moving a sound database aside over a passing fault would hide the player's progress.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

}  // namespace

std::shared_ptr<Database> Database::Open(const std::filesystem::path& file) {
    std::shared_ptr<Database> db(new Database(file));
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    std::string reason;
    OpenResult result = db->TryOpen(file, reason);
    if (result == OpenResult::Damaged) {
        db->Close();
        if (db->MoveAside(reason))
            result = db->TryOpen(file, reason);
        else
            result = OpenResult::Failed;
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

Database::OpenResult Database::TryOpen(const std::filesystem::path& file, std::string& reason) {
    std::error_code ec;
    if (file != ":memory:" && std::filesystem::exists(file, ec) &&
        !std::filesystem::is_regular_file(file, ec)) {
        reason = "not a file";
        return OpenResult::Damaged;
    }
    const int code =
        sqlite3_open_v2(file.c_str(), &connection_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int rc) {
        reason = connection_ ? sqlite3_errmsg(connection_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(connection_, 1);
    sqlite3_busy_timeout(connection_, 2000);

    // The first read of the file happens here, so a file of random bytes shows up at this point.
    {
        SqlStatement wal(connection_, "PRAGMA journal_mode=WAL");
        if (!wal.ok()) return fail(sqlite3_errcode(connection_));
        const int rc = wal.Step();
        if (rc != SQLITE_ROW) return fail(rc);
    }
    {
        // A cut or scribbled file can pass the header check; quick_check walks every page.
        SqlStatement check(connection_, "PRAGMA quick_check");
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
