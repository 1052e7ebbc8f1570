/*
 * Keeps all preferences in a map in memory and queues what changed, so that reads never touch
 * SQLite and writes reach it in batches. Load fills the map once, at construction; after that each
 * setter or delete updates the map and the queue together. Flush replays the queue in a single
 * transaction, first the table-wide delete if one was asked for, then one upsert or delete per
 * key. It empties the queue only after the commit has succeeded. Save and the frame-end hook both
 * end in Flush and differ only in whether they wait for a lock.
 */
#include "PlayerPrefs.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/app/DateText.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/SqlStatement.h"
#include "platform/prefs/StoreTransaction.h"

namespace engine {

namespace {

// Not owned: the destructor resets it only when it still points at the store being destroyed, so
// destroying another store leaves it alone.
PlayerPrefs* gCurrent = nullptr;

// Type tags of the prefs table; stored, so never renumber them.
enum TypeTag : int { kInt = 0, kFloat = 1, kString = 2 };

}  // namespace

// The database must not be null, because Load uses it at once.
PlayerPrefs::PlayerPrefs(std::shared_ptr<Database> database) : database_(std::move(database)) {
    Load();
}

// Detaching comes first because the engine's callbacks hold this pointer. The save is the last
// chance for pending changes: if it fails, they go with the object.
PlayerPrefs::~PlayerPrefs() {
    Detach();
    if (HasUnsavedChanges()) Save();
    if (gCurrent == this) gCurrent = nullptr;
}

PlayerPrefs* PlayerPrefs::Current() {
    return gCurrent;
}

void PlayerPrefs::SetCurrent(PlayerPrefs* store) {
    gCurrent = store;
}

// Expects the column order of Load's select: 0 key, 1 type, 2 value. The problem text is set only
// when nothing is returned.
std::optional<PlayerPrefs::Value> PlayerPrefs::ReadRow(const SqlStatement& row, std::string& problem) {
    if (row.ColumnType(1) != SQLITE_INTEGER) {
        problem = "its type is not a number";
        return std::nullopt;
    }
    // Taken before the value is read, since SQLite leaves a column's type undefined once a read
    // has converted it.
    const int valueType = row.ColumnType(2);
    switch (row.ColumnInt(1)) {
        case kInt: {
            // A whole number too large for SQLite's 64 bits is kept as a real number: not ours either.
            if (valueType != SQLITE_INTEGER) {
                problem = "an int that is not a whole number";
                return std::nullopt;
            }
            // Read as 64 bits and checked before narrowing: 3000000000 is refused here instead of
            // turning into -1294967296.
            const std::int64_t v = row.ColumnInt(2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                problem = "an int out of range (" + std::to_string(v) + ")";
                return std::nullopt;
            }
            return static_cast<int>(v);
        }
        case kFloat: {
            // SQLite keeps a NaN as NULL; the type column says it was a float all the same.
            if (valueType == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            // A value held as the whole number 3 still counts as a float. Above 2^24 the cast may
            // round, so 16777217 reads as 16777216.
            if (valueType == SQLITE_INTEGER) return static_cast<float>(row.ColumnInt(2));
            if (valueType != SQLITE_FLOAT) {
                problem = "a float that is not a number";
                return std::nullopt;
            }
            // The infinities were stored as such; a finite number past a float's range is not one of ours.
            const double d = row.ColumnDouble(2);
            // 1e39 is refused, as a float ends near 3.4e38 and casting beyond that is undefined;
            // an infinity skips the test and passes through the cast unchanged.
            if (std::isfinite(d) &&
                (d > std::numeric_limits<float>::max() || d < std::numeric_limits<float>::lowest())) {
                problem = "a float out of range";
                return std::nullopt;
            }
            return static_cast<float>(d);
        }
        case kString:
            if (valueType != SQLITE_TEXT) {
                problem = "a string that is not text";
                return std::nullopt;
            }
            return row.ColumnText(2);
        default:
            problem = "of unknown type " + std::to_string(row.ColumnInt(1));
            return std::nullopt;
    }
}

// Unreadable rows are only collected during the select and copied once its block has ended, so no
// insert runs while the table is being read. Nothing is queued here: a freshly loaded store has no
// unsaved changes.
void PlayerPrefs::Load() {
    std::vector<std::pair<std::string, std::string>> unreadable;
    {
        SqlStatement select(database_->connection(), "SELECT key, type, value FROM prefs");
        if (!select.ok()) {
            Log::Error("Preferences could not be read: " + database_->LastError());
            return;
        }
        int rc;
        while ((rc = select.Step()) == SQLITE_ROW) {
            std::string key = select.ColumnText(0);
            std::string problem;
            if (std::optional<Value> value = ReadRow(select, problem))
                values_.insert_or_assign(std::move(key), std::move(*value));
            else
                unreadable.emplace_back(std::move(key), std::move(problem));
        }
        // Rows read before the error stay loaded.
        if (rc != SQLITE_DONE) Log::Error("Preferences could not be read: " + database_->LastError());
    }
    for (const auto& [key, problem] : unreadable) KeepUnreadable(key, problem);
}

// The SQL compares with IS because = never matches NULL: an int row whose value is NULL would
// otherwise be copied again at every launch.
void PlayerPrefs::KeepUnreadable(const std::string& key, const std::string& problem) {
    // The row stays where it is until the game stores that key again; the copy outlives that. The same
    // row found at the next launch is not copied twice.
    SqlStatement copy(database_->connection(),
                      "INSERT INTO prefs_unreadable(key, type, value, problem, found) "
                      "SELECT key, type, value, ?2, ?3 FROM prefs AS p WHERE key = ?1 AND NOT EXISTS "
                      "(SELECT 1 FROM prefs_unreadable AS u WHERE u.key = p.key AND u.type IS p.type AND "
                      "u.value IS p.value)");
    bool kept = false;
    if (copy.ok()) {
        copy.Bind(1, key);
        copy.Bind(2, problem);
        copy.Bind(3, DateText::Format(LocalClock::Now(), "yyyy-MM-dd HH:mm:ss"));
        // Also true when an equal copy was already there, since an insert of no rows ends with
        // SQLITE_DONE too.
        kept = copy.Step() == SQLITE_DONE;
    }
    const std::string what = "Preference \"" + key + "\" in " + database_->file().filename().string() +
                             " could not be read (" + problem + ")";
    if (kept)
        Log::Error(what + "; it reads as absent, and a copy is kept in the table prefs_unreadable");
    else
        Log::Error(what + "; it reads as absent, and no copy of it could be made (" + database_->LastError() +
                   ")");
}

// No conversion between types: after SetFloat("x", 2), GetInt("x", 7) returns 7.
int PlayerPrefs::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// MarkChanged must run before the queue grows, or it would find unsaved changes already and never
// start the delay. The value is copied into the map first and moved into the queue last. Storing
// an equal value again still queues a write.
void PlayerPrefs::Put(std::string_view key, Value value) {
    MarkChanged();
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
}

// A later entry for a key replaces the earlier one, so a set followed by a delete leaves just the
// delete. If the key was never saved, that delete matches no row, which does no harm.
void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    MarkChanged();
    values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

// Earlier queued changes are dropped because the table-wide delete covers them; later ones queue
// on top. Set a, DeleteAll, set b: the flush empties the table, then writes b.
void PlayerPrefs::DeleteAll() {
    MarkChanged();
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

// Only the first change since the last save sets the time, so a value changed every frame cannot
// put off the write. With changes at 10.0 and 10.4, it falls due at 10.5.
void PlayerPrefs::MarkChanged() {
    if (!HasUnsavedChanges()) firstChangeAt_ = Now();
}

double PlayerPrefs::Now() const {
    return attachment_.Now();
}

// Includes keys queued for deletion, but not those removed by DeleteAll, so the list can be empty
// while HasUnsavedChanges is true.
std::vector<std::string> PlayerPrefs::UnsavedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : pending_) keys.push_back(key);
    return keys;
}

bool PlayerPrefs::Save() {
    return Flush(/*waitForLock=*/true);
}

bool PlayerPrefs::Flush(bool waitForLock) {
    if (!HasUnsavedChanges()) return true;
    // A frame does not wait for a lock another program holds: the changes stay pending for the next flush.
    StoreTransaction write(*database_, waitForLock);
    sqlite3* db = write.connection();
    // Leaves the queue and clearAll_ untouched, so the next flush repeats the whole set. Moving
    // firstChangeAt_ spaces the frame hook's retries by kFlushDelay instead of trying every frame.
    auto fail = [&](const std::string& what) {
        const std::string error = what + ": " + database_->LastError();
        if (!failing_)
            Log::Error("Preferences could not be saved, keeping them to try again (" + error + ")");
        failing_ = true;
        firstChangeAt_ = Now();
        return false;
    };
    if (!write.Begin()) return fail("begin");
    // Must precede the queued writes, which would otherwise be deleted with the rest.
    if (clearAll_ && !write.Exec("DELETE FROM prefs")) return fail("delete all");
    {
        SqlStatement upsert(db,
                            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        SqlStatement erase(db, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert.ok() || !erase.ok()) return fail("prepare");
        for (const auto& [key, value] : pending_) {
            SqlStatement& statement = value ? upsert : erase;
            // SQLite refuses new bindings on a statement that has been stepped until it is reset.
            statement.Reset();
            statement.Bind(1, key);
            if (value) {
                if (const int* i = std::get_if<int>(&*value)) {
                    statement.Bind(2, std::int64_t{kInt});
                    statement.Bind(3, std::int64_t{*i});
                } else if (const float* f = std::get_if<float>(&*value)) {
                    statement.Bind(2, std::int64_t{kFloat});
                    // Widening to double is exact, so ReadRow gets the same float back.
                    statement.Bind(3, static_cast<double>(*f));
                } else {
                    statement.Bind(2, std::int64_t{kString});
                    statement.Bind(3, std::get<std::string>(*value));
                }
            }
            if (statement.Step() != SQLITE_DONE) return fail("write \"" + key + "\"");
        }
    }
    if (!write.Commit()) return fail("commit");
    // Only now is the queue in the database; clearing it before the commit would lose the changes
    // if that failed.
    pending_.clear();
    clearAll_ = false;
    if (failing_) Log::Info("Preferences saved again after a failure");
    failing_ = false;
    return true;
}

void PlayerPrefs::AttachTo(Engine& engine) {
    attachment_.Attach(
        engine, [this] { OnFrameEnd(); }, [this] { Save(); });
    // Restarts the delay, so changes made before attaching wait a full kFlushDelay from here.
    firstChangeAt_ = Now();
}

void PlayerPrefs::Detach() {
    attachment_.Detach();
}

void PlayerPrefs::OnFrameEnd() {
    if (HasUnsavedChanges() && Now() - firstChangeAt_ >= kFlushDelay) Flush(/*waitForLock=*/false);
}

}  // namespace engine
