// What the pause screen asks of the run it pauses.
#pragma once

#include "level/LevelStart.h"

namespace rv {

class IPauseHost {
public:
    virtual ~IPauseHost() = default;
    // The run is under way: started and not yet ended.
    virtual bool CanPause() const = 0;
    // What starting over opens: this level in this play mode.
    virtual LevelStart StartOver() const = 0;
};

}  // namespace rv
