/*
 * Decides how a creature reacts to a target and whether the player may kill it. Decide reads the
 * target's level and flags once, then maps them, with the creature's own facts, to one behaviour;
 * nothing is stored between calls. In the rules l is the target's level and s the creature's own,
 * and the order of the checks matters where an early return hides a later one.
 */
#include "npc/ReactionRules.h"

#include "npc/NPCPlayer.h"
#include "npc/NPCTarget.h"

namespace rv {

namespace {

using Behaviour = NPC::Behaviour;
constexpr Behaviour passive = Behaviour::Passive;
constexpr Behaviour agressive = Behaviour::Agressive;
constexpr Behaviour neutral = Behaviour::Neutral;

// "Max score" reads the target as the player; any other target has none.
bool MaxScore(const NPCTarget& t) {
    const auto* player = dynamic_cast<const NPCPlayer*>(&t);
    return player && player->hasReachedMaxScore();
}

// With s at 4, a target of level 3 is attacked, or gives neutral while untouchable. Level 4 and up
// gives passive even when untouchable, because the level is tested first.
Behaviour RuleA(int l, int s, bool untouchable) {
    if (l < s)
        return untouchable ? neutral : agressive;
    return passive;
}

// Rule L's decision for a player target.
Behaviour PlayerByMode(int l, bool untouchable, PlayMode mode) {
    // The limit of 5 is fixed and does not depend on the creature's own level: outside Survive a
    // touchable player of level 4 is attacked and one of level 5 gives passive.
    if (mode == PlayMode::Survive || l < 5)
        return untouchable ? neutral : agressive;
    return passive;
}

// last is the answer for a touchable player whose level is not below the creature's; it is the
// only difference between rules V and W.
Behaviour RuleV(int l, int s, bool player, bool untouchable, bool boss, Behaviour last) {
    if (!player || untouchable)
        return boss ? passive : neutral;
    return l < s ? agressive : last;
}

}  // namespace

NPC::Behaviour ReactionRules::Decide(ReactionRule rule, const ReactionContext& self, const NPCTarget& t) {
    const int l = t.GetLevel();
    const int s = self.ownLevel;
    const bool player = t.IsPlayer();
    const bool untouchable = t.IsUntouchable();
    const bool boss = t.IsBoss();
    switch (rule) {
        case ReactionRule::A:
            return RuleA(l, s, untouchable);
        case ReactionRule::B:
            return player ? RuleA(l, s, untouchable) : neutral;
        case ReactionRule::C:
            if (!player)
                return passive;
            return l < s ? neutral : passive;
        case ReactionRule::D:
            return boss ? passive : neutral;
        case ReactionRule::E:
            return passive;
        case ReactionRule::F:
            return neutral;
        case ReactionRule::G:
            return player ? passive : neutral;
        case ReactionRule::H:
            return l < s ? neutral : passive;
        case ReactionRule::I:
            if (untouchable || !player)
                return neutral;
            return MaxScore(t) ? passive : agressive;
        case ReactionRule::J:
            if (!player || MaxScore(t) || untouchable || self.ownStateIsIgnore)
                return neutral;
            return agressive;
        case ReactionRule::K:
            if (!player || untouchable || MaxScore(t))
                return neutral;
            return agressive;
        case ReactionRule::L:
            if (player)
                return PlayerByMode(l, untouchable, self.playMode);
            // A target of any level other than the creature's own is attacked, higher as well as
            // lower.
            return l == s ? neutral : agressive;
        case ReactionRule::M:
            if (player)
                return PlayerByMode(l, untouchable, self.playMode);
            return l == s || boss ? neutral : agressive;
        case ReactionRule::N:
            if (untouchable || !player)
                return neutral;
            return l < s ? agressive : passive;
        case ReactionRule::O:
            if (player) {
                // Tested before untouchable, so a player at maximum score gives passive even while
                // untouchable.
                if (MaxScore(t))
                    return passive;
                return untouchable ? neutral : agressive;
            }
            if (boss)
                return neutral;
            return l == 4 || l == 5 ? agressive : neutral;
        case ReactionRule::P:
            return l < s ? agressive : neutral;
        case ReactionRule::Q:
            return l < s ? agressive : passive;
        case ReactionRule::R:
            if (!player)
                return neutral;
            // The level comes first: a player at or above the creature's level gives passive even
            // if untouchable or if the creature's state is ignore.
            if (l >= s)
                return passive;
            if (untouchable || self.ownStateIsIgnore)
                return neutral;
            return agressive;
        case ReactionRule::S:
            if (!player)
                return l == 2 ? agressive : passive;
            if (untouchable)
                return l < s ? neutral : passive;
            // With s at 5, a touchable player of level 2 gives neutral, 3 or 4 agressive, and 5
            // passive.
            if (l < 3)
                return neutral;
            return l < s ? agressive : passive;
        case ReactionRule::T:
            if (untouchable || l < 3)
                return neutral;
            return l < s ? agressive : passive;
        case ReactionRule::U:
            if (untouchable)
                return neutral;
            return l < s ? agressive : neutral;
        case ReactionRule::V:
            return RuleV(l, s, player, untouchable, boss, neutral);
        case ReactionRule::W:
            return RuleV(l, s, player, untouchable, boss, passive);
    }
    // Reached only with a value outside the enum, as every named rule returns in the switch.
    return neutral;
}

// size and level make the same level test, but only size refuses a creature that is already dying.
bool ReactionRules::CanBeKilled(KillRule rule, int ownLevel, bool isDying, const NPCPlayer& player) {
    switch (rule) {
        // The player's level is its size step plus one.
        case KillRule::size:
            return player.GetLevel() >= ownLevel && !isDying;
        case KillRule::max:
            return player.hasReachedMaxScore();
        case KillRule::level:
            return player.GetLevel() >= ownLevel;
    }
    return false;
}

char ReactionRules::Letter(ReactionRule rule) {
    // Relies on the enumerators standing in alphabetical order without gaps: N has the value 13,
    // and 'A' + 13 is 'N'.
    return static_cast<char>('A' + static_cast<int>(rule));
}

const char* ReactionRules::Name(KillRule rule) {
    switch (rule) {
        case KillRule::size:
            return "size";
        case KillRule::max:
            return "max";
        case KillRule::level:
            return "level";
    }
    return "";
}

}  // namespace rv
