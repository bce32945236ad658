// The run clock's text and colours: minutes, seconds and hundredths as two digits each, and
// the medal target a Story run is heading for.
#pragma once

#include <string>

#include "level/GameData.h"
#include "platform/render/Color.h"

namespace rv {

class LevelClock {
public:
    static constexpr platform::Color GOLD{201.0f / 255.0f, 176.0f / 255.0f, 55.0f / 255.0f, 1.0f};
    static constexpr platform::Color SILVER{180.0f / 255.0f, 180.0f / 255.0f, 180.0f / 255.0f, 1.0f};
    static constexpr platform::Color BRONZE{173.0f / 255.0f, 138.0f / 255.0f, 86.0f / 255.0f, 1.0f};
    // A light grey: the darker one was hard to read on grass.
    static constexpr platform::Color SURVIVE{0.85f, 0.85f, 0.85f, 1.0f};

    // "04:07:25" for 247.25 s; hundredths truncated, whole hours dropped.
    static std::string Format(float seconds);
    // The medal time still within reach: gold, then silver, else bronze.
    static int32_t Target(float seconds, const LevelTime& times);
    static platform::Color ColorFor(float seconds, const LevelTime& times);
    // "elapsed / target".
    static std::string StoryText(float seconds, const LevelTime& times);
};

}  // namespace rv
