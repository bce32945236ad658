// Level5: the castle grounds. A golem chases the player from the castle gate; in Survive mode
// another comes every thirty seconds. The castle's danger zone is the map import's; the castle
// it strikes with comes from the trap template and stands where the map marks it. A Story win
// continues to the outro instead of the level selection.
#pragma once

#include <string>

#include "levels/FreeRoamingLevel.h"
#include "platform/math/Vec2.h"

namespace rv {

struct LevelRow;

class Level5 : public platform::ComponentOf<Level5, FreeRoamingLevel> {
public:
    static constexpr int PRE_CACHE_DIVISOR_MIN = 3;
    static constexpr int PRE_CACHE_DIVISOR_MAX = 6;
    static constexpr platform::Vec2 BOSS_START{16.0f, -9.0f};
    static constexpr float SURVIVE_BOSS_INTERVAL_SECONDS = 30.0f;
    static constexpr const char* GOLEM_TEMPLATE = "golemNPC";
    static constexpr const char* OUTRO_SCENE = "Level5_outro";

    Level5();
    // For the side level on the same grounds.
    explicit Level5(const LevelRow* row);

    // The map is set up by now, its zone holding the template's castle: the castle goes up.
    void OnGridViewReady() override;
    void OnReady() override;
    // A Story win continues to the outro.
    std::string NextScene() const override { return OUTRO_SCENE; }
    void RemapReferences(const platform::CloneMap& map) override;

    platform::Handle<NPC> bossGolem;

protected:
    bool StoryWon() const override;
    bool GolemCreated() const { return golemCreated; }

private:
    bool golemCreated = false;
};

}  // namespace rv
