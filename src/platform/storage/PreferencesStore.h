// Key-value preferences on SQLite: ints and strings with defaults. Reads come from an
// in-memory copy (cheap every frame); writes are kept until Flush(), which commits them in
// one transaction. The file is private to the user (0600). A store that cannot be opened or
// is corrupt is moved aside, never deleted, and a fresh one is used.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace rv::platform {

class PreferencesStore {
public:
    // Opens (or creates) the store at `file`.
    explicit PreferencesStore(std::filesystem::path file);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the changes since the last flush; true when they are on disk.
    bool Flush();

    const std::filesystem::path& File() const { return file; }
    // Where a corrupt store was moved at open, if it was.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside; }
    // False when even a fresh file could not be opened: values then live in memory only.
    bool Persistent() const { return db != nullptr; }

private:
    using Value = std::variant<int, std::string>;

    // `unreachable`: the file itself could not be opened (as opposed to holding bad data).
    bool TryOpen(std::string& error, bool& unreachable);
    void Close();
    void MoveAside(const std::string& reason);

    std::filesystem::path file;
    std::optional<std::filesystem::path> movedAside;
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;
    // Keys changed since the last flush; no value means deleted.
    std::map<std::string, std::optional<Value>> dirty;
    bool clearAll = false;
};

}  // namespace rv::platform
