#include "PlayerPrefs.h"

#include <sqlite3.h>

#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/SqlStatement.h"

namespace engine {

namespace {

PlayerPrefs* gCurrent = nullptr;

// Type tags of the prefs table; stored, so never renumber them.
enum TypeTag : int { kInt = 0, kFloat = 1, kString = 2 };

}  // namespace

PlayerPrefs::PlayerPrefs(std::shared_ptr<Database> database) : database_(std::move(database)) {
    Load();
    gCurrent = this;
}

PlayerPrefs::~PlayerPrefs() {
    Detach();
    if (HasUnsavedChanges()) Save();
    if (gCurrent == this) gCurrent = nullptr;
}

PlayerPrefs* PlayerPrefs::Current() {
    return gCurrent;
}

void PlayerPrefs::Load() {
    SqlStatement select(database_->connection(), "SELECT key, type, value FROM prefs");
    if (!select.ok()) {
        Log::Error("Preferences could not be read: " + database_->LastError());
        return;
    }
    int rc;
    while ((rc = select.Step()) == SQLITE_ROW) {
        std::string key = select.ColumnText(0);
        switch (select.ColumnInt(1)) {
            case kInt:
                values_[key] = static_cast<int>(select.ColumnInt(2));
                break;
            case kFloat:
                // SQLite keeps a NaN as NULL; the type column says it was a float all the same.
                values_[key] = select.ColumnType(2) == SQLITE_NULL
                                   ? std::numeric_limits<float>::quiet_NaN()
                                   : static_cast<float>(select.ColumnDouble(2));
                break;
            case kString:
                values_[key] = select.ColumnText(2);
                break;
            default:
                Log::Warning("Preference of unknown type ignored: " + key);
        }
    }
    if (rc != SQLITE_DONE) Log::Error("Preferences could not be read: " + database_->LastError());
}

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

void PlayerPrefs::Put(std::string_view key, Value value) {
    MarkChanged();
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    MarkChanged();
    values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    MarkChanged();
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

void PlayerPrefs::MarkChanged() {
    if (!HasUnsavedChanges()) firstChangeAt_ = Now();
}

double PlayerPrefs::Now() const {
    return engine_ ? engine_->time().realtimeSinceStartup : 0.0;
}

bool PlayerPrefs::Save() {
    if (!HasUnsavedChanges()) return true;
    sqlite3* db = database_->connection();
    auto fail = [&](const std::string& what) {
        const std::string error = what + ": " + database_->LastError();
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!failing_)
            Log::Error("Preferences could not be saved, keeping them to try again (" + error + ")");
        failing_ = true;
        firstChangeAt_ = Now();
        return false;
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
    if (clearAll_ && sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("delete all");
    {
        SqlStatement upsert(db,
                            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        SqlStatement erase(db, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert.ok() || !erase.ok()) return fail("prepare");
        for (const auto& [key, value] : pending_) {
            SqlStatement& statement = value ? upsert : erase;
            statement.Reset();
            statement.Bind(1, key);
            if (value) {
                if (const int* i = std::get_if<int>(&*value)) {
                    statement.Bind(2, std::int64_t{kInt});
                    statement.Bind(3, std::int64_t{*i});
                } else if (const float* f = std::get_if<float>(&*value)) {
                    statement.Bind(2, std::int64_t{kFloat});
                    statement.Bind(3, static_cast<double>(*f));
                } else {
                    statement.Bind(2, std::int64_t{kString});
                    statement.Bind(3, std::get<std::string>(*value));
                }
            }
            if (statement.Step() != SQLITE_DONE) return fail("write \"" + key + "\"");
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
    pending_.clear();
    clearAll_ = false;
    if (failing_) Log::Info("Preferences saved again after a failure");
    failing_ = false;
    return true;
}

void PlayerPrefs::AttachTo(Engine& engine) {
    Detach();
    engine_ = &engine;
    firstChangeAt_ = Now();
    frameHook_ = engine.AddHook(FramePhase::FrameEnd, [this] { OnFrameEnd(); });
    // Going to the background is the last moment a phone reliably lets the game write.
    pauseToken_ = engine.applicationPauseChanged.Add([this](bool paused) {
        if (paused) Save();
    });
    quitToken_ = engine.applicationQuitting.Add([this] { Save(); });
}

void PlayerPrefs::Detach() {
    if (!engine_) return;
    engine_->RemoveHook(FramePhase::FrameEnd, frameHook_);
    engine_->applicationPauseChanged.Remove(pauseToken_);
    engine_->applicationQuitting.Remove(quitToken_);
    engine_ = nullptr;
}

void PlayerPrefs::OnFrameEnd() {
    if (HasUnsavedChanges() && Now() - firstChangeAt_ >= kFlushDelay) Save();
}

}  // namespace engine
