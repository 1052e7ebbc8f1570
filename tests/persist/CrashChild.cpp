// Saves in a loop until it is killed, printing each counter once its save has returned. Run by the crash
// safety tests: "persist_crash_child save|prefs FOLDER".
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"
#include "tests/persist/CrashRecord.h"

namespace {

void Report(std::int64_t counter) {
    const std::string line = std::to_string(counter) + "\n";
    // One write per line: the parent reads whole lines, whatever moment the kill lands on.
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
}

int RunSaves(const std::shared_ptr<engine::Database>& db) {
    engine::SaveStore store(db);
    const auto start = store.Load<CrashRecord>("user_data");
    if (start.status == engine::LoadStatus::Unreadable) return 3;
    for (std::int64_t i = start.loaded() ? start.value.counter + 1 : 1;; ++i) {
        if (!store.Save("user_data", CrashRecord::Make(i))) return 5;
        Report(i);
    }
}

int RunPrefs(const std::shared_ptr<engine::Database>& db) {
    engine::PlayerPrefs prefs(db);
    for (int i = prefs.GetInt("counter") + 1;; ++i) {
        prefs.SetInt("counter", i);
        for (int k = 0; k < kCrashPrefKeys; ++k) prefs.SetInt("k" + std::to_string(k), i);
        prefs.SetFloat("half", static_cast<float>(i) * 0.5f);
        prefs.SetString("text", std::string(static_cast<std::size_t>(i % 2000), 's') + std::to_string(i));
        if (i % 7 == 0)
            prefs.DeleteKey("odd");
        else
            prefs.SetInt("odd", i);
        if (!prefs.Save()) return 5;
        Report(i);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    engine::Log::SetStderrEnabled(false);
    auto db = engine::Database::OpenInFolder(argv[2]);
    if (db->movedAside() || !db->isPersistent()) return 6;  // the last kill must not have damaged the file
    if (std::strcmp(argv[1], "save") == 0) return RunSaves(db);
    if (std::strcmp(argv[1], "prefs") == 0) return RunPrefs(db);
    return 2;
}
