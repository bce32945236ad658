// Level8-1: a fixed-path level. Its constants; the level's own script builds on them.
#pragma once

#include "level/CrossSceneParameters.h"
#include "level/Level.h"
#include "level/LevelCompletedFirstTime.h"

namespace rv {

// Defines one level through its ids, the two levels it leads to and a line-up of five creatures,
// three small and two large. The getters return constants or refer to the handle fields, and those
// fields are what RemapReferences has to redirect when the level is cloned.
class Level8_1 : public platform::ComponentOf<Level8_1, Level> {
public:
    std::string LevelID() const override { return "Level8-1"; }
    std::string LeaderboardID() const override { return "Stage8-1"; }
    std::vector<std::string> NextLevelsIDs() const override { return {"Level9", "Level9-1"}; }
    const std::vector<NPCInfo>& NPCs() const override {
        // Mole and rabbit are large here although Level3 lists them as small: a size holds for one
        // line-up, not for a creature in general.
        return LineUp({
            {beetleNPC, 9, NPCInfo::Size::small},
            {lizardNPC, 8, NPCInfo::Size::small},
            {butterflyNPC, 4, NPCInfo::Size::small},
            {moleNPC, 4, NPCInfo::Size::large},
            {rabbitNPC, 0, NPCInfo::Size::large},
        });
    }
    void SetLevelCompletedFirstTime() override {
        // The list has to stay in step with NextLevelsIDs(), which names the same two levels.
        CrossSceneParameters<LevelCompletedFirstTime>::SetParam({"Level9", "", {"Level9", "Level9-1"}});
    }
    void RemapReferences(const platform::CloneMap& map) override {
        Level::RemapReferences(map);
        map.Remap(beetleNPC);
        map.Remap(lizardNPC);
        map.Remap(butterflyNPC);
        map.Remap(moleNPC);
        map.Remap(rabbitNPC);
    }

    // Creature templates (disabled objects under the level).
    platform::Handle<platform::GameObject> beetleNPC;
    platform::Handle<platform::GameObject> lizardNPC;
    platform::Handle<platform::GameObject> butterflyNPC;
    platform::Handle<platform::GameObject> moleNPC;
    platform::Handle<platform::GameObject> rabbitNPC;
};

}  // namespace rv
