// The catalogue of every creature species. A variant lists only what it changes from its
// base; a base must come before its variants.
#include "npc/Species.h"

namespace rv {

namespace {

using R = ReactionRule;
using K = KillRule;

// Packs a row's two view radii, regular first, as multiples of VIEW_RADIUS_MULTIPLIER. AntNPC's
// View(2.5f, 3.5f) stands for 2.5 * 1.28 = 3.2 world units on its path and 3.5 * 1.28 = 4.48 while
// fleeing. SpeciesDef holds both radii in one optional, so a variant that changes either has to
// give both, as Hedgehog9NPC does; a variant without a view takes the pair of its base.
constexpr SpeciesView View(float regular, float escaping) {
    // Nothing is checked or scaled here. The table's rows keep the escaping radius at least as
    // large as the regular one, from View(0.0f, 0.0f) for the rocks to View(3.0f, 20.0f) for
    // GolemNPC, so a creature that starts to flee does not see less than it did before.
    return {regular, escaping};
}

// Multiples of the player's base speed.
constexpr SpeciesSpeeds Rel(float regular, float escaping, float attacking) {
    // The false flags leave the scaling to SPEED_MULTIPLIER: BeetleNPC's Rel(0.4f, 0.6f, 0.8f)
    // means 0.8, 1.2 and 1.6 world units per second at a multiplier of 2.0, and changing that
    // constant moves such rows together. A zero is a set value, as in SkunkNPC's attacking speed,
    // and does not ask for the base's speed.
    return {{regular, false}, {escaping, false}, {attacking, false}};
}

// World units per second, whatever the player's base speed.
constexpr SpeciesSpeeds Abs(float regular, float escaping, float attacking) {
    // The true flags keep the numbers out of the scaling, so they cannot be compared with those of
    // Rel(): Ant7NPC's Abs(0.7f, 0.7f, 0.7f) is 0.7 units per second, while the Rel(0.4f, 0.4f,
    // 0.4f) of its base AntNPC is 0.4 * 2.0 = 0.8. The three speeds share one optional, so a
    // variant's Abs() replaces all of its base's speeds together with their flags.
    return {{regular, true}, {escaping, true}, {attacking, true}};
}

// Hoppers rest a second, then fly for `movementTime` seconds.
constexpr SpeciesTraits Hopper(float movementTime, bool drawsAboveAllInFlight) {
    // Starts with the traits unset. Those not assigned below, such as staysInsideTheMap and
    // surviveSpeed, stay unset and so still come from the base or the defaults.
    SpeciesTraits t;
    // The rest is the same for both hopping species; only the flight differs. A full cycle is 1.0
    // + 1.5 = 2.5 seconds for ButterflyNPC and 1.0 + 0.5 = 1.5 seconds for GrasshopperNPC.
    t.delayBetweenMoves = 1.0f;
    // Together with the speed this sets the length of a hop. ButterflyNPC at 1.5 * 2.0 = 3.0 units
    // per second covers up to 4.5 units in 1.5 seconds, GrasshopperNPC at 4.2 up to 2.1 units in
    // 0.5. Butterfly8NPC inherits the cycle but flies at 1.9, so its hop shrinks to 2.85 units; a
    // change of speed in a variant changes its hop too.
    t.movementTime = movementTime;
    // A false passed here is still a set value. In a variant's row it would switch off a true from
    // the base, whereas leaving the trait unset would keep it.
    t.drawsAboveAllInFlight = drawsAboveAllInFlight;
    return t;
}

// Never leaves the map; slower from the start of a Survive run.
constexpr SpeciesTraits MapClampedSurviveSlow() {
    // Used by GolemNPC and Boss1NPC, which need the clamp and the Survive speed together.
    // Skunk2_1NPC wants only the clamp and RavenNPC only a Survive speed, so those rows set their
    // single trait in place.
    SpeciesTraits t;
    t.staysInsideTheMap = true;
    // One speed for all three states: 0.6 * 2.0 = 1.2 world units per second, against 0.5 * 2.0 =
    // 1.0 from the Rel(0.5f, 0.5f, 0.5f) of both rows that use this helper. It is a multiple of
    // SPEED_MULTIPLIER even in a row whose own speeds are absolute.
    t.surviveSpeed = 0.6f;
    // Without this flag the Survive speed waits until a level script asks for it. That is the case
    // for RavenNPC, which sets only surviveSpeed = 0.4f, or 0.8 units per second.
    t.surviveSpeedAtStart = true;
    return t;
}

}  // namespace

const std::vector<SpeciesDef>& Species::Table() {
    // One row a line or two, as the table reads.
    // clang-format off
    static const std::vector<SpeciesDef> rows = {
        // Crawlers and their variants.
        {.name = "AntNPC", .view = View(2.5f, 3.5f), .speeds = Rel(0.4f, 0.4f, 0.4f), .killExp = 2,
         .attackDamage = 1, .reaction = R::A},
        {.name = "Ant7NPC", .base = "AntNPC", .speeds = Abs(0.7f, 0.7f, 0.7f), .attackDamage = 2},
        {.name = "BearNPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.7f, 0.7f, 0.8f), .killExp = 5,
         .attackDamage = 0, .reaction = R::D},
        {.name = "Bear9NPC", .base = "BearNPC", .speeds = Rel(2.0f, 2.0f, 2.0f), .switches = {.canBeStucked = false}},
        {.name = "Bear9_1NPC", .base = "BearNPC"},
        {.name = "Bear2NPC", .view = View(1.5f, 2.5f), .speeds = Rel(0.4f, 0.4f, 0.4f), .killExp = 2,
         .attackDamage = 1, .reaction = R::C},
        {.name = "Bear10NPC", .base = "Bear2NPC", .speeds = Rel(0.7f, 0.7f, 0.7f), .attackDamage = 2},
        {.name = "BeetleNPC", .view = View(1.5f, 2.5f), .speeds = Rel(0.4f, 0.6f, 0.8f), .killExp = 4,
         .attackDamage = 2, .reaction = R::A},
        {.name = "Beetle7NPC", .base = "BeetleNPC", .speeds = Abs(0.7f, 0.9f, 1.1f), .attackDamage = 4},
        {.name = "Beetle2NPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.4f, 0.4f, 0.4f), .killExp = 1,
         .attackDamage = 0, .reaction = R::E},
        {.name = "Beetle8NPC", .base = "Beetle2NPC", .speeds = Abs(0.8f, 0.8f, 0.8f)},
        {.name = "SmallBeetleNPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.3f, 0.3f, 0.3f), .killExp = 1,
         .attackDamage = 0, .reaction = R::E},
        {.name = "SmallBeetle7NPC", .base = "SmallBeetleNPC", .speeds = Abs(0.6f, 0.6f, 0.6f)},
        {.name = "ButterflyNPC", .view = View(2.5f, 3.5f), .speeds = Rel(1.5f, 1.5f, 1.5f), .killExp = 3,
         .attackDamage = 0, .reaction = R::H, .traits = Hopper(1.5f, true)},
        {.name = "Butterfly8NPC", .base = "ButterflyNPC", .speeds = Abs(1.9f, 1.9f, 1.9f)},
        {.name = "GrasshopperNPC", .view = View(3.0f, 4.0f), .speeds = Rel(2.1f, 2.1f, 2.1f), .killExp = 3,
         .attackDamage = 0, .reaction = R::H, .traits = Hopper(0.5f, false)},
        {.name = "Grasshopper7NPC", .base = "GrasshopperNPC", .speeds = Abs(2.4f, 2.4f, 2.4f)},
        {.name = "LizardNPC", .view = View(3.0f, 4.0f), .speeds = Rel(0.4f, 0.7f, 0.7f), .killExp = 5,
         .attackDamage = 2, .reaction = R::S},
        {.name = "Lizard7NPC", .base = "LizardNPC", .speeds = Abs(0.7f, 1.1f, 1.1f), .attackDamage = 4},
        {.name = "Lizard2NPC", .view = View(2.5f, 3.5f), .speeds = Rel(0.4f, 0.4f, 0.4f), .killExp = 2,
         .attackDamage = 1, .reaction = R::B},
        {.name = "Lizard8NPC", .base = "Lizard2NPC", .speeds = Abs(0.8f, 0.8f, 0.8f), .attackDamage = 2},
        {.name = "MoleNPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.4f, 0.5f, 0.6f), .killExp = 4,
         .attackDamage = 1, .reaction = R::B},
        {.name = "Mole8NPC", .base = "MoleNPC"},
        {.name = "Mole2NPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.3f, 0.3f, 0.3f), .killExp = 1,
         .attackDamage = 1, .reaction = R::E},
        {.name = "Mole9NPC", .base = "Mole2NPC", .speeds = Rel(1.5f, 0.3f, 0.3f), .reaction = R::F},
        {.name = "Mole9_1NPC", .base = "Mole2NPC"},
        {.name = "RabbitNPC", .view = View(2.5f, 3.5f), .speeds = Rel(0.6f, 0.6f, 0.6f), .killExp = 5,
         .attackDamage = 0, .reaction = R::H},
        {.name = "Rabbit8NPC", .base = "RabbitNPC", .speeds = Abs(1.0f, 1.0f, 1.0f)},
        {.name = "Rabbit2NPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.4f, 0.4f, 0.4f), .killExp = 2,
         .attackDamage = 0, .reaction = R::H},
        {.name = "Rabbit9NPC", .base = "Rabbit2NPC", .speeds = Rel(2.0f, 0.4f, 0.4f), .reaction = R::F},
        {.name = "Rabbit9_1NPC", .base = "Rabbit2NPC"},
        {.name = "Rabbit2_1NPC", .view = View(2.5f, 3.5f), .speeds = Rel(0.6f, 0.6f, 0.6f), .killExp = 5,
         .attackDamage = 0, .switches = {.canBeStucked = false, .destroyWhenPathIsOver = false}, .reaction = R::F},
        {.name = "Rabbit8_1NPC", .base = "Rabbit2_1NPC", .speeds = Abs(1.0f, 1.0f, 1.0f)},
        // Rocks see a single point, so they keep to their path.
        {.name = "Rock1NPC", .view = View(0.0f, 0.0f), .speeds = Rel(1.0f, 1.0f, 1.0f), .killExp = 1,
         .attackDamage = 0, .reaction = R::F},
        {.name = "Rock12_1NPC", .base = "Rock1NPC", .speeds = Rel(1.2f, 1.2f, 1.2f)},
        {.name = "Rock2NPC", .view = View(0.0f, 0.0f), .speeds = Rel(1.2f, 1.2f, 1.2f), .killExp = 2,
         .attackDamage = 2, .reaction = R::U},
        {.name = "Rock12_2NPC", .base = "Rock2NPC", .speeds = Rel(1.3f, 1.3f, 1.3f)},
        {.name = "PlasmNPC", .view = View(2.5f, 3.5f), .speeds = Rel(0.5f, 1.1f, 1.1f), .killExp = 5,
         .attackDamage = 3, .reaction = R::T},
        {.name = "Plasm12NPC", .base = "PlasmNPC", .attackDamage = 5},
        {.name = "SpaceThingNPC", .view = View(2.5f, 3.5f), .speeds = Rel(1.0f, 1.0f, 1.0f), .killExp = 4,
         .attackDamage = 3, .reaction = R::T},
        {.name = "SpaceThing12NPC", .base = "SpaceThingNPC", .attackDamage = 5},
        {.name = "Coward10NPC", .view = View(3.0f, 4.0f), .speeds = Rel(0.3f, 0.3f, 0.3f), .killExp = 0,
         .attackDamage = 0, .switches = {.canBeStucked = false, .destroyWhenPathIsOver = false, .isBoss = true},
         .reaction = R::G, .kill = K::max},
        // Level scripts' creatures with a part of their own.
        {.name = "CartNPC", .view = View(9.0f, 10.0f), .speeds = Rel(0.6f, 0.6f, 0.6f), .killExp = 0,
         .attackDamage = 0,
         .switches = {.canBeStucked = false, .destroyWhenPathIsOver = false, .destroyWhenOutOfMap = false},
         .reaction = R::F},
        {.name = "RavenNPC", .view = View(10.0f, 11.0f), .speeds = Rel(0.7f, 0.7f, 0.7f), .killExp = 10,
         .attackDamage = 2, .switches = BossSet(), .reaction = R::M, .kill = K::max, .traits = {.surviveSpeed = 0.4f}},
        {.name = "StalkerStoneNPC", .view = View(9.0f, 10.0f), .speeds = Rel(0.8f, 0.8f, 0.8f), .killExp = 0,
         .attackDamage = 20, .switches = BossSet(), .reaction = R::F},
        {.name = "GolemNPC", .view = View(3.0f, 20.0f), .speeds = Rel(0.5f, 0.5f, 0.5f), .killExp = 10,
         .attackDamage = 2, .switches = BossSet(), .reaction = R::I, .kill = K::max,
         .traits = MapClampedSurviveSlow()},
        {.name = "Skunk2_1NPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.5f, 0.5f, 0.5f), .killExp = 10,
         .attackDamage = 2, .switches = BossSet(), .reaction = R::I, .kill = K::max,
         .traits = {.staysInsideTheMap = true}},
        // Melee attackers and their kin.
        {.name = "WolfNPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.6f, 0.7f, 1.2f), .killExp = 4,
         .attackDamage = 2, .reaction = R::W},
        {.name = "Wolf9NPC", .base = "WolfNPC", .speeds = Rel(1.5f, 1.5f, 1.5f), .attackDamage = 4,
         .switches = {.canBeStucked = false}, .reaction = R::V},
        {.name = "Wolf9_1NPC", .base = "WolfNPC"},
        {.name = "Wolf2NPC", .view = View(1.5f, 2.5f), .speeds = Rel(0.4f, 0.4f, 0.4f), .killExp = 1,
         .attackDamage = 1, .reaction = R::E},
        {.name = "Wolf10NPC", .base = "Wolf2NPC", .speeds = Rel(0.7f, 0.7f, 0.7f), .attackDamage = 2},
        {.name = "GuardNPC", .view = View(4.5f, 5.5f), .speeds = Rel(0.5f, 0.5f, 0.5f), .killExp = 10,
         .attackDamage = 2, .switches = BossSet(), .reaction = R::O, .kill = K::max,
         .traits = {.staysInsideTheMap = true}},
        {.name = "Guard9NPC", .base = "GuardNPC", .attackDamage = 4,
         .switches = {.followTargets = false, .escapeTargets = false}, .kill = K::level},
        {.name = "Guard9_1NPC", .view = View(3.0f, 3.0f), .speeds = Rel(1.0f, 1.0f, 2.0f), .killExp = 10,
         .attackDamage = 4, .switches = BossSet(), .reaction = R::K, .kill = K::max},
        {.name = "Guard2NPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.6f, 0.5f, 0.6f), .killExp = 3,
         .attackDamage = 1, .reaction = R::A},
        {.name = "Guard10NPC", .base = "Guard2NPC", .speeds = Rel(0.9f, 0.8f, 0.9f), .attackDamage = 2},
        {.name = "GuardGroupNPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.5f, 0.5f, 0.5f), .killExp = 1,
         .attackDamage = 1, .reaction = R::N},
        {.name = "GuardGroup11NPC", .base = "GuardGroupNPC", .speeds = Rel(0.8f, 0.8f, 0.8f), .attackDamage = 2},
        // Spike throwers.
        {.name = "HedgehogNPC", .view = View(3.0f, 4.0f), .speeds = Rel(0.3f, 0.3f, 0.3f), .killExp = 3,
         .attackDamage = 1, .reaction = R::Q},
        {.name = "Hedgehog9NPC", .base = "HedgehogNPC", .view = View(2.0f, 3.0f), .speeds = Rel(1.2f, 1.2f, 1.2f),
         .attackDamage = 2, .switches = {.canBeStucked = false}, .reaction = R::P},
        {.name = "Hedgehog9_1NPC", .base = "HedgehogNPC"},
        {.name = "DinoNPC", .view = View(3.5f, 4.5f), .speeds = Rel(0.3f, 0.3f, 0.3f), .killExp = 5,
         .attackDamage = 2, .reaction = R::N},
        {.name = "Dino11NPC", .base = "DinoNPC", .view = View(5.0f, 5.5f), .speeds = Rel(0.6f, 0.6f, 0.6f),
         .attackDamage = 4},
        {.name = "UfoNPC", .view = View(1.5f, 2.5f), .speeds = Rel(0.5f, 1.0f, 0.5f), .killExp = 3,
         .attackDamage = 3, .reaction = R::N},
        {.name = "Ufo12NPC", .base = "UfoNPC"},
        // Giants and horsemen.
        {.name = "GiantNPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.6f, 0.6f, 1.0f), .killExp = 4,
         .attackDamage = 2, .reaction = R::B},
        {.name = "Giant10NPC", .base = "GiantNPC", .speeds = Rel(0.9f, 0.9f, 1.3f), .attackDamage = 4},
        {.name = "GiantsGroupNPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.4f, 0.6f, 0.6f), .killExp = 2,
         .attackDamage = 1, .reaction = R::N},
        {.name = "GiantsGroup11NPC", .base = "GiantsGroupNPC", .speeds = Rel(0.7f, 0.9f, 0.9f), .attackDamage = 2},
        {.name = "HorsemanNPC", .view = View(2.0f, 3.0f), .speeds = Rel(0.7f, 0.7f, 1.0f), .killExp = 5,
         .attackDamage = 2, .reaction = R::R},
        {.name = "Horseman10NPC", .base = "HorsemanNPC", .speeds = Rel(1.0f, 1.0f, 1.3f), .attackDamage = 4},
        {.name = "Skunk8_1NPC", .base = "HorsemanNPC", .speeds = Rel(1.0f, 1.0f, 1.2f), .attackDamage = 5,
         .switches = {.destroyWhenPathIsOver = false, .isBoss = true, .returnToLastPosition = true}},
        {.name = "HorsemenGroupNPC", .view = View(1.5f, 2.5f), .speeds = Rel(0.5f, 0.8f, 0.8f), .killExp = 3,
         .attackDamage = 2, .reaction = R::N},
        {.name = "HorsemenGroup11NPC", .base = "HorsemenGroupNPC", .speeds = Rel(0.8f, 1.1f, 1.1f),
         .attackDamage = 4},
        // Bosses.
        {.name = "SkunkNPC", .view = View(11.0f, 12.0f), .speeds = Rel(0.5f, 0.5f, 0.0f), .killExp = 10,
         .attackDamage = 2, .switches = BossSet(), .reaction = R::F, .kill = K::max},
        {.name = "Boss1NPC", .view = View(3.0f, 20.0f), .speeds = Rel(0.5f, 0.5f, 0.5f), .killExp = 10,
         .attackDamage = 2, .switches = BossSet(), .reaction = R::I, .kill = K::max,
         .traits = MapClampedSurviveSlow()},
        {.name = "Boss2NPC", .view = View(10.0f, 11.0f), .speeds = Rel(0.7f, 0.7f, 0.9f), .killExp = 10,
         .attackDamage = 2, .switches = BossSet(), .reaction = R::L, .kill = K::max},
        {.name = "Boss12NPC", .view = View(5.0f, 5.0f), .speeds = Rel(1.7f, 1.7f, 1.7f), .killExp = 5,
         .attackDamage = 10, .switches = BossSet(), .reaction = R::J, .kill = K::max},
    };
    // clang-format on
    return rows;
}

}  // namespace rv
