/*
 * Create, Write, Sync, Close and Rename first ask Fails, which counts the call, compares it with
 * the armed fault and sets errno. Calls let through go on to the base writer, except syncs, which
 * just succeed.
 */
#include "tests/support/FaultFileWriter.h"

#include <cerrno>

namespace testing_support {

FaultFileWriter::FaultFileWriter() : earlier_(SetCurrent(this)) {}

FaultFileWriter::~FaultFileWriter() {
    // A writer put in use after this one stays in place.
    if (&Current() == this) SetCurrent(earlier_);
}

void FaultFileWriter::Arm(SaveFileOp op, int nth, int error, bool sticky) {
    Clear();
    armed_ = true;
    op_ = op;
    nth_ = nth;
    error_ = error;
    sticky_ = sticky;
}

void FaultFileWriter::Clear() {
    counts_ = {};
    armed_ = false;
    fired_ = false;
    dead_ = false;
}

bool FaultFileWriter::Fails(SaveFileOp op) {
    bool fails = dead_;
    if (!dead_) {
        // Once dead, calls are no longer counted: with a sticky fault on write 2, the write count
        // stays at 2 while calls of every kind through here fail.
        const int count = ++counts_[static_cast<int>(op)];
        fails = armed_ && op == op_ && count == nth_;
        if (fails) {
            fired_ = true;
            dead_ = sticky_;
        }
    }
    if (fails) errno = error_;
    return fails;
}

int FaultFileWriter::Create(const std::filesystem::path& path, bool replaceLeftover) {
    if (Fails(SaveFileOp::Create)) return -1;
    return SaveFileWriter::Create(path, replaceLeftover);
}

ssize_t FaultFileWriter::Write(int fd, const void* data, std::size_t size) {
    if (Fails(SaveFileOp::Write)) {
        // The real write below may change errno, so the injected error is kept and restored.
        const int error = errno;
        // 5 bytes leave 2 in the file; 1 byte leaves none.
        if (size > 1) SaveFileWriter::Write(fd, data, size / 2);
        errno = error;
        return -1;
    }
    return SaveFileWriter::Write(fd, data, size);
}

int FaultFileWriter::Sync(int) {
    return Fails(SaveFileOp::Sync) ? -1 : 0;
}

int FaultFileWriter::Close(int fd) {
    if (Fails(SaveFileOp::Close)) {
        const int error = errno;
        SaveFileWriter::Close(fd);
        errno = error;
        return -1;
    }
    return SaveFileWriter::Close(fd);
}

int FaultFileWriter::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (Fails(SaveFileOp::Rename)) return -1;
    return SaveFileWriter::Rename(from, to);
}

int FaultFileWriter::SyncFolder(const std::filesystem::path&) {
    return 0;
}

}  // namespace testing_support
