#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/prefs/Database.h"
#include "platform/save/LoadResult.h"
#include "platform/save/RecordReader.h"
#include "platform/save/RecordWriter.h"

namespace engine {

// The save store: whole records under keys ("user_data" holds the player's progress), kept as JSON in the
// player database. Each Save is one transaction, so after a crash a key holds either the record before the
// save or the one after it, never a mix.
// Main thread only.
class SaveStore {
  public:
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
    // database refused; the stored value is then unchanged. A text field that is not valid UTF-8 is stored
    // with its bad bytes replaced by U+FFFD, and the log names the key and the field.
    template <FieldRecord T>
    bool Save(std::string_view key, const T& value) {
        return SaveJson(key, RecordWriter::Write(value));
    }

    // The stored text under key, as it is (for inspecting backups).
    std::optional<std::string> LoadText(std::string_view key) const;
    // Stores text under key as it is.
    bool SaveText(std::string_view key, std::string_view text);
    // Removes a key; false when the database refused.
    bool Delete(std::string_view key);

    // A stored record longer than this is not one of ours; it is kept aside unread.
    static constexpr std::size_t kMaxRecordBytes = std::size_t{4} << 20;

  private:
    enum class Read { Found, Missing, Failed };
    // What the lists of a record read from text of this size may take in memory.
    static std::size_t ReadBudget(std::size_t textSize) { return (std::size_t{1} << 20) + 16 * textSize; }
    bool SaveJson(std::string_view key, const nlohmann::ordered_json& json);
    Read ReadText(std::string_view key, std::string& text) const;
    // Copies an unreadable value to "<key>.unreadable-<date>" (reusing an earlier copy of the same text) and
    // reports it; answers the backup key, or empty when even the copy failed.
    std::string KeepUnreadable(std::string_view key, const std::string& text, const std::string& problem);

    std::shared_ptr<Database> database_;
};

}  // namespace engine
