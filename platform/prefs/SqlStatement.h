#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared SQL statement, finalised when it goes. Only the stores of this layer use it.
class SqlStatement {
  public:
    // Prepares sql on connection; ok() tells whether that worked.
    SqlStatement(sqlite3* connection, std::string_view sql);
    // Finalises the statement.
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // True when the statement was prepared.
    bool ok() const { return statement_ != nullptr; }
    // Binds parameter index (from 1); the text is copied.
    void Bind(int index, std::string_view text);
    void Bind(int index, std::int64_t value);
    void Bind(int index, double value);
    // Binds parameters 1..count to the columns first..first+count-1 of other's current row, value types
    // kept exactly.
    void BindColumns(const SqlStatement& other, int first, int count);
    // Runs one step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Makes the statement ready to run again with new bindings.
    void Reset();

    // Columns of the current row, from 0.
    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

  private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace engine
