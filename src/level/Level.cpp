/*
 * Supplies the defaults a concrete level can override, and the state shared with the map view, the
 * player and the creatures. Score limits derive from LevelScore, map size from the grid view, and
 * Update latches the Story maximum.
 */
#include "level/Level.h"

#include "level/CrossSceneParameters.h"
#include "level/LevelCompletedFirstTime.h"
#include "map/GridView.h"
#include "player/Player.h"

namespace rv {

const std::vector<NPCInfo>& Level::NPCs() const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<NPCInfo> none;
    return none;
}

std::vector<int32_t> Level::LevelScore() const {
    return {0, 8, 30, 70, 115, 173};
}

int32_t Level::MaxScore() const {
    if (playMode() == PlayMode::Survive)
        return SURVIVE_MAX_SCORE;
    const std::vector<int32_t> thresholds = LevelScore();
    // With the default thresholds this is 173 * 10 = 1730.
    return thresholds.empty() ? 0 : thresholds.back() * ScoreMutiplier;
}

const std::vector<NPCInfo>& Level::LineUp(std::initializer_list<NPCInfo> entries) const {
    // A flag marks the line-up as built, so an empty one counts too. Entries passed on later calls
    // are ignored.
    if (!lineUp.built) {
        lineUp.entries.assign(entries);
        lineUp.built = true;
    }
    return lineUp.entries;
}

void Level::SetLevelCompletedFirstTime() {
    CrossSceneParameters<LevelCompletedFirstTime>::SetParam(LevelCompletedFirstTime{});
}

// The pre-computed paths of the run are dropped here once the run exists.
void Level::OnGridViewReady() {}

void Level::FindNewPathFor(NPC&, PathCallback) {}

void Level::FindNewPathFor(NPC&, platform::Vec2, PathCallback) {}

platform::Vec2 Level::MapSize() const {
    const GridView* view = gridView.Get();
    if (!view)
        return {};
    const platform::Int2 cells = view->MapSize();
    const platform::Vec2 cell = view->CellSize();
    return {cell.x * static_cast<float>(cells.x), cell.y * static_cast<float>(cells.y)};
}

NPCPlayer* Level::GetPlayer() const {
    return player.Get();
}

void Level::Update() {
    // Nothing here clears the latch, so it holds even if the score drops again.
    if (playMode() == PlayMode::Story && isMaxScoreReached)
        maxScoreHasBeenReachedOnce = true;
}

void Level::RemapReferences(const platform::CloneMap& map) {
    map.Remap(gridView);
    map.Remap(trap);
    map.Remap(player);
}

}  // namespace rv
