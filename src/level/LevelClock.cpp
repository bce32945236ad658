/*
 * Formats run times and picks the medal target and its colour. Target and ColorFor use the same
 * inclusive limits, so text and colour agree.
 */
#include "level/LevelClock.h"

#include <cmath>
#include <cstdio>

namespace rv {

std::string LevelClock::Format(float seconds) {
    // Whole milliseconds first, so 247.25f does not come out as 247.24 after float noise.
    const double clamped = std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    // 247.25 becomes 247250 ms, which gives 25 hundredths and 247 seconds, shown as 04:07:25.
    const long long millis = std::llround(clamped * 1000.0);
    const long long hundredths = (millis / 10) % 100;
    const long long totalSeconds = millis / 1000;
    // Each part is kept below 100, so eight characters and the terminator fit.
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (totalSeconds / 60) % 60, totalSeconds % 60,
                  hundredths);
    return text;
}

int32_t LevelClock::Target(float seconds, const LevelTime& times) {
    if (seconds <= static_cast<float>(times.gold))
        return times.gold;
    if (seconds <= static_cast<float>(times.silver))
        return times.silver;
    // Bronze has no upper limit: with a bronze time of 900, a run of 1000 seconds still shows 900.
    return times.bronze;
}

platform::Color LevelClock::ColorFor(float seconds, const LevelTime& times) {
    if (seconds <= static_cast<float>(times.gold))
        return GOLD;
    if (seconds <= static_cast<float>(times.silver))
        return SILVER;
    return BRONZE;
}

std::string LevelClock::StoryText(float seconds, const LevelTime& times) {
    return Format(seconds) + " / " + Format(static_cast<float>(Target(seconds, times)));
}

}  // namespace rv
