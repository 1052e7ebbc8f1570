#include "SaveStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <vector>

#include "platform/app/DateText.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/SqlStatement.h"
#include "platform/prefs/StoreTransaction.h"

namespace engine {

namespace {

SaveStore* gCurrent = nullptr;

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

// True when text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, its first payload bits and the smallest code
        // point that needs that length. E2 82 AC builds up as 0x2, 0x82, 0x20AC, which is at least
        // 0x800 and passes; C0 80 gives 0, below 0x80, and is refused as overlong.
        std::size_t length;
        std::uint32_t min;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// The names of the fields (with list positions) whose texts are not valid UTF-8.
void FindBadTexts(const nlohmann::ordered_json& json, const std::string& at,
                  std::vector<std::string>& found) {
    // The path in at grows on the way down, so a bad text inside a list of records is reported as
    // "items"[2]."name".
    if (json.is_string()) {
        if (!IsUtf8(json.get_ref<const std::string&>())) found.push_back(at.empty() ? "the record" : at);
    } else if (json.is_object()) {
        for (const auto& [name, value] : json.items())
            FindBadTexts(value, at.empty() ? "\"" + name + "\"" : at + "." + "\"" + name + "\"", found);
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i)
            FindBadTexts(json[i], at + "[" + std::to_string(i) + "]", found);
    }
}

}  // namespace

SaveStore::SaveStore(std::shared_ptr<Database> database) : database_(std::move(database)) {}

SaveStore::~SaveStore() {
    // Comes first because the callbacks given to the engine capture this and must not outlive the
    // store.
    Detach();
    if (HasUnsavedChanges()) SavePending();
    // Keeps Current from handing out a destroyed store; a different store made current meanwhile
    // is left alone.
    if (gCurrent == this) gCurrent = nullptr;
}

SaveStore* SaveStore::Current() {
    return gCurrent;
}

void SaveStore::SetCurrent(SaveStore* store) {
    gCurrent = store;
}

SaveStore::Read SaveStore::ReadText(std::string_view key, std::string& text) const {
    // A write not yet in the database is what the store holds for the key.
    if (auto kept = pending_.find(key); kept != pending_.end()) {
        // An empty optional is a deletion not yet committed, so a row still in the table must not
        // show through.
        if (!kept->second) return Read::Missing;
        text = *kept->second;
        return Read::Found;
    }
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
    // A failed read counts as existing; only a definite absence answers false.
    return ReadText(key, text) != Read::Missing;
}

std::optional<std::string> SaveStore::LoadText(std::string_view key) const {
    std::string text;
    if (ReadText(key, text) != Read::Found) return std::nullopt;
    return text;
}

bool SaveStore::SaveText(std::string_view key, std::string_view text) {
    return Write(key, std::string(text));
}

bool SaveStore::Delete(std::string_view key) {
    return Write(key, std::nullopt);
}

// A later change to the same key replaces the pending one. False means not committed yet: the
// change stays in pending_, where reads find it and later flushes pick it up.
bool SaveStore::Write(std::string_view key, std::optional<std::string> text) {
    const bool removing = !text;
    pending_.insert_or_assign(std::string(key), std::move(text));
    return Flush(/*waitForLock=*/false, (removing ? "deleted: " : "written: ") + Quoted(key));
}

std::vector<std::string> SaveStore::UnsavedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, text] : pending_) keys.push_back(key);
    return keys;
}

bool SaveStore::SavePending() {
    return Flush(/*waitForLock=*/true, {});
}

bool SaveStore::Flush(bool waitForLock, const std::string& what) {
    if (pending_.empty()) return true;
    StoreTransaction write(*database_, waitForLock);
    sqlite3* db = write.connection();
    auto fail = [&]() {
        const std::string error = database_->LastError();
        if (!what.empty())
            Log::Error("Saved data could not be " + what + " (" + error +
                       "); it is kept to be written again");
        else if (!failing_)
            Log::Error("Saved data could not be written, keeping it to try again (" + error + ")");
        failing_ = true;
        failedAt_ = Now();
        return false;
    };
    if (!write.Begin()) return fail();
    {
        SqlStatement upsert(db,
                            "INSERT INTO saves(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        SqlStatement erase(db, "DELETE FROM saves WHERE key = ?1");
        if (!upsert.ok() || !erase.ok()) return fail();
        for (const auto& [key, text] : pending_) {
            SqlStatement& statement = text ? upsert : erase;
            statement.Reset();
            statement.Bind(1, key);
            if (text) statement.Bind(2, *text);
            if (statement.Step() != SQLITE_DONE) return fail();
        }
    }
    if (!write.Commit()) return fail();
    pending_.clear();
    if (failing_) Log::Info("Saved data written again after a failure");
    failing_ = false;
    return true;
}

void SaveStore::AttachTo(Engine& engine) {
    attachment_.Attach(
        engine, [this] { OnFrameEnd(); }, [this] { SavePending(); });
    // Set after attaching, because Now reads the attachment's clock; changes already pending wait
    // a full kRetryDelay from here.
    failedAt_ = Now();
}

void SaveStore::Detach() {
    attachment_.Detach();
}

void SaveStore::OnFrameEnd() {
    if (HasUnsavedChanges() && Now() - failedAt_ >= kRetryDelay) Flush(/*waitForLock=*/false, {});
}

double SaveStore::Now() const {
    return attachment_.Now();
}

bool SaveStore::SaveJson(std::string_view key, const nlohmann::ordered_json& json) {
    std::vector<std::string> bad;
    FindBadTexts(json, "", bad);
    // By default dump throws on a text that is not valid UTF-8, so the plain call is kept for
    // records where none was found.
    if (bad.empty()) return SaveText(key, json.dump());
    std::string fields;
    for (const std::string& name : bad) fields += (fields.empty() ? "" : ", ") + name;
    Log::Warning("Saved data of " + Quoted(key) + " holds text that is not valid UTF-8 in " + fields +
                 "; it is stored with the bad bytes replaced");
    // The same compact form as the plain dump, with U+FFFD in place of the bad bytes.
    return SaveText(key, json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// Nothing here writes to key itself, so the original value stays where it is; the copy goes under
// a key of its own.
std::string SaveStore::KeepUnreadable(std::string_view key, const std::string& text,
                                      const std::string& problem) {
    // The query below compares this prefix through substr and not LIKE, so a % or _ in a key is
    // matched literally and not as a wildcard.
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
