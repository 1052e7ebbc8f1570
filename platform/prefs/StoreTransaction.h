#pragma once

#include <sqlite3.h>

#include <string>

namespace engine {

class Database;

// One write of a player store's kept changes, as one transaction (BEGIN IMMEDIATE). Without waitForLock a
// lock another program holds fails it at once (a frame does not wait; the changes stay kept for the next
// try). Whatever is not committed when it goes is rolled back, and the connection gets its lock wait back.
// Both stores write this way, so a failure leaves either one's database as it was.
class StoreTransaction {
  public:
    StoreTransaction(Database& database, bool waitForLock);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // Begins; false when the database refused.
    bool Begin();
    // Runs one statement without results inside the transaction; false on failure.
    bool Exec(const char* sql);
    // Commits; false on failure (what was written is then rolled back).
    bool Commit();
    // The connection, for the statements of the write.
    sqlite3* connection() const { return db_; }

  private:
    Database& database_;
    sqlite3* db_;
    bool restoreWait_;
    bool open_ = false;
};

}  // namespace engine
