// Level6: a fixed-path level. Its constants; the level's own script builds on them.
#pragma once

#include "level/CrossSceneParameters.h"
#include "level/Level.h"
#include "level/LevelCompletedFirstTime.h"

namespace rv {

// Provides one level's ids, its follow-up level and a line-up of five creatures, two small and
// three large. The line-up is built from the handle fields below, which RemapReferences redirects
// when the level is cloned, so fields, entries and Remap calls have to match.
class Level6 : public platform::ComponentOf<Level6, Level> {
public:
    std::string LevelID() const override { return "Level6"; }
    // This id is separate from the level id: LevelResults posts under a leaderboard id but keeps
    // the profile's stats under the level id.
    std::string LeaderboardID() const override { return "Stage6"; }
    std::vector<std::string> NextLevelsIDs() const override { return {"Level7"}; }
    const std::vector<NPCInfo>& NPCs() const override {
        return LineUp({
            {rock1NPC, 10, NPCInfo::Size::small},
            {rock2NPC, 8, NPCInfo::Size::small},
            {ufoNPC, 5, NPCInfo::Size::large},
            {spaceThingNPC, 3, NPCInfo::Size::large},
            {plasmNPC, 2, NPCInfo::Size::large},
        });
    }
    void SetLevelCompletedFirstTime() override {
        CrossSceneParameters<LevelCompletedFirstTime>::SetParam({"Level7", "", {}});
    }
    void RemapReferences(const platform::CloneMap& map) override {
        // The base call covers the handles that Level itself holds; the calls after it cover those
        // declared in this class.
        Level::RemapReferences(map);
        map.Remap(rock1NPC);
        map.Remap(rock2NPC);
        map.Remap(ufoNPC);
        map.Remap(spaceThingNPC);
        map.Remap(plasmNPC);
    }

    // Creature templates (disabled objects under the level).
    platform::Handle<platform::GameObject> rock1NPC;
    platform::Handle<platform::GameObject> rock2NPC;
    platform::Handle<platform::GameObject> ufoNPC;
    platform::Handle<platform::GameObject> spaceThingNPC;
    platform::Handle<platform::GameObject> plasmNPC;
};

}  // namespace rv
