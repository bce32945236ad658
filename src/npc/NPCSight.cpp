#include "npc/NPCSight.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "npc/NPC.h"
#include "npc/NPCTarget.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv {

bool NPCSight::IsSameKind(const NPCTarget& kind, const NPCTarget& target) {
    const auto* a = dynamic_cast<const NPC*>(&kind);
    const auto* b = dynamic_cast<const NPC*>(&target);
    if (a || b)
        return a && b && &a->GetSpecies() == &b->GetSpecies();
    return typeid(kind) == typeid(target);
}

std::vector<platform::Component*> NPCSight::TargetsInView(const NPC& viewer, platform::Vec2 here,
                                                          float radius,
                                                          const std::vector<NPCTarget*>& kinds) {
    auto& world = platform::PhysicsWorld::Of(viewer.GetEngine());
    const std::vector<platform::Collider*> seen =
        radius > 0.0f ? world.OverlapCircleAll(here, radius) : world.OverlapPointAll(here);
    platform::Component* player = nullptr;
    std::vector<std::pair<float, platform::Component*>> others;
    for (platform::Collider* collider : seen) {
        auto* target = collider->Owner().GetComponent<NPCTarget>();
        // Its own body is not something to react to.
        if (!target || target == static_cast<const NPCTarget*>(&viewer))
            continue;
        const platform::Vec3 p = target->GetPosition();
        const platform::Vec2 at(p.x, p.y);
        if (!viewer.IsInsideTheMap(at, {}, {}))
            continue;
        const bool watched = std::any_of(kinds.begin(), kinds.end(),
                                         [&](const NPCTarget* kind) { return IsSameKind(*kind, *target); });
        auto* component = dynamic_cast<platform::Component*>(target);
        if (!watched || !component)
            continue;
        if (target->IsPlayer())
            player = component;
        else
            others.emplace_back(platform::Vec2::Distance(here, at), component);
    }
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<platform::Component*> out;
    out.reserve(others.size() + 1);
    if (player)
        out.push_back(player);
    for (const auto& [distance, component] : others)
        out.push_back(component);
    return out;
}

}  // namespace rv
