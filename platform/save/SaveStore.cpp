#include "SaveStore.h"

#include <sqlite3.h>

#include "platform/app/DateText.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/prefs/SqlStatement.h"

namespace engine {

namespace {

SaveStore* gCurrent = nullptr;

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

}  // namespace

SaveStore::SaveStore(std::shared_ptr<Database> database) : database_(std::move(database)) {
    gCurrent = this;
}

SaveStore::~SaveStore() {
    if (gCurrent == this) gCurrent = nullptr;
}

SaveStore* SaveStore::Current() {
    return gCurrent;
}

SaveStore::Read SaveStore::ReadText(std::string_view key, std::string& text) const {
    SqlStatement select(database_->connection(), "SELECT value FROM saves WHERE key = ?1");
    if (!select.ok()) {
        Log::Error("Saved data could not be read: " + Quoted(key) + " (" + database_->LastError() + ")");
        return Read::Failed;
    }
    select.Bind(1, key);
    const int rc = select.Step();
    if (rc == SQLITE_DONE) return Read::Missing;
    if (rc != SQLITE_ROW) {
        Log::Error("Saved data could not be read: " + Quoted(key) + " (" + database_->LastError() + ")");
        return Read::Failed;
    }
    text = select.ColumnText(0);
    return Read::Found;
}

bool SaveStore::Exists(std::string_view key) const {
    std::string text;
    return ReadText(key, text) != Read::Missing;
}

std::optional<std::string> SaveStore::LoadText(std::string_view key) const {
    std::string text;
    if (ReadText(key, text) != Read::Found) return std::nullopt;
    return text;
}

bool SaveStore::SaveText(std::string_view key, std::string_view text) {
    SqlStatement upsert(database_->connection(),
                        "INSERT INTO saves(key, value) VALUES(?1, ?2) "
                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (upsert.ok()) {
        upsert.Bind(1, key);
        upsert.Bind(2, text);
        if (upsert.Step() == SQLITE_DONE) return true;
    }
    Log::Error("Saved data could not be written: " + Quoted(key) + " (" + database_->LastError() + ")");
    return false;
}

bool SaveStore::Delete(std::string_view key) {
    SqlStatement erase(database_->connection(), "DELETE FROM saves WHERE key = ?1");
    if (erase.ok()) {
        erase.Bind(1, key);
        if (erase.Step() == SQLITE_DONE) return true;
    }
    Log::Error("Saved data could not be deleted: " + Quoted(key) + " (" + database_->LastError() + ")");
    return false;
}

std::string SaveStore::KeepUnreadable(std::string_view key, const std::string& text,
                                      const std::string& problem) {
    const std::string prefix = std::string(key) + ".unreadable-";
    std::string backup;
    {
        // The same broken value found again on the next launch is not copied a second time.
        SqlStatement same(
            database_->connection(),
            "SELECT key FROM saves WHERE substr(key, 1, length(?1)) = ?1 AND value = ?2 LIMIT 1");
        if (same.ok()) {
            same.Bind(1, prefix);
            same.Bind(2, text);
            if (same.Step() == SQLITE_ROW) backup = same.ColumnText(0);
        }
    }
    if (backup.empty()) {
        const std::string stamp = prefix + DateText::Format(LocalClock::Now(), "yyyyMMdd-HHmmss");
        backup = stamp;
        for (int n = 2; Exists(backup); ++n) backup = stamp + "-" + std::to_string(n);
        if (!SaveText(backup, text)) backup.clear();
    }
    if (backup.empty())
        Log::Error("Saved data of " + Quoted(key) + " could not be read (" + problem +
                   ") and no copy could be made; it is left in place");
    else
        Log::Error("Saved data of " + Quoted(key) + " could not be read (" + problem +
                   "); a copy is kept under " + Quoted(backup));
    return backup;
}

}  // namespace engine
