/*
 * Puts a layer between SQLite and its default file layer that can make opens, writes, syncs and
 * truncates fail on demand. Open places a small header before the default layer's file structure,
 * and the file methods use it to find that structure and to learn whether the file lies in the
 * watched folder. Calls that can fail ask the one FaultVfs instance, whose Hit counts them against
 * the armed fault; nearly everything else is forwarded unchanged. Watch has to come before the
 * database is opened, because a file's watched mark is set once, at its opening.
 */
#include "tests/support/FaultVfs.h"

#include <cstring>

namespace testing_support {

namespace {

// One open file: our header, then the default layer's own file structure.
struct FaultFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer, and Of casts that same
    // address back to the header.
    sqlite3_file base;
    bool watched;
    // The default layer's structure starts right behind this header, in the extra bytes that
    // szOsFile asks SQLite to allocate.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* Of(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file);
}
sqlite3_file* Real(sqlite3_file* file) {
    return Of(file)->real();
}
FaultVfs& Layer() {
    return FaultVfs::Instance();
}
bool Watched(sqlite3_file* file) {
    return Of(file)->watched;
}

int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
// Reads are neither counted nor armed; they fail only after a sticky fault has hit.
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = Layer().FailRead(Watched(file))) return rc;
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
// On a fault the first half still reaches the file, so 4096 bytes leave 2048 behind and a single
// byte leaves none. The result of that short write is dropped, and SQLite sees only the fault's
// code.
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = Layer().Hit(FileOp::Write, Watched(file))) {
        // A write cut short leaves part of its bytes behind.
        if (amount > 1) Real(file)->pMethods->xWrite(Real(file), buffer, amount / 2, offset);
        return rc;
    }
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (const int rc = Layer().Hit(FileOp::Truncate, Watched(file))) return rc;
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
// A sync that is not to fail succeeds without reaching the disk, for files outside the watched
// folder too.
int Sync(sqlite3_file* file, int) {
    return Layer().Hit(FileOp::Sync, Watched(file));
}
// Fails under the same condition as Read, but with the code SQLite uses for a failed size query.
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    if (Layer().FailRead(Watched(file))) return SQLITE_IOERR_FSTAT;
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
// Locking is forwarded even after a sticky fault, so SQLite can still take and release its locks
// while reads and writes fail.
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    // Pages read straight from a mapping would go round the faults; SQLite falls back to xRead.
    (void)file, (void)offset, (void)amount;
    *out = nullptr;
    return SQLITE_OK;
}
// Fetch hands out no pages, so there is nothing to give back.
int Unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

// Filled by position, so the order must match sqlite3_io_methods. Version 3 is the one that
// includes Fetch and Unfetch.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

// The constructor stores the FaultVfs in pAppData. Forwarded calls pass the default layer's own
// sqlite3_vfs, not ours, since its functions expect their own structure.
sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) {
    return static_cast<FaultVfs*>(vfs->pAppData)->real();
}

// SQLite calls xClose only when pMethods is set, even if the open failed. It is therefore cleared
// first, so an open failed by a fault is not closed, and set to our table only if the default
// layer set its own, so that Close can pass the call on.
int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultFile* f = Of(file);
    f->base.pMethods = nullptr;
    f->watched = Layer().Watched(name);
    if (const int rc = Layer().Hit(FileOp::Open, f->watched)) return rc;
    const int rc = RealVfs(vfs)->xOpen(RealVfs(vfs), name, f->real(), flags, outFlags);
    if (f->real()->pMethods) f->base.pMethods = &kMethods;
    return rc;
}
// Deletes and the other calls on names below carry no faults, even after a sticky one has hit.
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return RealVfs(vfs)->xDlOpen(RealVfs(vfs), name);
}
void DlError(sqlite3_vfs* vfs, int size, char* out) {
    RealVfs(vfs)->xDlError(RealVfs(vfs), size, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return RealVfs(vfs)->xDlSym(RealVfs(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
    RealVfs(vfs)->xDlClose(RealVfs(vfs), handle);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return RealVfs(vfs)->xRandomness(RealVfs(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int micro) {
    return RealVfs(vfs)->xSleep(RealVfs(vfs), micro);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return RealVfs(vfs)->xGetLastError(RealVfs(vfs), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return RealVfs(vfs)->xCurrentTimeInt64(RealVfs(vfs), out);
}

}  // namespace

FaultVfs& FaultVfs::Instance() {
    static FaultVfs layer;
    return layer;
}

// Version 2 of the structure reaches up to xCurrentTimeInt64, the last entry filled here.
FaultVfs::FaultVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_.iVersion = 2;
    // Room for both structures, header first; a smaller size would let the default layer write
    // past SQLite's allocation.
    vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = kName;
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = DlOpen;
    vfs_.xDlError = DlError;
    vfs_.xDlSym = DlSym;
    vfs_.xDlClose = DlClose;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = GetLastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
    // Not made the default, so only connections that ask for kName go through this layer. SQLite
    // keeps the pointer, so vfs_ must stay where it is while registered.
    sqlite3_vfs_register(&vfs_, /*makeDflt=*/0);
}

// The closing slash keeps a sibling out: with /tmp/a watched, /tmp/ab/x.db does not match. An
// empty folder watches nothing.
void FaultVfs::Watch(const std::filesystem::path& folder) {
    // SQLite names files by their full path with links resolved.
    folder_ = folder.empty() ? std::string() : std::filesystem::weakly_canonical(folder).string() + "/";
    Clear();
}

void FaultVfs::Arm(FileOp op, int nth, Fault fault, bool sticky) {
    Clear();
    armed_ = true;
    op_ = op;
    nth_ = nth;
    fault_ = fault;
    sticky_ = sticky;
}

void FaultVfs::Clear() {
    counts_ = {};
    armed_ = false;
    fired_ = false;
    dead_ = false;
}

// A null name, which SQLite passes for temporary files, is not watched. Journals beside a database
// in the folder share the prefix and so are.
bool FaultVfs::Watched(const char* file) const {
    return file && !folder_.empty() && std::strncmp(file, folder_.c_str(), folder_.size()) == 0;
}

// Only a write tells a full disk from other faults; the other operations have one code each.
int FaultVfs::CodeFor(FileOp op) const {
    switch (op) {
        case FileOp::Open:
            return SQLITE_CANTOPEN;
        case FileOp::Write:
            return fault_ == Fault::DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        case FileOp::Sync:
            return SQLITE_IOERR_FSYNC;
        case FileOp::Truncate:
            return SQLITE_IOERR_TRUNCATE;
    }
    return SQLITE_IOERR;
}

// Each operation has its own count, and files that are not watched do not add to it. After
// Arm(Write, 3, DiskFull, false) two writes pass, the third gets SQLITE_FULL, and the fourth
// passes because its count is 4. Had it been sticky, dead_ would fail every later call here before
// counting, with the code of that call's own operation.
int FaultVfs::Hit(FileOp op, bool watched) {
    if (!watched) return SQLITE_OK;
    if (dead_) return CodeFor(op);
    const int count = ++counts_[static_cast<int>(op)];
    if (!armed_ || op != op_ || count != nth_) return SQLITE_OK;
    fired_ = true;
    dead_ = sticky_;
    return CodeFor(op);
}

int FaultVfs::FailRead(bool watched) const {
    return watched && dead_ ? SQLITE_IOERR_READ : SQLITE_OK;
}

}  // namespace testing_support
