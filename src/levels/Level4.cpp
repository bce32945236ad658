#include "levels/Level4.h"

#include "level/LevelTable.h"
#include "map/GridView.h"
#include "map/PathSpawner.h"
#include "npc/NPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/Player.h"
#include "traps/FortNPC.h"

namespace rv {

namespace {

std::vector<NPCPath> PathsOfLevel(const GridView* view, int level) {
    std::vector<NPCPath> found;
    if (view)
        for (const NPCPath& path : view->pathPoints)
            if (path.level == level)
                found.push_back(path);
    return found;
}

}  // namespace

Level4::Level4() : ComponentOf(LevelTable::Find("Level4"), PRE_CACHE_DIVISOR_MIN, PRE_CACHE_DIVISOR_MAX) {}

void Level4::Start() {
    FreeRoamingLevel::Start();
    if (!bossFort)
        bossFort = Owner().GetComponentInChildren<FortNPC>(true);
    // Out of the fight until the run starts.
    if (FortNPC* fort = bossFort.Get())
        fort->Owner().SetActive(false);
}

void Level4::OnGridViewReady() {
    FreeRoamingLevel::OnGridViewReady();
    const GridView* view = gridView.Get();
    const platform::Handle<platform::GameObject> horseman = Template(HORSEMAN_TEMPLATE);
    if (horseman) {
        PathSpawner& riders = pathSpawners.emplace_back(NPCInfo{horseman, HORSEMEN, NPCInfo::Size::large},
                                                        PathsOfLevel(view, HORSEMEN_PATH_LEVEL));
        riders.isEnabled = false;
        if (const Player* p = player.Get())
            riders.player = p->Owner();
    } else {
        platform::Log::Error("Level4: no horseman template; no horsemen");
    }
    CreateCart();
}

void Level4::CreateCart() {
    const platform::GameObject* proto = Template(CART_TEMPLATE).Get();
    const NPC* species = proto ? proto->GetComponent<NPC>() : nullptr;
    if (!species) {
        platform::Log::Error("Level4: no cart template; no cart");
        return;
    }
    const PathSpawner lookup(NPCInfo{Template(CART_TEMPLATE), 1, NPCInfo::Size::large},
                             PathsOfLevel(gridView.Get(), species->level));
    const NPCPath path = lookup.FindPathToSpawn({});
    if (path.points.empty()) {
        platform::Log::Warning("Level4: the map has no path of level " + std::to_string(species->level) +
                               " for the cart; no cart");
        return;
    }
    platform::Vec2 start;
    int index = 0;
    lookup.FindStartPoint(path, start, index);
    platform::GameObject& copy = GetEngine().Instantiate(*proto, start, 0.0f, proto->Parent());
    NPC* npc = copy.GetComponent<NPC>();
    cart = *npc;
    npc->Init(std::vector<platform::Vec2>(path.points), path.isCyclic, index);
}

void Level4::OnReady() {
    Level::OnReady();
    if (FortNPC* fort = bossFort.Get())
        fort->Owner().SetActive(true);
    if (NPC* c = cart.Get()) {
        c->SetDoUpdates(true);
        if (auto* animator = c->Owner().GetComponent<platform::Animator>())
            animator->SetEnabled(true);
    }
}

bool Level4::StoryWon() const {
    const FortNPC* fort = bossFort.Get();
    return maxScoreHasBeenReachedOnce && fort && fort->IsDestroyed();
}

void Level4::RemapReferences(const platform::CloneMap& map) {
    FreeRoamingLevel::RemapReferences(map);
    map.Remap(bossFort);
    map.Remap(cart);
}

}  // namespace rv
