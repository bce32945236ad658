/*
 * Turns the rows of Table() into finished species with world-unit numbers. All() builds the list
 * once, on first use, passing each row with its base to Resolve, which copies the base or the
 * defaults and overwrites what the row sets. Variants keep a pointer to their base and IsA follows
 * these pointers, so a base must stay at its address as long as its variants are in use.
 */
#include "npc/Species.h"

#include <map>
#include <stdexcept>

namespace rv {

namespace {

// An empty optional inherits; a set one wins even when it holds false or 0.
template <class T>
T Pick(const std::optional<T>& own, const T& inherited) {
    return own ? *own : inherited;
}

float WorldSpeed(SpeciesSpeed s) {
    return s.absolute ? s.value : s.value * Species::SPEED_MULTIPLIER;
}

}  // namespace

// The optionals set here are dereferenced without a check when Resolve builds its defaults, so
// none of them may be left empty. The brace lists fill members by position and so depend on the
// declaration order in the structs.
SpeciesDef DefaultSpeciesDef() {
    SpeciesDef def;
    def.view = SpeciesView{};
    def.speeds = SpeciesSpeeds{};
    def.killExp = 0;
    def.attackDamage = 0;
    def.switches = {true, true, true, false, true, true, false};
    def.reaction = ReactionRule::F;
    def.kill = KillRule::size;
    def.traits = {false, 0.0f, false, 0.0f, 0.0f, false};
    return def;
}

// The four boss switches overwrite whatever more holds for them; its other switches pass through.
SpeciesSwitches BossSet(SpeciesSwitches more) {
    more.canBeStucked = false;
    more.destroyWhenPathIsOver = false;
    more.destroyWhenOutOfMap = false;
    more.isBoss = true;
    return more;
}

Species Species::Resolve(const SpeciesDef& def, const Species* base) {
    // A species of its own inherits from the defaults, resolved once.
    static const Species defaults = [] {
        const SpeciesDef d = DefaultSpeciesDef();
        Species s;
        s.regularViewRadius = d.view->regular * VIEW_RADIUS_MULTIPLIER;
        s.escapingViewRadius = d.view->escaping * VIEW_RADIUS_MULTIPLIER;
        s.regularSpeed = WorldSpeed(d.speeds->regular);
        s.escapingSpeed = WorldSpeed(d.speeds->escaping);
        s.attackingSpeed = WorldSpeed(d.speeds->attacking);
        s.killExp = *d.killExp;
        s.attackDamage = *d.attackDamage;
        s.canBeStucked = *d.switches.canBeStucked;
        s.destroyWhenPathIsOver = *d.switches.destroyWhenPathIsOver;
        s.destroyWhenOutOfMap = *d.switches.destroyWhenOutOfMap;
        s.isBoss = *d.switches.isBoss;
        s.followTargets = *d.switches.followTargets;
        s.escapeTargets = *d.switches.escapeTargets;
        s.returnToLastPosition = *d.switches.returnToLastPosition;
        s.reaction = *d.reaction;
        s.kill = *d.kill;
        s.staysInsideTheMap = *d.traits.staysInsideTheMap;
        s.surviveSpeed = *d.traits.surviveSpeed * SPEED_MULTIPLIER;
        s.surviveSpeedAtStart = *d.traits.surviveSpeedAtStart;
        s.delayBetweenMoves = *d.traits.delayBetweenMoves;
        s.movementTime = *d.traits.movementTime;
        s.drawsAboveAllInFlight = *d.traits.drawsAboveAllInFlight;
        return s;
    }();
    Species s = base ? *base : defaults;
    s.name = std::string(def.name);
    s.base = base;
    // A row that sets view replaces both radii, and one that sets speeds replaces all three
    // speeds; none of them can be inherited singly.
    if (def.view) {
        s.regularViewRadius = def.view->regular * VIEW_RADIUS_MULTIPLIER;
        s.escapingViewRadius = def.view->escaping * VIEW_RADIUS_MULTIPLIER;
    }
    if (def.speeds) {
        s.regularSpeed = WorldSpeed(def.speeds->regular);
        s.escapingSpeed = WorldSpeed(def.speeds->escaping);
        s.attackingSpeed = WorldSpeed(def.speeds->attacking);
    }
    s.killExp = Pick(def.killExp, s.killExp);
    s.attackDamage = Pick(def.attackDamage, s.attackDamage);
    const SpeciesSwitches& w = def.switches;
    s.canBeStucked = Pick(w.canBeStucked, s.canBeStucked);
    s.destroyWhenPathIsOver = Pick(w.destroyWhenPathIsOver, s.destroyWhenPathIsOver);
    s.destroyWhenOutOfMap = Pick(w.destroyWhenOutOfMap, s.destroyWhenOutOfMap);
    s.isBoss = Pick(w.isBoss, s.isBoss);
    s.followTargets = Pick(w.followTargets, s.followTargets);
    s.escapeTargets = Pick(w.escapeTargets, s.escapeTargets);
    s.returnToLastPosition = Pick(w.returnToLastPosition, s.returnToLastPosition);
    s.reaction = Pick(def.reaction, s.reaction);
    s.kill = Pick(def.kill, s.kill);
    const SpeciesTraits& t = def.traits;
    s.staysInsideTheMap = Pick(t.staysInsideTheMap, s.staysInsideTheMap);
    // Only the row's own value is multiplied. The inherited one was scaled when the base or the
    // defaults were resolved, so scaling the result of a Pick would apply the multiplier twice.
    if (t.surviveSpeed)
        s.surviveSpeed = *t.surviveSpeed * SPEED_MULTIPLIER;
    s.surviveSpeedAtStart = Pick(t.surviveSpeedAtStart, s.surviveSpeedAtStart);
    s.delayBetweenMoves = Pick(t.delayBetweenMoves, s.delayBetweenMoves);
    s.movementTime = Pick(t.movementTime, s.movementTime);
    s.drawsAboveAllInFlight = Pick(t.drawsAboveAllInFlight, s.drawsAboveAllInFlight);
    return s;
}

const std::vector<Species>& Species::All() {
    static const std::vector<Species> all = [] {
        const std::vector<SpeciesDef>& rows = Table();
        std::vector<Species> out;
        // Variants point at their base inside this vector: it must never grow again.
        out.reserve(rows.size());
        std::map<std::string_view, const Species*> byName;
        for (const SpeciesDef& def : rows) {
            const Species* base = nullptr;
            if (!def.base.empty()) {
                auto it = byName.find(def.base);
                if (it == byName.end())
                    throw std::logic_error("species " + std::string(def.name) + " names base " +
                                           std::string(def.base) + " before it is defined");
                base = it->second;
            }
            if (byName.count(def.name))
                throw std::logic_error("species " + std::string(def.name) + " is defined twice");
            // The two-argument form is required here: the other goes through Find and All(), which
            // would re-enter the initialisation of this static.
            out.push_back(Resolve(def, base));
            byName[def.name] = &out.back();
        }
        // Returning moves or elides the vector, so its buffer, and with it the base pointers into
        // it, stays the same.
        return out;
    }();
    return all;
}

// The match is exact, and the pointer stays valid because the list is not changed after it is
// built.
const Species* Species::Find(std::string_view name) {
    for (const Species& s : All())
        if (s.name == name)
            return &s;
    return nullptr;
}

// A named base must be in the table. The result is a separate value outside All(), even if it
// carries the name of a listed species.
Species Species::Resolve(const SpeciesDef& def) {
    const Species* base = nullptr;
    if (!def.base.empty()) {
        base = Find(def.base);
        if (!base)
            throw std::invalid_argument("unknown base species \"" + std::string(def.base) + "\"");
    }
    return Resolve(def, base);
}

// Compares addresses, and a species counts as itself. A copy of a listed species is therefore not
// that species here, though the form that takes a name accepts it.
bool Species::IsA(const Species& other) const {
    for (const Species* s = this; s; s = s->base)
        if (s == &other)
            return true;
    return false;
}

bool Species::IsA(std::string_view otherName) const {
    for (const Species* s = this; s; s = s->base)
        if (s->name == otherName)
            return true;
    return false;
}

}  // namespace rv
