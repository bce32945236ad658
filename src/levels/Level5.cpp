#include "levels/Level5.h"

#include "level/LevelTable.h"
#include "map/GridView.h"
#include "npc/NPC.h"
#include "platform/tiled/TiledMapComponent.h"
#include "traps/TrapTemplate.h"

namespace rv {

Level5::Level5() : Level5(LevelTable::Find("Level5")) {}

Level5::Level5(const LevelRow* row) : ComponentOf(row, PRE_CACHE_DIVISOR_MIN, PRE_CACHE_DIVISOR_MAX) {}

void Level5::OnGridViewReady() {
    FreeRoamingLevel::OnGridViewReady();
    const GridView* view = gridView.Get();
    platform::TiledMapComponent* map = view ? view->MapComponent() : nullptr;
    if (platform::GameObject* holder = trap.Get(); holder && map)
        TrapTemplate::PlaceCastle(*holder, map->Owner());
}

void Level5::OnReady() {
    Level::OnReady();
    if (playMode() == PlayMode::Story) {
        platform::Handle<Level5> self(this);
        CreateBoss(GOLEM_TEMPLATE, BOSS_START, [self](NPC& boss) {
            if (Level5* level = self.Get()) {
                level->bossGolem = boss;
                level->golemCreated = true;
            }
        });
    } else {
        StartRoutine(SurviveBosses(GOLEM_TEMPLATE, BOSS_START, SURVIVE_BOSS_INTERVAL_SECONDS));
    }
}

bool Level5::StoryWon() const {
    return maxScoreHasBeenReachedOnce && golemCreated && !bossGolem.Get();
}

void Level5::RemapReferences(const platform::CloneMap& map) {
    FreeRoamingLevel::RemapReferences(map);
    map.Remap(bossGolem);
}

}  // namespace rv
