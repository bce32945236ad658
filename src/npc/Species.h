// The species catalogue: one definition row per creature species, and the resolved species a
// creature reads its numbers, rules and traits from. A variant names its base and lists only
// what it changes; everything else comes from the base, and a species of its own starts from
// DefaultSpeciesDef(). A species' name is its identity: scene files, logs and class tests use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "npc/NPCStats.h"
#include "npc/ReactionRules.h"

namespace rv {

// A speed: world units per second when `absolute`, else a multiple of Species::SPEED_MULTIPLIER.
struct SpeciesSpeed {
    float value = 0.0f;
    bool absolute = false;
};

struct SpeciesSpeeds {
    SpeciesSpeed regular;    // on its path and while ignoring a target
    SpeciesSpeed escaping;   // while fleeing
    SpeciesSpeed attacking;  // while chasing
};

// View circle radii, multiples of Species::VIEW_RADIUS_MULTIPLIER world units.
struct SpeciesView {
    float regular = 0.0f;
    float escaping = 0.0f;  // while fleeing
};

// The creature record's movement switches; unset ones come from the base species.
struct SpeciesSwitches {
    std::optional<bool> canBeStucked;
    std::optional<bool> destroyWhenPathIsOver;
    std::optional<bool> destroyWhenOutOfMap;
    std::optional<bool> isBoss;
    std::optional<bool> followTargets;
    std::optional<bool> escapeTargets;
    std::optional<bool> returnToLastPosition;
};

// What some species do beyond the shared creature; unset ones come from the base species.
struct SpeciesTraits {
    // The next position is held inside the map rectangle: it never leaves the map, even fleeing.
    std::optional<bool> staysInsideTheMap;
    // Survive mode's speed for all three states, a multiple of Species::SPEED_MULTIPLIER; 0: none.
    std::optional<float> surviveSpeed;
    // The Survive speed is taken at start-up rather than when a level script asks for it.
    std::optional<bool> surviveSpeedAtStart;
    // Pause-and-move cycle, seconds: rest this long, then move for movementTime; 0: no cycle.
    std::optional<float> delayBetweenMoves;
    std::optional<float> movementTime;
    // Draws above everything while in flight (a hopper's move).
    std::optional<bool> drawsAboveAllInFlight;
};

// One row of the catalogue. Every unset field is inherited from `base`.
struct SpeciesDef {
    std::string_view name;  // the class name ("Beetle7NPC")
    std::string_view base;  // the species this varies; empty for a species of its own
    std::optional<SpeciesView> view;
    std::optional<SpeciesSpeeds> speeds;
    std::optional<int> killExp;       // score the player gains by eating it, before the level's factor
    std::optional<int> attackDamage;  // score it takes from what it hurts
    SpeciesSwitches switches;
    std::optional<ReactionRule> reaction;
    std::optional<KillRule> kill;
    SpeciesTraits traits;
};

// The values a species of its own starts from: the record's default switches, no view, no
// speed, no reward, no damage, rules F and size, no traits.
SpeciesDef DefaultSpeciesDef();

// The switch change "boss set": never stuck, stays when its path ends or it leaves the map, a boss.
SpeciesSwitches BossSet(SpeciesSwitches more = {});

// A species with every field resolved, in world units.
class Species : public NPCStats {
public:
    static constexpr float SPEED_MULTIPLIER = 2.0f;  // the player's base speed
    static constexpr float VIEW_RADIUS_MULTIPLIER = 1.28f;

    // The catalogue's row of that name, or null.
    static const Species* Find(std::string_view name);
    // Every row of the catalogue, in table order.
    static const std::vector<Species>& All();
    // `def` resolved against the catalogue (its base must be a row of it); for species made in
    // code, such as a test's own variant. An unknown base is an error.
    static Species Resolve(const SpeciesDef& def);

    const std::string& Name() const { return name; }
    // The base species, or null for a species of its own.
    const Species* Base() const { return base; }
    // This species or one varying it, however indirectly.
    bool IsA(const Species& other) const;
    bool IsA(std::string_view otherName) const;

    ReactionRule reaction = ReactionRule::F;
    KillRule kill = KillRule::size;
    bool staysInsideTheMap = false;
    float surviveSpeed = 0.0f;  // world units per second; 0: none
    bool surviveSpeedAtStart = false;
    float delayBetweenMoves = 0.0f;  // seconds
    float movementTime = 0.0f;       // seconds
    bool drawsAboveAllInFlight = false;

private:
    // The catalogue's rows as written.
    static const std::vector<SpeciesDef>& Table();
    static Species Resolve(const SpeciesDef& def, const Species* base);

    std::string name;
    const Species* base = nullptr;
};

}  // namespace rv
