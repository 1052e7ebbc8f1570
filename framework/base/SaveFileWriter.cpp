#include "framework/base/SaveFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace {

SaveFileWriter gFileSystem;
SaveFileWriter* gCurrent = nullptr;

}  // namespace

SaveFileWriter& SaveFileWriter::Current() {
    return gCurrent ? *gCurrent : gFileSystem;
}

SaveFileWriter* SaveFileWriter::SetCurrent(SaveFileWriter* writer) {
    return std::exchange(gCurrent, writer);
}

int SaveFileWriter::Create(const std::filesystem::path& path, bool replaceLeftover) {
    // O_EXCL with O_NOFOLLOW: a link planted at the name would otherwise send the bytes outside the data
    // folder. unlink never follows a link, and refuses a folder.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST && replaceLeftover && ::unlink(path.c_str()) == 0)
        fd = ::open(path.c_str(), kFlags, 0644);
    return fd;
}

ssize_t SaveFileWriter::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int SaveFileWriter::Sync(int fd) {
    return ::fsync(fd);
}

int SaveFileWriter::Close(int fd) {
    return ::close(fd);
}

int SaveFileWriter::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str());
}

int SaveFileWriter::SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int rc = ::fsync(fd);
    ::close(fd);
    return rc;
}
