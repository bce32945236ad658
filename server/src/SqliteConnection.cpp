/*
 * Owns one SQLite handle together with the statements compiled on it. The constructor applies the
 * settings, Prepare compiles a text on first use and afterwards resets and returns the same
 * statement, and failures surface as std::runtime_error.
 */
#include "SqliteConnection.h"

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>

namespace rv::server {

SqliteConnection::SqliteConnection(const std::string& path, bool writable) {
    // Memory statistics take a process-wide lock on every allocation, which serialises all connections.
    static std::once_flag configured;
    // sqlite3_config is refused once the library is initialised, so it has to come first and run
    // once per process.
    std::call_once(configured, [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_initialize();
    });
    // NOMUTEX drops SQLite's own lock on the connection, so two threads must not use it at the
    // same time.
    const int flags =
        (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open can still yield a handle; its message is copied before the close that
        // frees it.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db, 10000);
    if (writable)
        Exec("PRAGMA journal_mode=WAL");
    // Not stored in the file, so every connection sets it.
    Exec("PRAGMA synchronous=FULL");
    Exec("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    // Statements go first, because sqlite3_close refuses a handle that still has unfinalized ones.
    statements.clear();
    sqlite3_close(db);
}

SqliteStatement& SqliteConnection::Prepare(const std::string& sql) {
    auto& slot = statements[sql];
    if (!slot) {
        slot = std::make_unique<SqliteStatement>(db, sql);
    } else {
        slot->Reset();
    }
    return *slot;
}

void SqliteConnection::ResetAll() {
    for (auto& [sql, statement] : statements)
        statement->Reset();
}

void SqliteConnection::Exec(std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + message);
    }
}

}  // namespace rv::server
