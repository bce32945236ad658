/*
 * Builds each request line completely before taking the lock, then writes and flushes it in one
 * go, so lines from several threads do not mix and show up at once.
 */
#include "RequestLog.h"

#include <cstdio>
#include <ctime>

namespace rv::server {
namespace {

// Uses gmtime_r with its own buffer because gmtime shares one between threads.
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Client-chosen text is cut short and stripped of control characters so it cannot forge log lines.
std::string Printable(std::string_view text, std::size_t limit) {
    std::string out(text.substr(0, limit));
    if (text.size() > limit)
        out += "...";
    for (char& c : out) {
        // Spaces are replaced too, since they separate the fields of a line.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' ')
            c = '?';
    }
    // The dash keeps the number of fields constant when the text is empty.
    return out.empty() ? "-" : out;
}

}  // namespace

void RequestLog::Write(const std::string& client, std::string_view method, std::string_view path, int status,
                       std::size_t bytes, std::chrono::steady_clock::duration duration) {
    // Checked first, so disabled logging costs no formatting.
    if (!enabled)
        return;
    char tail[64];
    const double millis = std::chrono::duration<double, std::milli>(duration).count();
    std::snprintf(tail, sizeof tail, " %d %zuB %.2fms\n", status, bytes, millis);
    const std::string line =
        UtcNow() + " " + client + " " + Printable(method, 16) + " " + Printable(path, 200) + tail;
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void RequestLog::Error(const std::string& what) {
    std::fprintf(stderr, "%s error: %s\n", UtcNow().c_str(), what.c_str());
}

}  // namespace rv::server
