#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// How everything the game writes in the player's data folder is opened: never through a link found at the
// name (a planted link would send the player's data, or the game's writes, outside the folder), never onto
// something that is not a plain file, and private to the player whatever the umask: folders 0700, files
// 0600. Every writer of the folder goes through here; reading needs none of it.
class DataFolderFile {
  public:
    // The mode of a folder the game creates.
    static constexpr mode_t kFolderMode = 0700;
    // The mode of every file the game writes.
    static constexpr mode_t kFileMode = 0600;

    // How a file is opened for writing.
    enum class Access {
        Append,      // created if missing, written at its end (the journals)
        ReadWrite,   // created if missing, kept as it is (the database, the lock file)
        CreateNew,   // must not exist yet (a temporary file, a kept copy)
        ReplaceNew,  // as CreateNew, but a leftover file at the name is unlinked first
    };

    // Creates folder and any missing parent, each one it creates 0700. An existing folder is left as it is.
    // False, with error set, when it cannot be made or a file stands in its way.
    static bool MakeFolder(const std::filesystem::path& folder, std::error_code& error);

    // Opens path for writing as access says and answers its descriptor (close-on-exec), or -1 with errno
    // set: ELOOP for a symbolic link at the name, EMLINK for a file with other hard links, EISDIR or
    // EINVAL for something that is not a plain file. A file it creates or opens is made 0600.
    static int Open(const std::filesystem::path& path, Access access);

    // Checks that nothing at path is a link or other than a plain file (nothing at all is fine), for the
    // files a library opens itself; false with errno set as Open would.
    static bool IsSafeToOpen(const std::filesystem::path& path);

    // A sentence for a failed Open: names the file and, for a link, says links are refused.
    static std::string Problem(const std::filesystem::path& path, int error);

    // Writes bytes as the whole of path: into "path.tmp" (a leftover one replaced), synced, then renamed
    // over path, so that a crash keeps the old content. A link at path is refused, not replaced. False,
    // with problem set, when anything fails; path is then as it was.
    static bool Replace(const std::filesystem::path& path, std::string_view bytes, std::string& problem);

    // Writes bytes at the end of path (created if missing) in one write. False, with problem set, when the
    // file cannot be opened or the write fails.
    static bool Append(const std::filesystem::path& path, std::string_view bytes, std::string& problem);
};

}  // namespace engine
