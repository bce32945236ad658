#include "npc/NPCWatch.h"

#include <algorithm>
#include <charconv>

#include "npc/NPC.h"
#include "npc/NPCTarget.h"
#include "npc/Species.h"
#include "platform/core/GameObject.h"

namespace rv {

namespace {

// The level of "CreaturesOfLevel<n>", or 0.
int LevelOf(std::string_view name) {
    if (!name.starts_with(NPCWatch::CREATURES_OF_LEVEL))
        return 0;
    const std::string_view digits = name.substr(NPCWatch::CREATURES_OF_LEVEL.size());
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (error != std::errc() || end != digits.data() + digits.size() || level < 1 || level > 6)
        return 0;
    return level;
}

}  // namespace

bool NPCWatch::IsKnown(std::string_view name) {
    return name == PLAYER || name == BOSSES || name == CREATURES || name == FORTS || name == CASTLE_ARROWS ||
           LevelOf(name) > 0 || Species::Find(name) != nullptr;
}

std::vector<platform::GameObject*> NPCWatch::Resolve(
    std::string_view name, platform::GameObject* player,
    const std::vector<platform::GameObject*>& creatureTemplates, const Structures& structures) {
    std::vector<platform::GameObject*> out;
    if (name == PLAYER) {
        if (player)
            out.push_back(player);
        return out;
    }
    if (name == FORTS || name == CASTLE_ARROWS) {
        for (platform::GameObject* o : name == FORTS ? structures.forts : structures.castleArrows)
            if (o && o->GetComponent<NPCTarget>())
                out.push_back(o);
        return out;
    }
    const int level = LevelOf(name);
    const Species* species = Species::Find(name);
    for (platform::GameObject* t : creatureTemplates) {
        const NPC* npc = t ? t->GetComponent<NPC>() : nullptr;
        if (!npc)
            continue;
        const bool covered = name == CREATURES || (name == BOSSES && npc->GetSpecies().isBoss) ||
                             (level > 0 && npc->level == level) ||
                             (species && npc->GetSpecies().IsA(*species));
        if (covered)
            out.push_back(t);
    }
    return out;
}

size_t NPCWatch::Watch(NPC& npc, std::string_view name, platform::GameObject* player,
                       const std::vector<platform::GameObject*>& creatureTemplates,
                       const Structures& structures) {
    size_t added = 0;
    for (platform::GameObject* kind : Resolve(name, player, creatureTemplates, structures)) {
        const bool known = std::any_of(npc.targetsToFollow.begin(), npc.targetsToFollow.end(),
                                       [&](const auto& h) { return h.Get() == kind; });
        if (known)
            continue;
        npc.targetsToFollow.emplace_back(kind);
        ++added;
    }
    return added;
}

}  // namespace rv
