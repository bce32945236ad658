// The game's log: plain text lines, to stderr and to a buffer that tests read line by line.
// Safe to call from worker threads.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rv::platform {

class Log {
public:
    enum class Level { info, warning, error };

    static void Info(std::string_view line) { Instance().Write(Level::info, line); }
    static void Warning(std::string_view line) { Instance().Write(Level::warning, line); }
    static void Error(std::string_view line) { Instance().Write(Level::error, line); }

    static Log& Instance();

    void Write(Level level, std::string_view line);
    // The lines written since the last Clear(), without level prefixes.
    std::vector<std::string> Lines() const;
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    // Error lines written since the last Clear().
    size_t ErrorCount() const;
    void Clear();
    void SetEcho(bool echo);

private:
    Log() = default;
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    size_t errors = 0;
    bool echo = true;
    // Keeps a long session's buffer bounded; tests clear it long before this.
    static constexpr size_t MAX_LINES = 200000;
};

}  // namespace rv::platform
