// Level5-1: a free-roaming level. Its constants; the level's own script builds on them.
#pragma once

#include "level/CrossSceneParameters.h"
#include "level/Level.h"
#include "level/LevelCompletedFirstTime.h"

namespace rv {

// Describes one level by its ids, the one level that follows and four creatures, two small and two
// large. Its state is just the template handles: NPCs() lists them, and RemapReferences has to
// redirect them when the level is cloned.
class Level5_1 : public platform::ComponentOf<Level5_1, Level> {
public:
    std::string LevelID() const override { return "Level5-1"; }
    std::string LeaderboardID() const override { return "Stage5-1"; }
    // LevelResults::RecordStoryWin enables the ids it is given as next levels and skips those the
    // profile does not know.
    std::vector<std::string> NextLevelsIDs() const override { return {"Level6"}; }
    const std::vector<NPCInfo>& NPCs() const override {
        return LineUp({
            {guardGroupNPC, 10, NPCInfo::Size::small},
            {giantsGroupNPC, 8, NPCInfo::Size::small},
            {horsemenGroupNPC, 5, NPCInfo::Size::large},
            {dinoNPC, 3, NPCInfo::Size::large},
        });
    }
    void SetLevelCompletedFirstTime() override {
        CrossSceneParameters<LevelCompletedFirstTime>::SetParam({"Level5-1", "Level5", {"Level6"}});
    }
    void RemapReferences(const platform::CloneMap& map) override {
        Level::RemapReferences(map);
        // A handle left out here would still point at the original level's template after cloning.
        map.Remap(guardGroupNPC);
        map.Remap(giantsGroupNPC);
        map.Remap(horsemenGroupNPC);
        map.Remap(dinoNPC);
    }

    // Creature templates (disabled objects under the level).
    platform::Handle<platform::GameObject> guardGroupNPC;
    platform::Handle<platform::GameObject> giantsGroupNPC;
    platform::Handle<platform::GameObject> horsemenGroupNPC;
    platform::Handle<platform::GameObject> dinoNPC;
};

}  // namespace rv
