// The HUD's score bar as the player sees it. A scene without one simply shows no bar.
#pragma once

#include <cstdint>

namespace rv {

class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    // `animated`: the bar moves toward the score instead of jumping to it.
    virtual void SetScore(int32_t score, bool animated) = 0;
};

}  // namespace rv
