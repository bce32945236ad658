#include "levels/Level5_1.h"

#include <memory>

#include "level/LevelTable.h"
#include "player/Player.h"
#include "player/PlayerSpeedEffect.h"

namespace rv {

Level5_1::Level5_1() : ComponentOf(LevelTable::Find("Level5-1")) {}

void Level5_1::LateUpdate() {
    Level5::LateUpdate();
    Player* p = player.Get();
    if (!p)
        return;
    const PlayerSpeedEffect slow(SLOW_SECONDS, SLOW_PERCENT, false, SLOW_TAG);
    if (!p->HasEffect(slow))
        p->ApplyEffect(std::make_unique<PlayerSpeedEffect>(slow), "", false);
}

bool Level5_1::StoryWon() const {
    return maxScoreHasBeenReachedOnce;
}

}  // namespace rv
