// Level3: a free-roaming level. Its constants; the level's own script builds on them.
#pragma once

#include "level/CrossSceneParameters.h"
#include "level/Level.h"
#include "level/LevelCompletedFirstTime.h"

namespace rv {

// Tells the base class what sets one level apart: the ids it goes by, the two levels that follow
// it and the five creatures that appear in it. The creatures are handles to template objects,
// listed by NPCs() and redirected by RemapReferences after cloning.
class Level3 : public platform::ComponentOf<Level3, Level> {
public:
    std::string LevelID() const override { return "Level3"; }
    std::string LeaderboardID() const override { return "Stage3"; }
    std::vector<std::string> NextLevelsIDs() const override { return {"Level4", "Level4-1"}; }
    const std::vector<NPCInfo>& NPCs() const override {
        // NPCs() returns a reference, so the list must outlive the call; the storage has to come
        // from LineUp, not from this braced list.
        return LineUp({
            {moleNPC, 12, NPCInfo::Size::small},
            {rabbitNPC, 8, NPCInfo::Size::small},
            {hedgehogNPC, 3, NPCInfo::Size::large},
            {wolfNPC, 3, NPCInfo::Size::large},
            {bearNPC, 3, NPCInfo::Size::large},
        });
    }
    void SetLevelCompletedFirstTime() override {
        // Level3-1 appears here but not in NextLevelsIDs(), whose two ids make up the list at the
        // end.
        CrossSceneParameters<LevelCompletedFirstTime>::SetParam({"Level3-1", "Level3", {"Level4", "Level4-1"}});
    }
    void RemapReferences(const platform::CloneMap& map) override {
        Level::RemapReferences(map);
        map.Remap(moleNPC);
        map.Remap(rabbitNPC);
        map.Remap(hedgehogNPC);
        map.Remap(wolfNPC);
        map.Remap(bearNPC);
    }

    // Creature templates (disabled objects under the level).
    platform::Handle<platform::GameObject> moleNPC;
    platform::Handle<platform::GameObject> rabbitNPC;
    platform::Handle<platform::GameObject> hedgehogNPC;
    platform::Handle<platform::GameObject> wolfNPC;
    platform::Handle<platform::GameObject> bearNPC;
};

}  // namespace rv
