// Level1: a free-roaming level. Its constants; the level's own script builds on them.
#pragma once

#include "level/CrossSceneParameters.h"
#include "level/Level.h"
#include "level/LevelCompletedFirstTime.h"

namespace rv {

class Level1 : public platform::ComponentOf<Level1, Level> {
public:
    std::string LevelID() const override { return "Level1"; }
    std::string LeaderboardID() const override { return "Stage1"; }
    std::vector<std::string> NextLevelsIDs() const override { return {"Level2", "Level2-1"}; }
    std::vector<int32_t> LevelScore() const override { return {0, 5, 23, 54, 90, 138}; }
    const std::vector<NPCInfo>& NPCs() const override {
        return LineUp({
            {smallBeetleNPC, 12, NPCInfo::Size::small},
            {antNPC, 9, NPCInfo::Size::small},
            {grasshopperNPC, 5, NPCInfo::Size::small},
            {beetleNPC, 3, NPCInfo::Size::large},
            {lizardNPC, 2, NPCInfo::Size::large},
        });
    }
    void SetLevelCompletedFirstTime() override {
        CrossSceneParameters<LevelCompletedFirstTime>::SetParam({"Level2", "Level1", {"Level2", "Level2-1"}});
    }
    void RemapReferences(const platform::CloneMap& map) override {
        Level::RemapReferences(map);
        map.Remap(smallBeetleNPC);
        map.Remap(antNPC);
        map.Remap(grasshopperNPC);
        map.Remap(beetleNPC);
        map.Remap(lizardNPC);
    }

    // Creature templates (disabled objects under the level).
    platform::Handle<platform::GameObject> smallBeetleNPC;
    platform::Handle<platform::GameObject> antNPC;
    platform::Handle<platform::GameObject> grasshopperNPC;
    platform::Handle<platform::GameObject> beetleNPC;
    platform::Handle<platform::GameObject> lizardNPC;
};

}  // namespace rv
