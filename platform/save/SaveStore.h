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
    // A store on the player database. The newest store is the current one.
    explicit SaveStore(std::shared_ptr<Database> database);
    // Stops being the current store.
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The store in use, or nullptr.
    static SaveStore* Current();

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
        auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        std::string problem;
        if (json.is_discarded())
            problem = "not valid JSON";
        else if (T record{}; RecordReader::Read(json, record, problem)) {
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
    // database refused; the stored value is then unchanged.
    template <FieldRecord T>
    bool Save(std::string_view key, const T& value) {
        return SaveText(key, RecordWriter::Write(value).dump());
    }

    // The stored text under key, as it is (for inspecting backups).
    std::optional<std::string> LoadText(std::string_view key) const;
    // Stores text under key as it is.
    bool SaveText(std::string_view key, std::string_view text);
    // Removes a key; false when the database refused.
    bool Delete(std::string_view key);

  private:
    enum class Read { Found, Missing, Failed };
    Read ReadText(std::string_view key, std::string& text) const;
    // Copies an unreadable value to "<key>.unreadable-<date>" (reusing an earlier copy of the same text) and
    // reports it; answers the backup key, or empty when even the copy failed.
    std::string KeepUnreadable(std::string_view key, const std::string& text, const std::string& problem);

    std::shared_ptr<Database> database_;
};

}  // namespace engine
