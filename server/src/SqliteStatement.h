// One prepared SQLite statement; parameters are always bound, never spliced into the SQL text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace rv::server {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& BindBlob(int index, std::string_view bytes);

    // True while a row is available; throws on errors.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    // Ends the current run and clears parameters, so a cached statement holds no read lock.
    void Reset();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;

private:
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

}  // namespace rv::server
