/*
 * Stores each record as one file and replaces it in a single step: the bytes go to a temporary
 * file, are flushed, and are then renamed over the old save. Creating, writing, flushing and
 * renaming pass through the current SaveFileWriter, and helpers turn its error results into
 * exceptions. Reading tells a missing file, which is normal, from an unreadable one, which raises
 * an exception. The templates in the header catch these and, for a failed load, call
 * ReportUnreadable, which has KeepCopy set the file aside before a later save can replace it.
 */
#include "framework/base/FileData.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "framework/base/SaveFileWriter.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolderFile.h"
#include "platform/app/DateText.h"
#include "platform/app/LocalClock.h"

namespace {

// Larger files are not ours: refuse them rather than read them into memory.
constexpr std::uintmax_t kMaxFileSize = 64u * 1024u * 1024u;

// Call it straight after the failing operation, since it reads errno and another call could
// overwrite that.
[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// An open file descriptor, closed through the writer when it goes.
class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        // A negative descriptor means the open failed or Close has already run, so there is
        // nothing to release. The result is dropped here because a destructor should not throw;
        // use Close where it matters.
        if (fd_ >= 0) SaveFileWriter::Current().Close(fd_);
    }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // reused for another file.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }
    // Closes now, reporting a failure (a close can be where a write error shows).
    void Close(const std::filesystem::path& path) {
        const int fd = fd_;
        // Cleared before closing, so that the destructor does not close it again when ThrowErrno
        // unwinds.
        fd_ = -1;
        if (SaveFileWriter::Current().Close(fd) != 0) ThrowErrno("cannot close", path);
    }

  private:
    int fd_;
};

// Creates path as a new file (see SaveFileWriter::Create).
int CreateExclusive(const std::filesystem::path& path, bool replaceLeftover) {
    const int fd = SaveFileWriter::Current().Create(path, replaceLeftover);
    if (fd < 0) {
        // Kept in a local because building the message may itself change errno.
        const int error = errno;
        throw std::system_error(error, std::generic_category(), engine::DataFolderFile::Problem(path, error));
    }
    return fd;
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < size) {
        // A write may take fewer bytes than offered. If 60 of 100 are accepted, the next call
        // starts at offset 60 with 40 left.
        ssize_t n = SaveFileWriter::Current().Write(fd, data + done, size - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            ThrowErrno("cannot write", path);
        }
        done += static_cast<std::size_t>(n);
    }
}

// Syncs, then closes, and treats either failure as a failed write. Callers rely on this having
// succeeded before they rename the file or report it as kept.
void Flush(OpenFile& file, const std::filesystem::path& path) {
    if (SaveFileWriter::Current().Sync(file.fd()) != 0) ThrowErrno("cannot flush", path);
    file.Close(path);
}

void Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (SaveFileWriter::Current().Rename(from, to) != 0)
        ThrowErrno("cannot replace " + to.string() + " with", from);
}

// Makes the rename itself survive a power cut; a folder that cannot be synced is not worth a failure.
void SyncFolder(const std::filesystem::path& folder) {
    SaveFileWriter::Current().SyncFolder(folder);
}

}  // namespace

std::filesystem::path FileData::PathOf(const std::string& fileName) {
    // The name must be a single plain path element. A zero byte is refused too, because system
    // calls take it as the end of the path and would open a different file.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string::npos || fileName.find('\0') != std::string::npos)
        throw std::invalid_argument("not a save file name: \"" + fileName + "\"");
    return engine::Application::persistentDataPath() / (fileName + ".gd");
}

// Until the rename, the old save is untouched, so a failure at any earlier step costs only the
// temporary file. Exceptions go on to Save, which logs them.
void FileData::WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes, bool debugLog) {
    std::filesystem::path path = PathOf(fileName);
    std::error_code folderError;
    if (!engine::DataFolderFile::MakeFolder(path.parent_path(), folderError))
        throw std::system_error(folderError, "cannot create " + path.parent_path().string());
    // Asked before the rename, after which the file is there either way. It only selects the log
    // message.
    bool existed = std::filesystem::exists(path);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // Stays false if creation fails, so the cleanup removes only a temporary file that this call
    // made.
    bool created = false;
    try {
        OpenFile file(CreateExclusive(temporary, true));
        created = true;
        WriteAll(file.fd(), bytes.data(), bytes.size(), temporary);
        Flush(file, temporary);
        // Must follow Flush: renaming first could leave the save's name on incomplete data after a
        // power cut.
        Replace(temporary, path);
    } catch (...) {
        std::error_code ignored;
        if (created) std::filesystem::remove(temporary, ignored);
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

// An empty optional means only that no file exists. A file of zero bytes gives an empty vector
// instead, which the caller still tries to decode.
std::optional<std::vector<std::uint8_t>> FileData::ReadFile(const std::string& fileName, bool debugLog) {
    std::filesystem::path path = PathOf(fileName);
    if (!std::filesystem::exists(path)) {
        if (debugLog) engine::Log::Warning("[LoadData] Error " + fileName + " NOT found");
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(path);
    // Checked before the buffer is allocated, as the buffer takes its length from the file.
    if (size > kMaxFileSize) throw std::runtime_error("save file too large: " + path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Fewer bytes than the size measured above count as a failure, so a partial record is not
    // passed on for decoding.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

// Runs inside the catch block of Load, which then answers the default value. A rejected name also
// ends up here, since PathOf throws during the load.
void FileData::ReportUnreadable(const std::string& fileName, const std::exception& error) {
    engine::Log::Exception(
        std::runtime_error("save file \"" + fileName + ".gd\" could not be read: " + error.what()));
    std::filesystem::path path;
    try {
        path = PathOf(fileName);
    } catch (const std::exception&) {
        return;  // not a name of ours: there is no file to keep
    }
    std::error_code ec;
    // The error_code form answers false for a missing file instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    std::filesystem::path copy = KeepCopy(path);
    if (copy.empty())
        engine::Log::Error("Save file \"" + fileName +
                           ".gd\" could not be read and no copy of it could be made");
    else
        engine::Log::Error("Save file \"" + fileName + ".gd\" could not be read; a copy is kept as \"" +
                           copy.filename().string() + "\"");
}

namespace {

// Sizes are compared first, so files of different length are told apart without reading them. A
// file that cannot be measured or opened counts as different, which leads to a further copy rather
// than a skipped one.
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::file_size(a, ec) != std::filesystem::file_size(b, ec) || ec) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return x && y && std::equal(std::istreambuf_iterator<char>(x), {}, std::istreambuf_iterator<char>(y), {});
}

}  // namespace

std::filesystem::path FileData::KeepCopy(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".unreadable-";
    std::error_code ec;
    // The same unreadable file found at every launch is kept once.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests whether the name starts with the prefix. Contents are
        // compared last, only for regular files that carry it.
        if (name.rfind(prefix, 0) == 0 && entry.is_regular_file(ec) && SameContent(path, entry.path()))
            return entry.path();
    }
    const std::string stamp = prefix + engine::DateText::Format(engine::LocalClock::Now(), "yyyyMMdd-HHmmss");
    std::filesystem::path target = path.parent_path() / stamp;
    // A second copy within the same second gets "-2", the next "-3". symlink_status looks at the
    // link itself, so even a link that points nowhere counts as a taken name.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
        target = path.parent_path() / (stamp + "-" + std::to_string(n));
    bool created = false;
    try {
        OpenFile from(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (from.fd() < 0) ThrowErrno("cannot open", path);
        // Unlike the temporary file of a save, nothing already at this name may be replaced, as it
        // could be an earlier copy.
        OpenFile to(CreateExclusive(target, false));
        created = true;
        std::vector<std::uint8_t> chunk(64 * 1024);
        for (;;) {
            ssize_t n = ::read(from.fd(), chunk.data(), chunk.size());
            // An interrupted read is repeated; zero bytes, tested below, marks the end of the
            // file.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ThrowErrno("cannot read", path);
            if (n == 0) break;
            WriteAll(to.fd(), chunk.data(), static_cast<std::size_t>(n), target);
        }
        Flush(to, target);
        SyncFolder(path.parent_path());
        return target;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        // Both descriptors are closed by now, as leaving the try block destroyed them. A
        // half-written copy is removed so it is not mistaken for a full one, and the empty path
        // tells the caller that none was kept.
        if (created) std::filesystem::remove(target, ec);
        return {};
    }
}

// A missing file is no error. A name PathOf rejects is logged like a failed removal, and neither
// reaches the caller.
void FileData::Delete(const std::string& fileName) {
    try {
        std::filesystem::path path = PathOf(fileName);
        if (std::filesystem::exists(path)) std::filesystem::remove(path);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}
