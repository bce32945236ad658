// Level11-1: a fixed-path level. Its constants; the level's own script builds on them.
#pragma once

#include "level/CrossSceneParameters.h"
#include "level/Level.h"
#include "level/LevelCompletedFirstTime.h"

namespace rv {

// Gives one level its ids, its single follow-up level and a line-up of three group creatures, two
// small and one large. NPCs() reads the handle fields and RemapReferences redirects those same
// fields when the level is cloned, so the two methods must cover the same set.
class Level11_1 : public platform::ComponentOf<Level11_1, Level> {
public:
    std::string LevelID() const override { return "Level11-1"; }
    std::string LeaderboardID() const override { return "Stage11-1"; }
    std::vector<std::string> NextLevelsIDs() const override { return {"Level12"}; }
    const std::vector<NPCInfo>& NPCs() const override {
        return LineUp({
            {guardGroupNPC, 10, NPCInfo::Size::small},
            {giantsGroupNPC, 8, NPCInfo::Size::small},
            {horsemenGroupNPC, 5, NPCInfo::Size::large},
        });
    }
    void SetLevelCompletedFirstTime() override {
        // The list holds the same id as NextLevelsIDs(); the two are written out separately and
        // have to be kept in step.
        CrossSceneParameters<LevelCompletedFirstTime>::SetParam({"Level12", "", {"Level12"}});
    }
    void RemapReferences(const platform::CloneMap& map) override {
        Level::RemapReferences(map);
        map.Remap(guardGroupNPC);
        map.Remap(giantsGroupNPC);
        map.Remap(horsemenGroupNPC);
    }

    // Creature templates (disabled objects under the level).
    platform::Handle<platform::GameObject> guardGroupNPC;
    platform::Handle<platform::GameObject> giantsGroupNPC;
    platform::Handle<platform::GameObject> horsemenGroupNPC;
};

}  // namespace rv
