// Level10-1: a fixed-path level. Its constants; the level's own script builds on them.
#pragma once

#include "level/CrossSceneParameters.h"
#include "level/Level.h"
#include "level/LevelCompletedFirstTime.h"

namespace rv {

// Supplies the fixed data of one level: its ids, follow-up levels, score steps and creature
// line-up, and remaps the creature handles when the level is cloned. The line-up refers to the
// handle fields, so a new creature needs a field, an entry in NPCs() and a Remap call.
class Level10_1 : public platform::ComponentOf<Level10_1, Level> {
public:
    std::string LevelID() const override { return "Level10-1"; }
    std::string LeaderboardID() const override { return "Stage10-1"; }
    std::vector<std::string> NextLevelsIDs() const override { return {"Level11", "Level11-1"}; }
    // Six rising values from 0 give five steps, of 8, 22, 40, 45 and 143.
    std::vector<int32_t> LevelScore() const override { return {0, 8, 30, 70, 115, 258}; }
    const std::vector<NPCInfo>& NPCs() const override {
        // Size belongs to the entry, not to the creature: wolf and bear are small here but large
        // in Level3.
        return LineUp({
            {wolfNPC, 10, NPCInfo::Size::small},
            {bearNPC, 7, NPCInfo::Size::small},
            {guardNPC, 5, NPCInfo::Size::large},
            {giantNPC, 4, NPCInfo::Size::large},
            {horsemanNPC, 2, NPCInfo::Size::large},
        });
    }
    void SetLevelCompletedFirstTime() override {
        // The list repeats NextLevelsIDs(), so change both together.
        CrossSceneParameters<LevelCompletedFirstTime>::SetParam({"Level11", "", {"Level11", "Level11-1"}});
    }
    void RemapReferences(const platform::CloneMap& map) override {
        Level::RemapReferences(map);
        map.Remap(wolfNPC);
        map.Remap(bearNPC);
        map.Remap(guardNPC);
        map.Remap(giantNPC);
        map.Remap(horsemanNPC);
    }

    // Creature templates (disabled objects under the level).
    platform::Handle<platform::GameObject> wolfNPC;
    platform::Handle<platform::GameObject> bearNPC;
    platform::Handle<platform::GameObject> guardNPC;
    platform::Handle<platform::GameObject> giantNPC;
    platform::Handle<platform::GameObject> horsemanNPC;
};

}  // namespace rv
