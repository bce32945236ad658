#include "ui/ClockText.h"

#include <cmath>
#include <cstdio>

namespace rv {

std::string ClockText::Format(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f)
        seconds = 0.0f;
    // A hair of slack so a value such as 75.55f, stored just below, keeps its last hundredth.
    const long long hundredths =
        static_cast<long long>(std::floor(static_cast<double>(seconds) * 100.0 + 1e-4));
    const long long minutes = (hundredths / 6000) % 60;
    const long long secs = (hundredths / 100) % 60;
    char out[16];
    std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", minutes, secs, hundredths % 100);
    return out;
}

}  // namespace rv
