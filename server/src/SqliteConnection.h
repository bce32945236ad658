// An open SQLite connection with the durability settings every connection must carry.
#pragma once

#include <string>
#include <string_view>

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
    sqlite3* Handle() const { return db; }

private:
    sqlite3* db = nullptr;
};

}  // namespace rv::server
