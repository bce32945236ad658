// Durations as the HUD writes them: minutes, seconds and hundredths, two digits each, joined
// by colons (247.25 s reads 04:07:25). Hundredths are truncated; whole hours are dropped.
#pragma once

#include <string>

namespace rv {

class ClockText {
public:
    static std::string Format(float seconds);
};

}  // namespace rv
