// Level5-1: the castle grounds under a spell: the player is slowed for the whole run, and the
// Story win needs only the maximum score (the golem may still be about).
#pragma once

#include "levels/Level5.h"

namespace rv {

class Level5_1 : public platform::ComponentOf<Level5_1, Level5> {
public:
    static constexpr float SLOW_SECONDS = 100000000.0f;
    static constexpr float SLOW_PERCENT = -40.0f;
    static constexpr const char* SLOW_TAG = "zone";

    Level5_1();

    // After every frame update: the slow is put back at once if it was taken away.
    void LateUpdate() override;

protected:
    bool StoryWon() const override;
};

}  // namespace rv
