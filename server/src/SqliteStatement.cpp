/*
 * Wraps the life of one SQLite statement: compile, bind, step, read columns, reset for the next
 * use. Bind calls return the statement so they can be chained, and SQLite errors in compiling,
 * binding or stepping are thrown with the connection's message. Parameters count from 1, columns
 * from 0.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace rv::server {
namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        Fail(db, "prepare");
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt, index, value) != SQLITE_OK)
        Fail(db, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Step.
    if (sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(db, "bind");
    }
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(db, "bind");
    }
    return *this;
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fail(db, "step");
}

// Steps until done, discarding rows; callers also use it to finish a RETURNING statement after
// reading its row.
void SqliteStatement::Run() {
    while (Step()) {
    }
}

void SqliteStatement::Reset() {
    // sqlite3_reset leaves bindings in place, hence the second call.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(stmt, column);
}

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its length, since fetching may convert the value and change the
    // byte count. NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

}  // namespace rv::server
