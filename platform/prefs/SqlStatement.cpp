/*
 * Wraps one SQLite statement from preparation to finalising. A caller checks ok(), binds values,
 * steps, reads columns while a row is current, and calls Reset before binding again. Step hands
 * SQLite's result code back unchanged.
 */
#include "SqlStatement.h"

#include <sqlite3.h>

namespace engine {

SqlStatement::SqlStatement(sqlite3* connection, std::string_view sql) {
    // The length is passed along, so sql need not end in a zero byte.
    if (sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(statement_);
}

void SqlStatement::Bind(int index, std::string_view text) {
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqlStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqlStatement::Bind(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

// Parameters count from 1 and columns from 0: with first 2 and count 3, columns 2, 3 and 4 go to
// parameters 1, 2 and 3.
void SqlStatement::BindColumns(const SqlStatement& other, int first, int count) {
    for (int i = 0; i < count; ++i)
        sqlite3_bind_value(statement_, i + 1, sqlite3_column_value(other.statement_, first + i));
}

int SqlStatement::Step() {
    return sqlite3_step(statement_);
}

void SqlStatement::Reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset alone keeps the old bindings.
    sqlite3_clear_bindings(statement_);
}

int SqlStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t SqlStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqlStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqlStatement::ColumnText(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    // Asked for after the text, since fetching the text may convert the value and change its size.
    const int size = sqlite3_column_bytes(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

}  // namespace engine
