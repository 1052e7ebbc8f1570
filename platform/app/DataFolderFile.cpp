#include "DataFolderFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Why something found at a name is not a file the game writes: 0 when it is one.
int Unsuitable(const struct stat& found) {
    if (S_ISLNK(found.st_mode)) return ELOOP;
    if (S_ISDIR(found.st_mode)) return EISDIR;
    if (!S_ISREG(found.st_mode)) return EINVAL;
    if (found.st_nlink > 1) return EMLINK;
    return 0;
}

// Closes fd keeping the errno of what went wrong before.
void CloseKeepingErrno(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ErrnoText(const std::filesystem::path& path, const char* what) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes bytes to fd, makes them durable first when sync is set, and closes it (where a deferred write
// error can show); false, with problem set, when any of it fails.
bool WriteAndClose(int fd, std::string_view bytes, bool sync, const std::filesystem::path& path,
                   std::string& problem) {
    bool ok = WriteAll(fd, bytes);
    if (!ok) problem = ErrnoText(path, "cannot write");
    if (ok && sync && ::fsync(fd) != 0) {
        ok = false;
        problem = ErrnoText(path, "cannot flush");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = ErrnoText(path, "cannot write");
    }
    return ok;
}

}  // namespace

bool DataFolderFile::MakeFolder(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    std::filesystem::path current;
    for (const auto& part : folder) {
        if (part.empty()) continue;
        current /= part;
        if (::mkdir(current.c_str(), kFolderMode) == 0) {
            // mkdir's mode passes through the umask; a folder of the player's data is the player's alone.
            ::chmod(current.c_str(), kFolderMode);
            continue;
        }
        if (errno != EEXIST) {
            error.assign(errno, std::generic_category());
            return false;
        }
        struct stat found {};
        if (::stat(current.c_str(), &found) != 0 || !S_ISDIR(found.st_mode)) {
            error = std::make_error_code(std::errc::not_a_directory);
            return false;
        }
    }
    return true;
}

int DataFolderFile::Open(const std::filesystem::path& path, Access access) {
    // O_NONBLOCK keeps a planted FIFO from stalling the open; it is refused below with anything else that
    // is not a plain file.
    int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_CREAT;
    switch (access) {
        case Access::Append:
            flags |= O_WRONLY | O_APPEND;
            break;
        case Access::ReadWrite:
            flags |= O_RDWR;
            break;
        case Access::CreateNew:
        case Access::ReplaceNew:
            flags |= O_WRONLY | O_EXCL;
            break;
    }
    int fd = ::open(path.c_str(), flags, kFileMode);
    // unlink never follows a link and refuses a folder.
    if (fd < 0 && errno == EEXIST && access == Access::ReplaceNew && ::unlink(path.c_str()) == 0)
        fd = ::open(path.c_str(), flags, kFileMode);
    if (fd < 0) return -1;
    struct stat found {};
    if (::fstat(fd, &found) != 0) {
        CloseKeepingErrno(fd);
        return -1;
    }
    if (const int why = Unsuitable(found)) {
        ::close(fd);
        errno = why;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A file created under a loose umask, or by an older build, is made private as it is opened.
    if ((found.st_mode & 07777) != kFileMode) ::fchmod(fd, kFileMode);
    return fd;
}

bool DataFolderFile::IsSafeToOpen(const std::filesystem::path& path) {
    struct stat found {};
    if (::lstat(path.c_str(), &found) != 0) return errno == ENOENT;
    if (const int why = Unsuitable(found)) {
        errno = why;
        return false;
    }
    return true;
}

std::string DataFolderFile::Problem(const std::filesystem::path& path, int error) {
    switch (error) {
        case ELOOP:
            return path.string() + " is a link; the game does not write through links in its data folder";
        case EMLINK:
            return path.string() +
                   " has other hard links; the game does not write through links in its data folder";
        case EISDIR:
        case EINVAL:
        case ENXIO:
            return path.string() + " is not a plain file";
        default:
            return "cannot open " + path.string() + " for writing: " + std::strerror(error);
    }
}

bool DataFolderFile::Replace(const std::filesystem::path& path, std::string_view bytes,
                             std::string& problem) {
    // rename would put a file in a link's place without a word; a link there is refused like any other.
    if (!IsSafeToOpen(path)) {
        problem = Problem(path, errno);
        return false;
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const int fd = Open(temporary, Access::ReplaceNew);
    if (fd < 0) {
        problem = Problem(temporary, errno);
        return false;
    }
    bool ok = WriteAndClose(fd, bytes, /*sync=*/true, temporary, problem);
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        problem = ErrnoText(path, "cannot replace");
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself survives a power cut once the folder is synced; failing that is not worth a failure.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool DataFolderFile::Append(const std::filesystem::path& path, std::string_view bytes, std::string& problem) {
    const int fd = Open(path, Access::Append);
    if (fd < 0) {
        problem = Problem(path, errno);
        return false;
    }
    return WriteAndClose(fd, bytes, /*sync=*/false, path, problem);
}

}  // namespace engine
