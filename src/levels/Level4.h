// Level4: a free-roaming level. Its constants; the level's own script builds on them.
#pragma once

#include "level/CrossSceneParameters.h"
#include "level/Level.h"
#include "level/LevelCompletedFirstTime.h"

namespace rv {

// Holds one level's ids, the two levels after it and four creature templates, with wolf and bear
// as the small ones and guard and giant as the large ones. The overridden getters hand this data
// out, and RemapReferences keeps the template handles valid for a cloned level.
class Level4 : public platform::ComponentOf<Level4, Level> {
public:
    // LevelResults looks up saved stats by level id, so a renamed level would no longer find
    // progress stored under the old name.
    std::string LevelID() const override { return "Level4"; }
    std::string LeaderboardID() const override { return "Stage4"; }
    std::vector<std::string> NextLevelsIDs() const override { return {"Level5", "Level5-1"}; }
    const std::vector<NPCInfo>& NPCs() const override {
        return LineUp({
            {wolfNPC, 10, NPCInfo::Size::small},
            {bearNPC, 7, NPCInfo::Size::small},
            {guardNPC, 5, NPCInfo::Size::large},
            {giantNPC, 4, NPCInfo::Size::large},
        });
    }
    void SetLevelCompletedFirstTime() override {
        CrossSceneParameters<LevelCompletedFirstTime>::SetParam({"Level4-1", "Level4", {"Level5", "Level5-1"}});
    }
    void RemapReferences(const platform::CloneMap& map) override {
        Level::RemapReferences(map);
        map.Remap(wolfNPC);
        map.Remap(bearNPC);
        map.Remap(guardNPC);
        map.Remap(giantNPC);
    }

    // Creature templates (disabled objects under the level).
    platform::Handle<platform::GameObject> wolfNPC;
    platform::Handle<platform::GameObject> bearNPC;
    platform::Handle<platform::GameObject> guardNPC;
    platform::Handle<platform::GameObject> giantNPC;
};

}  // namespace rv
