/*
 * Prepares paths for the level's first creatures and runs its ravens. When the grid view is ready,
 * one switched-off Spawner per grid computes paths; its callback stores shortened world-space
 * copies in preCachedPaths and counts down spawnerPreCacheJobs. When the level is ready, Story
 * mode clones one boss raven and Update watches for the win, while any other mode starts a routine
 * that keeps dropping ravens. Handles and a weak grid pointer protect the code that runs later,
 * since the level, a grid or a raven may be gone by then.
 */
#include "levels/Level1.h"

#include <sstream>

#include "level/LevelTable.h"
#include "map/GridView.h"
#include "npc/NPC.h"
#include "npc/species/BossRaven.h"
#include "npc/species/RavenNPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "player/PlayerCamera.h"

namespace rv {

namespace {

constexpr const char* FADE_KEYWORD = "FADE_ON";
constexpr const char* GO_DOWN_TRIGGER = "GoDown";

// Prefers the component on the main camera's object and falls back to a search through the engine.
// The result can be null, which SurviveNewBoss checks before use.
const PlayerCamera* FindPlayerCamera(platform::Engine& engine) {
    if (platform::Camera* main = platform::Camera::Main(engine))
        if (auto* camera = main->Owner().GetComponent<PlayerCamera>())
            return camera;
    return engine.FindObjectOfType<PlayerCamera>();
}

void SetColliderEnabled(platform::GameObject& object, bool value) {
    if (auto* collider = object.GetComponent<platform::Collider>())
        collider->SetEnabled(value);
}

}  // namespace

Level1::Level1() : ComponentOf(LevelTable::Find("Level1")) {}

void Level1::OnGridViewReady() {
    Level::OnGridViewReady();
    GridView* view = gridView.Get();
    if (!view || !view->smallGrid || !view->largeGrid) {
        // Nothing can be pre-computed without both grids; the level still has to open.
        platform::Log::Error("Level1.OnGridViewReady: the map view has no grids");
        // No job was started, so no callback will count this down; it has to be cleared by hand.
        spawnerPreCacheJobs = 0;
        return;
    }
    smallGridSpawner = StartPreCache(view->smallGrid, view->smallGridRadius, NPCInfo::Size::small);
    largeGridSpawner = StartPreCache(view->largeGrid, view->largeGridRadius, NPCInfo::Size::large);
}

// Filters NPCs() down to one size, so the small and the large grid compute paths for their own
// creatures.
std::unique_ptr<Spawner> Level1::StartPreCache(const std::shared_ptr<MapGrid>& grid, float radius,
                                               NPCInfo::Size size) {
    std::vector<NPCInfo> entries;
    for (const NPCInfo& info : NPCs())
        if (info.size == size)
            entries.push_back(info);
    auto spawner = std::make_unique<Spawner>(grid, radius, std::move(entries));
    spawner->isEnabled = false;
    // The callback captures a handle and a weak pointer, so it neither keeps the grid alive nor
    // touches a destroyed level.
    platform::Handle<Level1> self(this);
    std::weak_ptr<const MapGrid> weakGrid = grid;
    spawner->PreCache([self, weakGrid](const std::vector<Spawner::PreCalculatedItem>& items) {
        Level1* level = self.Get();
        const std::shared_ptr<const MapGrid> g = weakGrid.lock();
        if (!level)
            return;
        if (g)
            level->PreCache(items, *g);
        // The job counts as done even if the grid is gone and no paths were stored; otherwise the
        // counter would stay one too high.
        --level->spawnerPreCacheJobs;
    });
    return spawner;
}

void Level1::PreCache(const std::vector<Spawner::PreCalculatedItem>& items, const MapGrid& grid) {
    platform::Random& random = GetEngine().GetRandom();
    for (const Spawner::PreCalculatedItem& item : items) {
        const int k = random.Int(PRE_CACHE_DIVISOR_MIN, PRE_CACHE_DIVISOR_MAX);
        // With 20 nodes, k = 3 drops the first 6 and keeps 14, while k = 5 drops 4. As k is at
        // least 3, no more than a third is lost, and a path with fewer than k nodes stays whole.
        const size_t skip = item.path.size() / static_cast<size_t>(k);
        const std::vector<PathNode> rest(item.path.begin() + static_cast<std::ptrdiff_t>(skip),
                                         item.path.end());
        preCachedPaths.push_back({item.proto, grid.ConvertGridPathToWorldPath(rest)});
    }
}

void Level1::OnReady() {
    Level::OnReady();
    if (playMode() == PlayMode::Story)
        CreateStoryRaven();
    else
        StartRoutine(SurviveNewBoss());
}

void Level1::CreateStoryRaven() {
    const platform::GameObject* proto = Template(RAVEN_TEMPLATE).Get();
    if (!proto) {
        platform::Log::Error("Level1: no raven template");
        return;
    }
    platform::GameObject& copy = GetEngine().Instantiate(*proto, proto->Parent());
    BossRaven* boss = copy.GetComponent<BossRaven>();
    if (!boss) {
        platform::Log::Error("Level1: the raven template has no BossRaven");
        return;
    }
    bossRaven = boss;
    boss->SetEnabled(true);
}

// A coroutine with no normal end: it stops for good if the template or the camera is missing at
// the start of a pass. Both are looked up again on each pass, because raw pointers may not stay
// valid across the long waits.
platform::Routine Level1::SurviveNewBoss() {
    while (true) {
        const platform::GameObject* proto = Template(RAVEN_TEMPLATE).Get();
        const PlayerCamera* camera = FindPlayerCamera(GetEngine());
        if (!proto || !camera) {
            platform::Log::Error("Level1: no raven template or player camera for the Survive raven");
            co_return;
        }
        const platform::Vec2 at =
            camera->GetVisibleRect(SURVIVE_RAVEN_INSET).RandomPoint(GetEngine().GetRandom());

        platform::GameObject& copy = GetEngine().Instantiate(*proto, at, 0.0f, proto->Parent());
        std::ostringstream line;
        line << "Raven pos x: " << at.x << ", y: " << at.y;
        platform::Log::Info(line.str());
        if (auto* renderer = copy.GetComponent<platform::Renderer>())
            renderer->GetMaterial().DisableKeyword(FADE_KEYWORD);
        // The collider and the raven's updates stay off during the landing and are switched on
        // together after 3.75 seconds.
        SetColliderEnabled(copy, false);
        // After the wait the object may no longer exist, so the code below goes through this
        // handle instead of the reference.
        const platform::Handle<platform::GameObject> raven(copy);
        if (auto* npc = copy.GetComponent<RavenNPC>()) {
            npc->SetDoUpdates(false);
            npc->SetEnabled(true);
            npc->Init({at}, "", 0);
        }
        if (auto* animator = copy.GetComponent<platform::Animator>();
            animator && animator->HasParameter(GO_DOWN_TRIGGER))
            animator->SetTrigger(GO_DOWN_TRIGGER);

        co_await platform::WaitSeconds(SURVIVE_RAVEN_LANDING_SECONDS);
        // Eaten or removed while landing: nothing left to bring into play.
        if (platform::GameObject* landed = raven.Get()) {
            SetColliderEnabled(*landed, true);
            if (auto* npc = landed->GetComponent<RavenNPC>()) {
                npc->SetDoUpdates(true);
                npc->ToggleEatableMarker();
                npc->SetSurviveModeSpeed();
            }
        }
        // This wait also runs when the raven is already gone, so drops come about 3.75 + 61.25 =
        // 65 seconds apart.
        co_await platform::WaitSeconds(SURVIVE_RAVEN_INTERVAL_SECONDS);
    }
}

bool Level1::StoryWon() const {
    // The raven must have been in play before its absence means anything.
    return IsReady() && maxScoreHasBeenReachedOnce && !bossRaven.Get();
}

void Level1::Update() {
    Level::Update();
    // The level data is updated before the screen opens, and the WinScreenShown() test keeps both
    // steps from repeating on later frames.
    if (playMode() == PlayMode::Story && StoryWon() && !WinScreenShown()) {
        UpdateLevelData(LevelID(), NextLevelsIDs());
        ShowWinScreen();
    }
}

void Level1::RemapReferences(const platform::CloneMap& map) {
    Level::RemapReferences(map);
    // Without this, a cloned level would test the original's raven when it checks for the Story
    // win.
    map.Remap(bossRaven);
}

}  // namespace rv
