// The reaction rules A to W and the kill rules that the species share: each species names
// one of each, and the rule decides from the target and a few facts about the creature.
#pragma once

#include "level/PlayMode.h"
#include "npc/NPC.h"

namespace rv {

class NPCTarget;
class NPCPlayer;

enum class ReactionRule { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W };

enum class KillRule { size, max, level };

// What the rules read of the reacting creature itself.
struct ReactionContext {
    int ownLevel = 0;
    // Its attack cycle's state is `ignore` (species with attack cycles only).
    bool ownStateIsIgnore = false;
    PlayMode playMode = PlayMode::Story;
};

class ReactionRules {
public:
    static NPC::Behaviour Decide(ReactionRule rule, const ReactionContext& self, const NPCTarget& target);
    // `ownLevel` and `isDying` are the creature's.
    static bool CanBeKilled(KillRule rule, int ownLevel, bool isDying, const NPCPlayer& player);
    // "A" to "W", "size", "max", "level".
    static char Letter(ReactionRule rule);
    static const char* Name(KillRule rule);
};

}  // namespace rv
