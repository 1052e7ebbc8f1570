#pragma once

#include <array>

#include "framework/base/SaveFileWriter.h"

namespace testing_support {

// The file operations of a binary save that a fault can be put on.
enum class SaveFileOp { Create, Write, Sync, Close, Rename };

// A save file writer for tests that fails the nth creation, write, sync, close or rename with an I/O
// error or a full disk (errno EIO or ENOSPC). A failing write first writes half of its bytes, as a write cut
// short does; a failing close still lets go of the file, as close does. A sticky fault makes every later
// call fail too, like a card taken out, until Clear. Syncs are answered here without reaching the disk, as
// the file layer of the database tests does. Puts itself in use for its lifetime, and the writer in use
// before it back when it goes.
class FaultFileWriter : public SaveFileWriter {
  public:
    FaultFileWriter();
    ~FaultFileWriter() override;
    FaultFileWriter(const FaultFileWriter&) = delete;
    FaultFileWriter& operator=(const FaultFileWriter&) = delete;

    // Fails the nth call of op counted from now (1 is the next one), with errno error; with sticky, every
    // call after it too.
    void Arm(SaveFileOp op, int nth, int error, bool sticky);
    // No fault any more; the counts start again from zero.
    void Clear();
    // How many calls of op were counted since the last Arm or Clear.
    int Count(SaveFileOp op) const { return counts_[static_cast<int>(op)]; }
    // True once the armed fault has hit.
    bool fired() const { return fired_; }

    int Create(const std::filesystem::path& path, bool replaceLeftover) override;
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    // Answered without the disk and never failed: a save does not fail over it.
    int SyncFolder(const std::filesystem::path& folder) override;

  private:
    // True when this call of op is to fail (errno is then set).
    bool Fails(SaveFileOp op);

    SaveFileWriter* earlier_;  // the writer in use before this one, put back when this one goes
    std::array<int, 5> counts_{};
    bool armed_ = false;
    SaveFileOp op_ = SaveFileOp::Write;
    int nth_ = 0;
    int error_ = 0;
    bool sticky_ = false;
    bool fired_ = false;
    bool dead_ = false;
};

}  // namespace testing_support
