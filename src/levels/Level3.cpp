#include "levels/Level3.h"

#include "level/LevelTable.h"
#include "npc/NPC.h"
#include "player/Player.h"

namespace rv {

Level3::Level3() : ComponentOf(LevelTable::Find("Level3"), PRE_CACHE_DIVISOR_MIN, PRE_CACHE_DIVISOR_MAX) {}

void Level3::OnReady() {
    Level::OnReady();
    if (playMode() == PlayMode::Story) {
        platform::Handle<Level3> self(this);
        CreateBoss(GUARD_TEMPLATE, BOSS_START, [self](NPC& boss) {
            if (Level3* level = self.Get()) {
                level->bossGuard = boss;
                level->guardCreated = true;
            }
        });
    } else {
        StartRoutine(SurviveBosses(GUARD_TEMPLATE, BOSS_START, SURVIVE_BOSS_INTERVAL_SECONDS));
    }
}

bool Level3::StoryWon() const {
    // Before the guard has come there is nothing to have beaten.
    return maxScoreHasBeenReachedOnce && guardCreated && !bossGuard.Get();
}

bool Level3::BossMayReplan() const {
    const Player* p = player.Get();
    return !p || !p->hasReachedMaxScore();
}

void Level3::RemapReferences(const platform::CloneMap& map) {
    FreeRoamingLevel::RemapReferences(map);
    map.Remap(bossGuard);
}

}  // namespace rv
