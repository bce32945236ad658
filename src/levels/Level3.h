// Level3: the hills. A guard boss comes down from the hill top and chases the player across
// the large grid; it stops re-planning once the player holds the maximum score. In Survive
// mode another guard comes every fifty seconds.
#pragma once

#include "levels/FreeRoamingLevel.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec2.h"

namespace rv {

class Level3 : public platform::ComponentOf<Level3, FreeRoamingLevel> {
public:
    static constexpr int PRE_CACHE_DIVISOR_MIN = 3;
    static constexpr int PRE_CACHE_DIVISOR_MAX = 6;
    static constexpr platform::Vec2 BOSS_START{16.0f, -9.0f};
    static constexpr float SURVIVE_BOSS_INTERVAL_SECONDS = 50.0f;
    // The boss template; the line-up has no guard.
    static constexpr const char* GUARD_TEMPLATE = "guardNPC";

    Level3();

    void OnReady() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Story: the guard that must be gone for the win.
    platform::Handle<NPC> bossGuard;

protected:
    bool StoryWon() const override;
    bool BossMayReplan() const override;

private:
    bool guardCreated = false;
};

}  // namespace rv
