#include "levels/Level3_1.h"

#include "level/LevelTable.h"
#include "npc/NPC.h"
#include "npc/species/BossRaven.h"

namespace rv {

Level3_1::Level3_1()
    : ComponentOf(LevelTable::Find("Level3-1"), PRE_CACHE_DIVISOR_MIN, PRE_CACHE_DIVISOR_MAX) {}

void Level3_1::OnReady() {
    Level::OnReady();
    // The same two bosses in both play modes, and no more later.
    platform::Handle<Level3_1> self(this);
    CreateBoss(GUARD_TEMPLATE, BOSS_START, [self](NPC& boss) {
        if (Level3_1* level = self.Get()) {
            level->bossGuard = boss;
            level->guardCreated = true;
        }
    });
    if (BossRaven* raven = CreateRavenBoss()) {
        bossRaven = raven;
        ravenCreated = true;
    }
}

bool Level3_1::StoryWon() const {
    return maxScoreHasBeenReachedOnce && guardCreated && !bossGuard.Get() && ravenCreated && !bossRaven.Get();
}

void Level3_1::RemapReferences(const platform::CloneMap& map) {
    FreeRoamingLevel::RemapReferences(map);
    map.Remap(bossGuard);
    map.Remap(bossRaven);
}

}  // namespace rv
