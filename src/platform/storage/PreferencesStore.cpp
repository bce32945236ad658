/*
 * Loads the whole prefs table into a map at construction and answers reads from that map; setters
 * change the map at once and record the key as pending. Flush replays the pending changes in one
 * transaction and forgets them only after the commit. Opening may take two rounds: a file that
 * opens but fails SQLite's checks is renamed and a new one tried, while a path that cannot be
 * opened leads straight to memory-only use. A null db marks that mode for the other methods.
 */
#include "platform/storage/PreferencesStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"

namespace rv::platform {

namespace {

// These numbers are stored in the type column of each row, so existing files depend on them
// staying as they are.
constexpr int TYPE_INT = 0;
constexpr int TYPE_STRING = 1;

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // SQLite may fail without supplying a message, so the connection's own text is the fallback;
    // sqlite3_free accepts null.
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path path) : file(std::move(path)) {
    std::string error;
    bool unreachable = false;
    if (TryOpen(error, unreachable))
        return;
    // A file we cannot even open is left alone; only a damaged one is replaced.
    if (!unreachable)
        MoveAside(error);
    // After an unreachable first attempt the short-circuit skips the second, and error still holds
    // the first reason.
    if (unreachable || !TryOpen(error, unreachable)) {
        Log::Error("Preferences store " + file.string() + " cannot be created (" + error +
                   "); values are kept in memory only");
        Close();
    }
}

PreferencesStore::~PreferencesStore() {
    // Flush needs the open connection, so it comes first. Its result is not checked: changes that
    // cannot be written here are lost with the object.
    Flush();
    Close();
}

bool PreferencesStore::TryOpen(std::string& error, bool& unreachable) {
    unreachable = false;
    Close();
    values.clear();
    std::error_code ec;
    // The result is not examined, because a missing folder makes the open below fail and report
    // the reason.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    // Create the file ourselves so it is private from its first byte.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::system_category().message(errno);
        unreachable = true;
        return false;
    }
    ::close(fd);

    // There is no create flag: the file exists by now, and SQLite treats a zero-length file as a
    // new, empty database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite normally returns a handle even when opening fails, which supplies the message and
        // must still be closed; null means it could not allocate one.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        Close();
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL is stored in the file; synchronous is per connection and must be set each time.
    if (!Exec(db, "PRAGMA journal_mode=WAL;", error) || !Exec(db, "PRAGMA synchronous=FULL;", error)) {
        Close();
        return false;
    }
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        Close();
        return false;
    }
    int rc = sqlite3_step(check);
    // For a sound file quick_check yields the single row "ok"; otherwise its rows describe
    // problems, and the first one becomes the reason. A failed step falls back to the connection's
    // message.
    std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : sqlite3_errmsg(db);
    sqlite3_finalize(check);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        Close();
        return false;
    }
    if (!Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
              "value NOT NULL);",
              error)) {
        Close();
        return false;
    }
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs;", -1, &read, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        Close();
        return false;
    }
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(read, 0);
        if (!key)
            continue;
        if (sqlite3_column_int(read, 1) == TYPE_INT) {
            values[reinterpret_cast<const char*>(key)] = sqlite3_column_int(read, 2);
        } else {
            // The text is fetched before its byte count, the order SQLite recommends, and the
            // explicit length keeps zero bytes inside a value.
            const unsigned char* text = sqlite3_column_text(read, 2);
            int bytes = sqlite3_column_bytes(read, 2);
            values[reinterpret_cast<const char*>(key)] =
                std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(bytes));
        }
    }
    sqlite3_finalize(read);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        Close();
        // Drops the rows read before the failure, so a half-loaded table is not served as the
        // store's contents.
        values.clear();
        return false;
    }
    return true;
}

void PreferencesStore::Close() {
    if (db)
        sqlite3_close_v2(db);
    // Null makes Persistent() false, makes Flush() return false and turns a repeated Close() into
    // a no-op.
    db = nullptr;
}

void PreferencesStore::MoveAside(const std::string& reason) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + Timestamp();
    // The timestamp counts whole seconds, so a name already taken gets -1, then -2; renaming onto
    // an existing file would replace it.
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = file;
        aside += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error("Preferences store " + file.string() + " is unreadable (" + reason +
                   ") and could not be moved aside: " + ec.message());
        return;
    }
    // The journal files belong to the old store.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file;
        side += suffix;
        if (std::filesystem::exists(side)) {
            std::filesystem::path sideAside = aside;
            sideAside += suffix;
            std::filesystem::rename(side, sideAside, ec);
        }
    }
    movedAside = aside;
    Log::Error("Preferences store " + file.string() + " is unreadable (" + reason + "); moved aside to " +
               aside.string() + ", starting with a fresh store");
}

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    // Types are not converted: after SetString("k", "5"), GetInt("k", 7) returns 7.
    if (const int* v = std::get_if<int>(&it->second))
        return *v;
    return defaultValue;
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    if (const std::string* v = std::get_if<std::string>(&it->second))
        return *v;
    return defaultValue;
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    values[key] = value;
    // Pending changes are held per key, so several writes before a flush store only the last
    // value.
    dirty[key] = Value(value);
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    dirty[key] = Value(value);
}

bool PreferencesStore::HasKey(const std::string& key) const {
    return values.count(key) > 0;
}

void PreferencesStore::DeleteKey(const std::string& key) {
    values.erase(key);
    // Recorded even if the key is not in the map; deleting a row that does not exist is no error
    // in SQLite.
    dirty[key] = std::nullopt;
}

void PreferencesStore::DeleteAll() {
    values.clear();
    // Earlier pending changes are pointless once the table is emptied. Keys set after this call
    // collect in dirty again, and Flush writes them after its DELETE, so they survive.
    dirty.clear();
    clearAll = true;
}

bool PreferencesStore::Flush() {
    if (!db)
        return false;
    if (dirty.empty() && !clearAll)
        return true;
    std::string error;
    // IMMEDIATE takes the write lock at the start, waiting up to the busy timeout of 2000 ms, so
    // contention with another writer shows here and not halfway through the changes.
    if (!Exec(db, "BEGIN IMMEDIATE;", error)) {
        Log::Error("Preferences flush failed: " + error);
        return false;
    }
    bool ok = true;
    if (clearAll)
        ok = Exec(db, "DELETE FROM prefs;", error);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db,
                            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;",
                            -1, &upsert, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1;", -1, &remove, nullptr) == SQLITE_OK;
    for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) {
        sqlite3_stmt* st = it->second ? upsert : remove;
        // A statement that has been stepped must be reset before SQLite accepts new bindings.
        // Clearing them also keeps the previous key's value from carrying over.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        if (it->second) {
            if (const int* v = std::get_if<int>(&*it->second)) {
                sqlite3_bind_int(st, 2, TYPE_INT);
                sqlite3_bind_int(st, 3, *v);
            } else {
                const std::string& s = std::get<std::string>(*it->second);
                sqlite3_bind_int(st, 2, TYPE_STRING);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    // Exec fills error itself, but the prepare and step calls do not. The message is read now,
    // before later calls on the connection replace it.
    if (!ok && error.empty())
        error = sqlite3_errmsg(db);
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (ok && !Exec(db, "COMMIT;", error))
        ok = false;
    if (!ok) {
        std::string ignored;
        // The rollback gets its own error string so that the log below still shows the original
        // cause.
        Exec(db, "ROLLBACK;", ignored);
        Log::Error("Preferences flush failed: " + error);
        return false;
    }
    // Reached only after a successful commit; on the failure paths the pending changes stay and
    // the next Flush tries them again.
    dirty.clear();
    clearAll = false;
    return true;
}

}  // namespace rv::platform
