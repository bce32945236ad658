/*
 * Collects log lines in one process-wide buffer and can echo them to stderr. A single
 * non-recursive mutex guards the buffer, the error count and the echo switch, so Contains takes no
 * lock itself and leaves that to Count.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace rv::platform {

Log& Log::Instance() {
    static Log log;
    return log;
}

void Log::Write(Level level, std::string_view line) {
    std::lock_guard lock(mutex);
    if (echo) {
        const char* prefix = level == Level::error ? "[error] " : level == Level::warning ? "[warn] " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (level == Level::error)
        ++errors;
    // At 200000 lines the oldest 100000 are dropped in one block, so the shift of the vector is
    // paid once per 100000 writes, not on each. The error count stays as it is and can exceed the
    // error lines still held.
    if (lines.size() >= MAX_LINES)
        lines.erase(lines.begin(), lines.begin() + MAX_LINES / 2);
    lines.emplace_back(line);
}

std::vector<std::string> Log::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

bool Log::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

size_t Log::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex);
    size_t n = 0;
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos)
            ++n;
    return n;
}

void Log::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
    errors = 0;
}

size_t Log::ErrorCount() const {
    std::lock_guard lock(mutex);
    return errors;
}

void Log::SetEcho(bool on) {
    std::lock_guard lock(mutex);
    echo = on;
}

}  // namespace rv::platform
