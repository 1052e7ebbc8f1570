/*
 * Passes save-file operations straight to POSIX calls, without retries, on whichever writer
 * Current() picks. A durable replacement runs Create, Write until all bytes are out, Sync, Close,
 * Rename, then SyncFolder on the folder holding the new name.
 */
#include "framework/base/SaveFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/app/DataFolderFile.h"

namespace {

SaveFileWriter gFileSystem;
// Borrowed, never deleted here; null selects gFileSystem.
SaveFileWriter* gCurrent = nullptr;

}  // namespace

SaveFileWriter& SaveFileWriter::Current() {
    return gCurrent ? *gCurrent : gFileSystem;
}

SaveFileWriter* SaveFileWriter::SetCurrent(SaveFileWriter* writer) {
    return std::exchange(gCurrent, writer);
}

int SaveFileWriter::Create(const std::filesystem::path& path, bool replaceLeftover) {
    // Created new, never through a link planted at the name, which would send the bytes outside the data
    // folder.
    return engine::DataFolderFile::Open(path, replaceLeftover ? engine::DataFolderFile::Access::ReplaceNew
                                                              : engine::DataFolderFile::Access::CreateNew);
}

// A short count is passed on as is: if 60 of 100 bytes go out, the caller must write the remaining
// 40.
ssize_t SaveFileWriter::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int SaveFileWriter::Sync(int fd) {
    return ::fsync(fd);
}

int SaveFileWriter::Close(int fd) {
    return ::close(fd);
}

// Both paths must be on one file system, or rename fails with EXDEV.
int SaveFileWriter::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str());
}

int SaveFileWriter::SyncFolder(const std::filesystem::path& folder) {
    // O_DIRECTORY makes the open fail when the path is not a folder.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int rc = ::fsync(fd);
    ::close(fd);
    return rc;
}
