#include "levels/FreeRoamingLevel.h"

#include <algorithm>
#include <sstream>

#include "map/GridView.h"
#include "npc/NPC.h"
#include "npc/NPCMove.h"
#include "npc/species/BossRaven.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/Player.h"

namespace rv {

namespace {

std::string PointText(platform::Vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

}  // namespace

void FreeRoamingLevel::OnGridViewReady() {
    Level::OnGridViewReady();
    spawnerPreCacheJobs = 2;
    GridView* view = gridView.Get();
    if (!view || !view->smallGrid || !view->largeGrid) {
        // Nothing can be pre-computed without both grids; the level still has to open.
        platform::Log::Error(LevelID() + ".OnGridViewReady: the map view has no grids");
        spawnerPreCacheJobs = 0;
        return;
    }
    smallGridSpawner = StartPreCache(view->smallGrid, view->smallGridRadius, NPCInfo::Size::small);
    largeGridSpawner = StartPreCache(view->largeGrid, view->largeGridRadius, NPCInfo::Size::large);
}

std::unique_ptr<Spawner> FreeRoamingLevel::StartPreCache(const std::shared_ptr<MapGrid>& grid, float radius,
                                                         NPCInfo::Size size) {
    std::vector<NPCInfo> entries;
    for (const NPCInfo& info : NPCs())
        if (info.size == size)
            entries.push_back(info);
    auto spawner = std::make_unique<Spawner>(grid, radius, std::move(entries));
    spawner->isEnabled = false;
    if (spawner->FindNPCsToCreate().empty()) {
        // Nothing missing (an empty half of the line-up, or all alive already): a pre-cache
        // would never deliver, and the level would wait for it for ever.
        --spawnerPreCacheJobs;
        return spawner;
    }
    platform::Handle<FreeRoamingLevel> self(this);
    std::weak_ptr<const MapGrid> weakGrid = grid;
    spawner->PreCache([self, weakGrid](const std::vector<Spawner::PreCalculatedItem>& items) {
        FreeRoamingLevel* level = self.Get();
        const std::shared_ptr<const MapGrid> g = weakGrid.lock();
        if (!level)
            return;
        if (g)
            level->PreCache(items, *g);
        --level->spawnerPreCacheJobs;
    });
    return spawner;
}

void FreeRoamingLevel::PreCache(const std::vector<Spawner::PreCalculatedItem>& items, const MapGrid& grid) {
    platform::Random& random = GetEngine().GetRandom();
    PreCache(items, grid, [&] { return random.Int(divisorMin, divisorMax); });
}

void FreeRoamingLevel::PreCache(const std::vector<Spawner::PreCalculatedItem>& items, const MapGrid& grid,
                                const std::function<int()>& divisor) {
    for (const Spawner::PreCalculatedItem& item : items) {
        const int k = std::max(1, divisor());
        const size_t skip = item.path.size() / static_cast<size_t>(k);
        const std::vector<PathNode> rest(item.path.begin() + static_cast<std::ptrdiff_t>(skip),
                                         item.path.end());
        preCachedPaths.push_back({item.proto, grid.ConvertGridPathToWorldPath(rest)});
    }
}

void FreeRoamingLevel::Update() {
    Level::Update();
    if (playMode() == PlayMode::Story && IsReady() && StoryWon() && !WinScreenShown()) {
        UpdateLevelData(LevelID(), NextLevelsIDs());
        ShowWinScreen();
    }
}

platform::Vec2 FreeRoamingLevel::PlayerPosition() const {
    const Player* p = player.Get();
    return p ? p->Owner().Position().XY() : platform::Vec2();
}

// --- the chasing boss ---

void FreeRoamingLevel::CreateBoss(const std::string& templateName, platform::Vec2 startPoint,
                                  BossCallback callback) {
    bosses.orders.push_back({templateName, startPoint, std::move(callback)});
    if (!bosses.inFlight)
        RequestBossPath();
}

void FreeRoamingLevel::RequestBossPath() {
    while (!bosses.orders.empty()) {
        const BossOrder& order = bosses.orders.front();
        const platform::Handle<platform::GameObject> proto = Template(order.templateName);
        if (!proto || !largeGridSpawner) {
            platform::Log::Error(LevelID() + ": no boss template \"" + order.templateName +
                                 "\" or no large grid; no boss");
            bosses.orders.pop_front();
            continue;
        }
        bosses.inFlight = true;
        const platform::Vec3 start(order.startPoint, 0.0f);
        const platform::Vec3 end(PlayerPosition(), 0.0f);
        const MapGrid& grid = largeGridSpawner->Grid();
        if (!grid.GetCell(start) || !grid.GetCell(end)) {
            // The spawner drops a search with an end off the grid unanswered: fail it here.
            OnBossPath({});
            return;
        }
        platform::Handle<FreeRoamingLevel> self(this);
        largeGridSpawner->Enqueue(proto, start, end, [self](const std::vector<platform::Vec2>& points) {
            if (FreeRoamingLevel* level = self.Get())
                level->OnBossPath(points);
        });
        return;
    }
    bosses.inFlight = false;
}

void FreeRoamingLevel::OnBossPath(const std::vector<platform::Vec2>& points) {
    if (bosses.orders.empty()) {
        bosses.inFlight = false;
        return;
    }
    if (points.empty()) {
        // Asked again later, toward where the player is then; the creatures' own searches
        // keep their turn in the meantime.
        platform::Log::Info(LevelID() + ": CreateBoss: no path for \"" + bosses.orders.front().templateName +
                            "\" from " + PointText(bosses.orders.front().startPoint) + "; retrying");
        StartRoutine(RetryBossPath());
        return;
    }
    const BossOrder order = std::move(bosses.orders.front());
    bosses.orders.pop_front();
    std::vector<platform::Vec2> path(points.rbegin(), points.rend());
    const platform::GameObject* proto = Template(order.templateName).Get();
    NPC* boss = nullptr;
    if (proto) {
        platform::GameObject& copy = GetEngine().Instantiate(*proto, path.front(), 0.0f, proto->Parent());
        boss = copy.GetComponent<NPC>();
        if (!boss)
            platform::Log::Error(LevelID() + ": the boss template \"" + order.templateName + "\" has no NPC");
    }
    if (boss) {
        const platform::Vec2 destination = path.back();
        boss->Init(path, BOSS_NAME_SUFFIX, 0);
        StartRoutine(UpdateBossPath(platform::Handle<NPC>(*boss), destination, Template(order.templateName)));
        if (order.callback)
            order.callback(*boss);
    }
    RequestBossPath();
}

platform::Routine FreeRoamingLevel::RetryBossPath() {
    co_await platform::WaitSeconds(BOSS_RETRY_SECONDS);
    RequestBossPath();
}

platform::Routine FreeRoamingLevel::UpdateBossPath(platform::Handle<NPC> boss, platform::Vec2 destination,
                                                   platform::Handle<platform::GameObject> proto) {
    platform::Vec2 lastTarget = destination;
    while (true) {
        co_await platform::WaitSeconds(BOSS_REPLAN_SECONDS);
        const platform::Vec2 now = PlayerPosition();
        if (platform::Vec2::Distance(now, lastTarget) >= BOSS_REPLAN_DISTANCE) {
            NPC* b = boss.Get();
            if (!b)
                co_return;
            if (BossMayReplan() && largeGridSpawner) {
                lastTarget = now;
                platform::Handle<FreeRoamingLevel> self(this);
                largeGridSpawner->Enqueue(proto, platform::Vec3(b->Owner().Position().XY(), 0.0f),
                                          platform::Vec3(now, 0.0f),
                                          [self, boss](const std::vector<platform::Vec2>& points) {
                                              NPC* chased = boss.Get();
                                              if (!self.Get() || !chased || points.empty())
                                                  return;
                                              std::vector<platform::Vec2> path = points;
                                              path.push_back(chased->Owner().Position().XY());
                                              std::reverse(path.begin(), path.end());
                                              chased->Move().SetNewPath(path, 0);
                                          });
            }
        }
        if (!boss.Get())
            co_return;
    }
}

BossRaven* FreeRoamingLevel::CreateRavenBoss() {
    const platform::GameObject* proto = Template(RAVEN_TEMPLATE).Get();
    if (!proto) {
        platform::Log::Error(LevelID() + ": no raven template");
        return nullptr;
    }
    platform::GameObject& copy = GetEngine().Instantiate(*proto, proto->Parent());
    BossRaven* boss = copy.GetComponent<BossRaven>();
    if (!boss) {
        platform::Log::Error(LevelID() + ": the raven template has no BossRaven");
        return nullptr;
    }
    boss->SetEnabled(true);
    return boss;
}

platform::Routine FreeRoamingLevel::SurviveBosses(std::string templateName, platform::Vec2 startPoint,
                                                  float interval) {
    while (true) {
        CreateBoss(templateName, startPoint, nullptr);
        co_await platform::WaitSeconds(interval);
    }
}

}  // namespace rv
