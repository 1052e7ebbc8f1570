/*
 * Puts one deadline on the database's lock waits at quit, then flushes both stores and turns
 * whatever they still report as unsaved into one sentence. Begin has to run before the last
 * writes, because Finish sets no deadline of its own.
 */
#include "platform/save/FinalSave.h"

#include <chrono>
#include <thread>
#include <vector>

#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"

namespace engine {

namespace {

// "the <one> "a"" or "the <many> "a", "b"".
std::string Named(const char* one, const char* many, const std::vector<std::string>& keys) {
    std::string text = std::string("the ") + (keys.size() == 1 ? one : many) + " ";
    for (std::size_t i = 0; i < keys.size(); ++i) text += (i ? ", \"" : "\"") + keys[i] + "\"";
    return text;
}

}  // namespace

void FinalSave::Begin(Database& database) {
    Begin(database, std::make_shared<SteadyClock>(),
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); });
}

void FinalSave::Begin(Database& database, std::shared_ptr<const Clock> clock,
                      std::function<void(double)> pause) {
    database.SetLockDeadline(kLongestWait, std::move(clock), std::move(pause));
}

std::string FinalSave::Finish(Database& database, PlayerPrefs& prefs, SaveStore& saves) {
    saves.SavePending();
    prefs.Save();
    std::vector<std::string> parts;
    // Asked only after both saves were tried, so a failure in one store does not keep the other
    // from being written.
    if (saves.HasUnsavedChanges())
        parts.push_back(Named("saved record", "saved records", saves.UnsavedKeys()));
    if (const std::vector<std::string> keys = prefs.UnsavedKeys(); !keys.empty())
        parts.push_back(Named("preference", "preferences", keys));
    else if (prefs.HasUnsavedChanges())
        parts.push_back("the removal of every preference");
    if (parts.empty()) return "";
    std::string text = parts[0];
    // There are at most two parts, since the two preference branches exclude each other.
    if (parts.size() > 1) text += " and " + parts[1];
    return text + " could not be stored in " + database.file().filename().string();
}

}  // namespace engine
