/*
 * Runs a write on the database's own connection, with open_ carrying the state from Begin to the
 * destructor, which rolls back while it is still set.
 */
#include "platform/prefs/StoreTransaction.h"

#include "platform/prefs/Database.h"

namespace engine {

StoreTransaction::StoreTransaction(Database& database, bool waitForLock)
    : database_(database), db_(database.connection()), restoreWait_(!waitForLock) {
    // Must precede Begin, because BEGIN IMMEDIATE already takes the write lock.
    if (!waitForLock) database_.WaitForLocks(false);
}

StoreTransaction::~StoreTransaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (restoreWait_) database_.WaitForLocks(true);
}

bool StoreTransaction::Begin() {
    open_ = true;  // a failed begin is rolled back as well, which does no harm
    return Exec("BEGIN IMMEDIATE");
}

bool StoreTransaction::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool StoreTransaction::Commit() {
    if (!Exec("COMMIT")) return false;
    // Cleared only after success: a COMMIT that fails as busy leaves the transaction active, so
    // the destructor must still end it.
    open_ = false;
    return true;
}

}  // namespace engine
