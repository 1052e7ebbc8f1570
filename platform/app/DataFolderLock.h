#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// One running game per data folder: an exclusive lock on a file in the folder, held for as long as the
// object (in the program, the process) lives. The system drops it when the process ends however it ends,
// so a killed game leaves no stale lock behind; a second game on the same folder is told so at once.
class DataFolderLock {
  public:
    // The lock file's name inside the data folder.
    static constexpr const char* kFileName = "bigcity.lock";

    // What trying to take the lock found.
    enum class Outcome {
        Held,           // the lock is this process's now
        HeldElsewhere,  // another process holds it
        Failed,         // the lock file could not be opened (see problem)
    };

    // Takes the lock on folder, creating the folder (0700) and the lock file (0600) if they are missing; the
    // lock file is never opened through a link. Never waits.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, Outcome& outcome,
                                                   std::string& problem);
    // Lets the lock go.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // The folder this lock holds.
    const std::filesystem::path& folder() const { return folder_; }

  private:
    DataFolderLock(std::filesystem::path folder, int fd) : folder_(std::move(folder)), fd_(fd) {}

    std::filesystem::path folder_;
    int fd_;
};

}  // namespace engine
