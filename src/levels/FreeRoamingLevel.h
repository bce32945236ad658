// What the free-roaming levels share: both grid spawners pre-compute the starting population,
// trimmed part of the way along their crossings; a chasing boss is brought in on a path from
// its start point to the player and re-planned toward the player while it lives; and the
// Story win is checked every frame once the level says its condition holds.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/FreshOnCopy.h"
#include "levels/Level.h"
#include "map/MapGrid.h"
#include "map/Spawner.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec2.h"

namespace rv {

class NPC;
class BossRaven;

class FreeRoamingLevel : public Level {
public:
    // A boss whose path cannot be found is asked for again after this, as often as it takes.
    static constexpr float BOSS_RETRY_SECONDS = 2.0f;
    // The chase looks at the player this often, and re-plans once the player has moved this far.
    static constexpr float BOSS_REPLAN_SECONDS = 2.0f;
    static constexpr float BOSS_REPLAN_DISTANCE = 1.0f;
    static constexpr const char* BOSS_NAME_SUFFIX = "boss";
    // The raven boss template: a RavenNPC with its BossRaven controller.
    static constexpr const char* RAVEN_TEMPLATE = "ravenNPC";

    // A pre-computed path loses its first n / k nodes, k drawn from [divisorMin, divisorMax].
    FreeRoamingLevel(const LevelRow* row, int divisorMin, int divisorMax)
        : Level(row), divisorMin(divisorMin), divisorMax(divisorMax) {}

    void OnGridViewReady() override;
    void Update() override;

    // Appends the items to the pre-computed paths, each trimmed by a divisor drawn from the range.
    void PreCache(const std::vector<Spawner::PreCalculatedItem>& items, const MapGrid& grid);
    // The same with a divisor of the caller's choice.
    void PreCache(const std::vector<Spawner::PreCalculatedItem>& items, const MapGrid& grid,
                  const std::function<int()>& divisor);

    const int divisorMin;
    const int divisorMax;

    // Boss requests waiting for a path, the one in flight included; and whether one is in flight.
    size_t PendingBosses() const { return bosses.orders.size(); }
    bool BossRequestInFlight() const { return bosses.inFlight; }

protected:
    using BossCallback = std::function<void(NPC&)>;

    // The level's own Story condition, checked after the base frame update.
    virtual bool StoryWon() const = 0;
    // Whether the chase may re-plan toward the player now.
    virtual bool BossMayReplan() const { return true; }

    // Brings in a copy of the template on a path from `startPoint` to the player and starts its
    // chase. Only one boss path is asked for at a time; a later call waits its turn.
    void CreateBoss(const std::string& templateName, platform::Vec2 startPoint, BossCallback callback);
    // Every few seconds, while the boss lives: a new path toward the player once the player has
    // moved away from the last target. The paths are asked for the boss's template.
    platform::Routine UpdateBossPath(platform::Handle<NPC> boss, platform::Vec2 destination,
                                     platform::Handle<platform::GameObject> proto);
    // A copy of the raven template with its BossRaven enabled, or null (logged).
    BossRaven* CreateRavenBoss();
    // Repeats forever: a new boss, then the wait.
    platform::Routine SurviveBosses(std::string templateName, platform::Vec2 startPoint, float interval);

    platform::Vec2 PlayerPosition() const;

private:
    struct BossOrder {
        std::string templateName;
        platform::Vec2 startPoint;
        BossCallback callback;
    };

    std::unique_ptr<Spawner> StartPreCache(const std::shared_ptr<MapGrid>& grid, float radius,
                                           NPCInfo::Size size);
    void RequestBossPath();
    void OnBossPath(const std::vector<platform::Vec2>& points);
    platform::Routine RetryBossPath();

    struct BossQueue {
        std::deque<BossOrder> orders;
        // A search or a retry wait for the front order; at most one per level.
        bool inFlight = false;
    };
    FreshOnCopy<BossQueue> bosses;
};

}  // namespace rv
