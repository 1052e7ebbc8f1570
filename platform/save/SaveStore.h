#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Event.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/StoreAttachment.h"
#include "platform/save/LoadResult.h"
#include "platform/save/RecordReader.h"
#include "platform/save/RecordWriter.h"

namespace engine {

class Engine;

// The save store: whole records under keys ("user_data" holds the player's progress), kept as JSON in the
// player database. Each Save is one transaction, so after a crash a key holds either the record before the
// save or the one after it, never a mix.
//
// A write the database refuses (a full or failing disk, a lock another program holds) is not dropped: the
// store keeps it and writes it, in one transaction with the writes that piled up meanwhile, at the next Save
// or Delete, at the frame end (about half a second after the failure, once attached to an engine), on pause
// and quit, and when the store goes. Until then Load answers the kept record. A write made during play never
// waits for a lock: it stays kept for the next try instead of stalling the frame.
// Main thread only.
class SaveStore {
  public:
    // How long after a failed write the frame hook tries again, in real seconds.
    static constexpr double kRetryDelay = 0.5;

    // A store on the player database.
    explicit SaveStore(std::shared_ptr<Database> database);
    // Stops being the store in use, if it was.
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The store in use, or nullptr: the one its owner (the program's start, a test) named with SetCurrent.
    // Constructing a store does not make it the store in use.
    static SaveStore* Current();
    // Makes store the store in use (nullptr: none). A store destroyed while in use leaves none in use.
    static void SetCurrent(SaveStore* store);

    // True when something is stored under key. Also true when the database cannot be asked, so that no
    // caller stores a fresh record over a value it merely failed to see.
    bool Exists(std::string_view key) const;

    // Reads the record stored under key. A value that cannot be read as a T is copied to a backup key,
    // logged, and answered as Unreadable with the record's defaults; the value itself is left in place.
    template <FieldRecord T>
    LoadResult<T> Load(std::string_view key) {
        LoadResult<T> result;
        std::string text;
        switch (ReadText(key, text)) {
            case Read::Missing:
                return result;
            case Read::Failed:
                result.status = LoadStatus::Unreadable;
                result.problem = "the database could not be read";
                return result;
            case Read::Found:
                break;
        }
        std::string problem;
        if (text.size() > kMaxRecordBytes) {
            problem = "larger than any record (" + std::to_string(text.size()) + " bytes)";
        } else if (auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
                   json.is_discarded()) {
            problem = "not valid JSON";
        } else if (T record{}; RecordReader::Read(json, record, problem, ReadBudget(text.size()))) {
            result.status = LoadStatus::Loaded;
            result.value = std::move(record);
            return result;
        }
        result.status = LoadStatus::Unreadable;
        result.problem = problem;
        result.backupKey = KeepUnreadable(key, text, problem);
        return result;
    }

    // Stores a record under key, replacing what was there, in one transaction. False (and logged) when the
    // database refused; the stored value is then unchanged and the record is kept to be written later (see
    // above). A text field that is not valid UTF-8 is stored with its bad bytes replaced by U+FFFD, and the
    // log names the key and the field.
    template <FieldRecord T>
    bool Save(std::string_view key, const T& value) {
        return SaveJson(key, RecordWriter::Write(value));
    }

    // The stored text under key, as it is (for inspecting backups).
    std::optional<std::string> LoadText(std::string_view key) const;
    // Stores text under key as it is; false when the database refused (the text is kept for later).
    bool SaveText(std::string_view key, std::string_view text);
    // Removes a key; false when the database refused (the removal is kept for later).
    bool Delete(std::string_view key);
    // Writes every kept write now, waiting a moment for a lock; true when none is left.
    bool SavePending();
    // True while some write has not reached the database.
    bool HasUnsavedChanges() const { return !pending_.empty(); }
    // The keys whose writes have not reached the database, in key order.
    std::vector<std::string> UnsavedKeys() const;
    // True from a failed write until the next one that succeeds.
    bool WriteFailing() const { return failing_; }

    // Writes what is kept on the engine's pause and quit and retries from its frame-end hook. The engine
    // must outlive the attachment (Detach, or destroy the store first).
    void AttachTo(Engine& engine);
    // Stops listening to the engine.
    void Detach();

    // A stored record longer than this is not one of ours; it is kept aside unread.
    static constexpr std::size_t kMaxRecordBytes = std::size_t{4} << 20;

  private:
    enum class Read { Found, Missing, Failed };
    // What the lists of a record read from text of this size may take in memory.
    static std::size_t ReadBudget(std::size_t textSize) { return (std::size_t{1} << 20) + 16 * textSize; }
    bool SaveJson(std::string_view key, const nlohmann::ordered_json& json);
    // Queues one write (nullopt: remove the key) and writes everything queued.
    bool Write(std::string_view key, std::optional<std::string> text);
    // Writes everything queued in one transaction; without waitForLock a lock held elsewhere fails it at
    // once. what names the caller's write for the log (empty: a retry, logged only once per stretch).
    bool Flush(bool waitForLock, const std::string& what);
    void OnFrameEnd();
    double Now() const;
    Read ReadText(std::string_view key, std::string& text) const;
    // Copies an unreadable value to "<key>.unreadable-<date>" (reusing an earlier copy of the same text) and
    // reports it; answers the backup key, or empty when even the copy failed.
    std::string KeepUnreadable(std::string_view key, const std::string& text, const std::string& problem);

    std::shared_ptr<Database> database_;
    std::map<std::string, std::optional<std::string>, std::less<>> pending_;  // nullopt: remove the key
    bool failing_ = false;
    double failedAt_ = 0;

    StoreAttachment attachment_;
};

}  // namespace engine
