#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

// The file operations the binary save files are written through, POSIX-style: each answers -1 with errno
// set on failure. A save goes through the one in use, so that a test can put one in its place that fails
// a chosen write, sync, creation or rename the way a full or removed card would.
class SaveFileWriter {
  public:
    virtual ~SaveFileWriter() = default;

    // The writer in use: the one named with SetCurrent, or the real file system.
    static SaveFileWriter& Current();
    // Puts writer in use (nullptr: the real file system again) and answers the one named before, for the
    // caller to put back when its writer goes. The caller keeps its writer alive while in use.
    static SaveFileWriter* SetCurrent(SaveFileWriter* writer);

    // Creates path as a new file for writing (0600) and answers its descriptor, never opening whatever
    // stands at its name. With replaceLeftover, an entry already there (not a folder) is unlinked first.
    virtual int Create(const std::filesystem::path& path, bool replaceLeftover);
    // Writes up to size bytes; answers how many were written.
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    // Makes what was written to the file durable.
    virtual int Sync(int fd);
    // Closes the file (where a deferred write error can show).
    virtual int Close(int fd);
    // Replaces to with from in one step.
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes a rename in folder durable.
    virtual int SyncFolder(const std::filesystem::path& folder);
};
