#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/StoreAttachment.h"

namespace engine {

class Engine;
class SqlStatement;

// The preference store: small int, float and string values under string keys (settings, flags, counters).
// Reads and writes go to memory; the changes reach the database together, in one transaction, when Save is
// called, when the application pauses or quits, and at the latest about half a second after the first
// unsaved change (checked at the end of each frame once attached to an engine). A crash therefore loses at
// most that last half second, and never leaves half of a save behind. A stored row that does not read as
// its type (a number out of range, an unknown type) reads as absent; it is copied to the table
// prefs_unreadable and reported, and stays in place until the game stores that key again.
// Main thread only.
class PlayerPrefs {
  public:
    // How long a change may wait in memory before the frame hook writes it out, in real seconds.
    static constexpr double kFlushDelay = 0.5;

    // Loads every stored preference from the database.
    explicit PlayerPrefs(std::shared_ptr<Database> database);
    // Saves what is pending and lets go of the engine.
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // The store in use, or nullptr: the one its owner (the program's start, a test) named with SetCurrent.
    // Constructing a store does not make it the store in use.
    static PlayerPrefs* Current();
    // Makes store the store in use (nullptr: none). A store destroyed while in use leaves none in use.
    static void SetCurrent(PlayerPrefs* store);

    // The stored value, or fallback when the key is absent or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // Stores a value under key, replacing whatever the key held (of any type).
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    // Removes one key.
    void DeleteKey(std::string_view key);
    // Removes every key.
    void DeleteAll();

    // Writes every pending change in one transaction, waiting a moment for a lock another program holds.
    // On failure the changes stay pending (and are tried again by the frame hook); false is returned and
    // the failure logged once per failing stretch. The frame hook's own writes never wait for a lock.
    bool Save();
    // True while some change has not reached the database.
    bool HasUnsavedChanges() const { return clearAll_ || !pending_.empty(); }
    // The keys whose changes have not reached the database, in key order.
    std::vector<std::string> UnsavedKeys() const;
    // True from a failed write until the next one that succeeds.
    bool WriteFailing() const { return failing_; }

    // Saves on the engine's pause and quit and from its frame-end hook. The engine must outlive the
    // attachment (Detach, or destroy the store first).
    void AttachTo(Engine& engine);
    // Stops listening to the engine.
    void Detach();

  private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    // The value of one stored row (key, type, value), or nothing with the problem when it does not read.
    static std::optional<Value> ReadRow(const SqlStatement& row, std::string& problem);
    // Copies an unreadable row to the table prefs_unreadable and reports it.
    void KeepUnreadable(const std::string& key, const std::string& problem);
    void Put(std::string_view key, Value value);
    void MarkChanged();
    void OnFrameEnd();
    // Writes the pending changes; without waitForLock a lock held elsewhere fails the write at once.
    bool Flush(bool waitForLock);
    double Now() const;

    std::shared_ptr<Database> database_;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: delete the key
    bool clearAll_ = false;
    double firstChangeAt_ = 0;
    bool failing_ = false;

    StoreAttachment attachment_;
};

}  // namespace engine
