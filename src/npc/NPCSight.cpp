/*
 * Finds what a creature can react to: colliders from a physics query are mapped to their targets,
 * then narrowed to those other than the viewer, inside the map and of a watched kind.
 * TargetsInView gets the targets through the NPCTargetRegistry cache, while TargetsInViewPlain
 * looks up components for each collider; a process-wide switch redirects the first to the second.
 * Both put the player first and sort the rest by distance, and since the two are meant to be
 * compared, a change to the filters or the order belongs in both.
 */
#include "npc/NPCSight.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <utility>

#include "npc/NPC.h"
#include "npc/NPCTarget.h"
#include "npc/NPCTargetRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv {

namespace {

bool& PlainQuery() {
    static bool plain = false;
    return plain;
}

// A watched kind: a creature's species, or the class of anything else.
struct Kind {
    const Species* species;
    const std::type_info* type;
};

}  // namespace

void NPCSight::SetPlainQuery(bool plain) {
    PlainQuery() = plain;
}

// Species are compared by address, so a variant does not match the species it is based on. When
// only one side is a creature the answer is false. For the rest typeid compares the exact dynamic
// class, so a derived class does not match its parent.
bool NPCSight::IsSameKind(const NPCTarget& kind, const NPCTarget& target) {
    const auto* a = dynamic_cast<const NPC*>(&kind);
    const auto* b = dynamic_cast<const NPC*>(&target);
    if (a || b)
        return a && b && &a->GetSpecies() == &b->GetSpecies();
    return typeid(kind) == typeid(target);
}

// kinds must hold no null pointers, because they are dereferenced while matching. When typed is
// given, its old contents are replaced, not appended to.
std::vector<platform::Component*> NPCSight::TargetsInViewPlain(const NPC& viewer, platform::Vec2 here,
                                                               float radius,
                                                               const std::vector<NPCTarget*>& kinds,
                                                               std::vector<NPCTarget*>* typed) {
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
        // The result lists components, so a target that is not also a platform::Component is left
        // out.
        auto* component = dynamic_cast<platform::Component*>(target);
        if (!watched || !component)
            continue;
        if (target->IsPlayer())
            player = component;
        else
            others.emplace_back(platform::Vec2::Distance(here, at), component);
    }
    // A stable sort keeps targets at equal distance in the order the query returned them, so both
    // forms can agree on ties.
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<platform::Component*> out;
    out.reserve(others.size() + 1);
    if (player)
        out.push_back(player);
    for (const auto& [distance, component] : others)
        out.push_back(component);
    if (typed) {
        typed->clear();
        for (platform::Component* c : out)
            typed->push_back(dynamic_cast<NPCTarget*>(c));
    }
    return out;
}

}  // namespace rv

namespace rv {

std::vector<platform::Component*> NPCSight::TargetsInView(const NPC& viewer, platform::Vec2 here,
                                                          float radius, const std::vector<NPCTarget*>& kinds,
                                                          std::vector<NPCTarget*>* typed) {
    if (PlainQuery())
        return TargetsInViewPlain(viewer, here, radius, kinds, typed);
    NPCTargetRegistry& registry = viewer.SightRegistry();
    platform::PhysicsWorld& world = registry.World();
    // Kinds are resolved to a species or class once, before the colliders are visited. The first
    // eight sit on the stack and only the rest go into the vector: ten kinds put eight in the
    // array and two in more.
    Kind watched[8];
    std::vector<Kind> more;
    size_t kindCount = 0;
    for (const NPCTarget* kind : kinds) {
        const auto* creature = dynamic_cast<const NPC*>(kind);
        const Kind k{creature ? &creature->GetSpecies() : nullptr, &typeid(*kind)};
        if (kindCount < std::size(watched))
            watched[kindCount++] = k;
        else
            more.push_back(k);
    }
    auto isWatched = [&](const NPCTargetRegistry::Target& t) {
        const Species* species = t.creature ? &t.creature->GetSpecies() : nullptr;
        auto same = [&](const Kind& k) {
            // The same test as IsSameKind, on data already resolved. If either side has a species
            // the pointers must be equal, so a creature against a non-creature compares non-null
            // with null and fails.
            if (k.species || species)
                return k.species == species;
            return *k.type == *t.type;
        };
        return std::any_of(watched, watched + kindCount, same) || std::any_of(more.begin(), more.end(), same);
    };
    // Colliders without a target are dropped before the shape test; what is left comes in the
    // order of the plain query.
    const std::function<bool(const platform::Collider&)> wanted = [&](const platform::Collider& c) {
        return registry.Find(c) != nullptr;
    };
    // Only the circle query is given the filter. Colliders without a target can still arrive from
    // the point query, so the loop has to check for null.
    const std::vector<platform::Collider*> seen =
        radius > 0.0f ? world.OverlapCircleAll(here, radius, {}, wanted) : world.OverlapPointAll(here);
    const NPCTargetRegistry::Target* player = nullptr;
    // These pointers lead into the registry's map. They stay good while later Find calls add
    // entries, because an unordered_map keeps its elements in place when it rehashes, and the
    // sweep removes only entries whose objects are gone.
    std::vector<std::pair<float, const NPCTargetRegistry::Target*>> others;
    for (platform::Collider* collider : seen) {
        const NPCTargetRegistry::Target* t = registry.Find(*collider);
        // Its own body is not something to react to.
        if (!t || t->target == static_cast<const NPCTarget*>(&viewer))
            continue;
        const platform::Vec3 p = t->target->GetPosition();
        const platform::Vec2 at(p.x, p.y);
        if (!viewer.IsInsideTheMap(at, {}, {}) || !isWatched(*t))
            continue;
        if (t->target->IsPlayer())
            player = t;
        else
            others.emplace_back(platform::Vec2::Distance(here, at), t);
    }
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<platform::Component*> out;
    out.reserve(others.size() + 1);
    if (typed) {
        typed->clear();
        typed->reserve(others.size() + 1);
    }
    // Filling both lists in one place keeps each index of typed in step with the same index of the
    // result.
    auto add = [&](const NPCTargetRegistry::Target& t) {
        out.push_back(t.component);
        if (typed)
            typed->push_back(t.target);
    };
    if (player)
        add(*player);
    for (const auto& [distance, t] : others)
        add(*t);
    return out;
}

}  // namespace rv
