// Level3-1: the hills again, with two bosses in both play modes: a guard that chases the
// player from the valley and the raven of the meadow. Both must be gone for the Story win.
#pragma once

#include "levels/FreeRoamingLevel.h"
#include "platform/math/Vec2.h"

namespace rv {

class BossRaven;

class Level3_1 : public platform::ComponentOf<Level3_1, FreeRoamingLevel> {
public:
    static constexpr int PRE_CACHE_DIVISOR_MIN = 3;
    static constexpr int PRE_CACHE_DIVISOR_MAX = 6;
    static constexpr platform::Vec2 BOSS_START{7.0f, -10.0f};
    static constexpr const char* GUARD_TEMPLATE = "guardNPC";

    Level3_1();

    void OnReady() override;
    void RemapReferences(const platform::CloneMap& map) override;

    platform::Handle<NPC> bossGuard;
    platform::Handle<BossRaven> bossRaven;

protected:
    bool StoryWon() const override;

private:
    bool guardCreated = false;
    bool ravenCreated = false;
};

}  // namespace rv
