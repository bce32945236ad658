// An open SQLite connection with the durability settings every connection must carry.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "SqliteStatement.h"

struct sqlite3;

namespace rv::server {

class SqliteConnection {
public:
    // Opens (creating when `writable`) the file in WAL mode with synchronous=FULL.
    SqliteConnection(const std::string& path, bool writable);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // For fixed SQL without parameters (pragmas, schema, transaction control).
    void Exec(std::string_view sql);
    // A prepared statement kept for reuse on this connection, reset and ready for new parameters.
    SqliteStatement& Prepare(const std::string& sql);
    // Resets every kept statement; call before ending a transaction.
    void ResetAll();
    sqlite3* Handle() const { return db; }

private:
    sqlite3* db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements;
};

}  // namespace rv::server
