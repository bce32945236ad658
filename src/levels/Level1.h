// Level1: a free-roaming level. Its starting creatures are pre-computed part of the way along
// their crossings; the raven boss hunts the player in Story mode, and in Survive mode a new
// raven drops in at regular intervals.
#pragma once

#include "levels/FreeRoamingLevel.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec2.h"

namespace rv {

class BossRaven;

class Level1 : public platform::ComponentOf<Level1, FreeRoamingLevel> {
public:
    // A pre-computed path loses its first n / k nodes, k drawn from this range.
    static constexpr int PRE_CACHE_DIVISOR_MIN = 3;
    static constexpr int PRE_CACHE_DIVISOR_MAX = 8;
    // Survive: a raven lands, comes into play after the landing, and the next follows later.
    static constexpr float SURVIVE_RAVEN_LANDING_SECONDS = 3.75f;
    static constexpr float SURVIVE_RAVEN_INTERVAL_SECONDS = 61.25f;
    static constexpr platform::Vec2 SURVIVE_RAVEN_INSET{2.0f, 2.0f};

    Level1();

    void OnReady() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Story: the raven that must be gone for the win.
    platform::Handle<BossRaven> bossRaven;

protected:
    bool StoryWon() const override;

private:
    platform::Routine SurviveNewBoss();
};

}  // namespace rv
