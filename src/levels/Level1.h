// Level1: a free-roaming level. Its starting creatures are pre-computed part of the way along
// their crossings; the raven boss hunts the player in Story mode, and in Survive mode a new
// raven drops in at regular intervals.
#pragma once

#include <vector>

#include "levels/Level.h"
#include "map/MapGrid.h"
#include "map/Spawner.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec2.h"

namespace rv {

class BossRaven;

class Level1 : public platform::ComponentOf<Level1, Level> {
public:
    // A pre-computed path loses its first n / k nodes, k drawn from this range.
    static constexpr int PRE_CACHE_DIVISOR_MIN = 3;
    static constexpr int PRE_CACHE_DIVISOR_MAX = 8;
    // Survive: a raven lands, comes into play after the landing, and the next follows later.
    static constexpr float SURVIVE_RAVEN_LANDING_SECONDS = 3.75f;
    static constexpr float SURVIVE_RAVEN_INTERVAL_SECONDS = 61.25f;
    static constexpr platform::Vec2 SURVIVE_RAVEN_INSET{2.0f, 2.0f};

    // The raven boss template: a RavenNPC with its BossRaven controller.
    static constexpr const char* RAVEN_TEMPLATE = "ravenNPC";

    Level1();

    void OnGridViewReady() override;
    void OnReady() override;
    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Story: the raven that must be gone for the win.
    platform::Handle<BossRaven> bossRaven;

private:
    std::unique_ptr<Spawner> StartPreCache(const std::shared_ptr<MapGrid>& grid, float radius,
                                           NPCInfo::Size size);
    void PreCache(const std::vector<Spawner::PreCalculatedItem>& items, const MapGrid& grid);
    void CreateStoryRaven();
    platform::Routine SurviveNewBoss();
    bool StoryWon() const;
};

}  // namespace rv
