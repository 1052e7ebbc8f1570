#include "framework/base/FileData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/app/Application.h"
#include "platform/app/DateText.h"
#include "platform/app/LocalClock.h"

namespace {

// Larger files are not ours: refuse them rather than read them into memory.
constexpr std::uintmax_t kMaxFileSize = 64u * 1024u * 1024u;

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Writes the bytes to a new file and forces them to the disk before it is renamed over the old one.
void WriteDurably(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) ThrowErrno("cannot create", path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            errno = saved;
            ThrowErrno("cannot write", path);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        ThrowErrno("cannot flush", path);
    }
    if (::close(fd) != 0) ThrowErrno("cannot close", path);
}

// Makes the rename itself survive a power cut; a folder that cannot be synced is not worth a failure.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path FileData::PathOf(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string::npos || fileName.find('\0') != std::string::npos)
        throw std::invalid_argument("not a save file name: \"" + fileName + "\"");
    return engine::Application::persistentDataPath() / (fileName + ".gd");
}

void FileData::WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes, bool debugLog) {
    std::filesystem::path path = PathOf(fileName);
    std::filesystem::create_directories(path.parent_path());
    bool existed = std::filesystem::exists(path);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    try {
        WriteDurably(temporary, bytes);
        std::filesystem::rename(temporary, path);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    SyncFolder(path.parent_path());
    if (!debugLog) return;
    if (existed)
        engine::Log::Info("[FileData] Save Done: " + fileName + " " +
                          engine::DateText::Format(engine::LocalClock::Now(), "MM/dd/yyyy HH:mm:ss") + "\n" +
                          path.string());
    else
        engine::Log::Info("[FileData] Save Done: " + fileName + "\n" + path.string());
}

std::optional<std::vector<std::uint8_t>> FileData::ReadFile(const std::string& fileName, bool debugLog) {
    std::filesystem::path path = PathOf(fileName);
    if (!std::filesystem::exists(path)) {
        if (debugLog) engine::Log::Warning("[LoadData] Error " + fileName + " NOT found");
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(path);
    if (size > kMaxFileSize) throw std::runtime_error("save file too large: " + path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

void FileData::Delete(const std::string& fileName) {
    try {
        std::filesystem::path path = PathOf(fileName);
        if (std::filesystem::exists(path)) std::filesystem::remove(path);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}
