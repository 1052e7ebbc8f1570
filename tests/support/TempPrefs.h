/*
 * Gives a test an empty preference store on disk: it makes a new folder, opens a database there
 * and sets the store over it as the current one, until the destructor puts the earlier store back
 * and deletes the folder.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"

// A fresh preference store in a folder of its own, the store in use for the life of the fixture.
class TempPrefs {
  public:
    TempPrefs() : folder_(MakeFolder()) {
        store_ = std::make_unique<engine::PlayerPrefs>(engine::Database::OpenInFolder(folder_));
        engine::PlayerPrefs::SetCurrent(store_.get());
    }
    ~TempPrefs() {
        if (engine::PlayerPrefs::Current() == store_.get()) engine::PlayerPrefs::SetCurrent(previous_);
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;

    engine::PlayerPrefs& store() { return *store_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    static std::filesystem::path MakeFolder() {
        // The process id keeps test programs running side by side apart, the counter the fixtures
        // within one program.
        static std::atomic<int> counter{0};
        auto folder = std::filesystem::temp_directory_path() /
                      ("bigcity_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::filesystem::path folder_;
    std::unique_ptr<engine::PlayerPrefs> store_;
    // Read before the constructor's body runs, so it holds the store that was current before
    // SetCurrent.
    engine::PlayerPrefs* previous_ = engine::PlayerPrefs::Current();
};
