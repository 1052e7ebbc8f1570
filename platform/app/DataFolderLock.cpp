/*
 * Claims a data folder for one process: Acquire makes the folder, opens the lock file through
 * DataFolderFile and flocks it without waiting, then hands the descriptor to the returned object,
 * whose destructor closes it.
 */
#include "DataFolderLock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/app/DataFolderFile.h"

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, Outcome& outcome,
                                                        std::string& problem) {
    // Covers the early returns below; only a lock conflict or success overwrites it.
    outcome = Outcome::Failed;
    std::error_code ec;
    if (!DataFolderFile::MakeFolder(folder, ec)) {
        problem = "cannot create the data folder " + folder.string() + ": " + ec.message();
        return nullptr;
    }
    const std::filesystem::path file = folder / kFileName;
    const int fd = DataFolderFile::Open(file, DataFolderFile::Access::ReadWrite);
    if (fd < 0) {
        problem = DataFolderFile::Problem(file, errno);
        return nullptr;
    }
    // flock belongs to this open file, not to the process's other descriptors of it, and goes with the
    // last descriptor: the process's end.
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved before close, which may change errno and so hide the conflict tested for next.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            outcome = Outcome::HeldElsewhere;
            problem = "another bigcity is running on the data folder " + folder.string();
        } else {
            problem = "cannot lock " + file.string() + ": " + std::strerror(error);
        }
        return nullptr;
    }
    outcome = Outcome::Held;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(folder, fd));
}

// Only the descriptor goes; the lock file stays in the folder for the next Acquire to reopen.
DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

}  // namespace engine
