// The player scene with one character's ability on its look, the templates it throws, and
// creatures that stand where they are put until something moves them.
#pragma once

#include <string_view>

#include "PlayerScene.h"
#include "npc/NPC.h"
#include "npc/Species.h"
#include "npc/species/SpeciesFactory.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerAbility.h"

namespace rv::test {

class AbilityScene : public PlayerScene {
protected:
    static constexpr float CREATURE_RADIUS = 0.3f;

    // A creature that never walks and stays when its path is over.
    static const Species& Standing() {
        static const Species species = [] {
            SpeciesDef def;
            def.name = "StandingBeetleNPC";
            def.base = "SmallBeetleNPC";
            def.speeds = SpeciesSpeeds{};
            def.switches.destroyWhenPathIsOver = false;
            return Species::Resolve(def);
        }();
        return species;
    }

    // Character 1 carries an ability of class A; `dress` adds its templates to the look.
    template <class A, class Dress>
    A& WithAbility(int points, Dress dress) {
        A* made = nullptr;
        Build(PlayMode::Story, {5.0f, -4.0f}, [&](platform::GameObject& look) {
            made = &look.AddComponent<A>();
            made->abilityCooldown = 5.0f;
            dress(look, *made);
        });
        player->ApplyPoints(points);
        SettleSize();
        return *made;
    }

    // A creature of `npcLevel` at `at`, copied from a template as the spawners do.
    NPC& Creature(int npcLevel, platform::Vec2 at, const Species* species = nullptr) {
        platform::GameObject& t = S().CreateTemplate("Creature", levelObject);
        t.AddComponent<platform::Rigidbody>();
        t.AddComponent<platform::CircleCollider>(CREATURE_RADIUS);
        NPC& prototype = SpeciesFactory::Add(t, species ? *species : Standing());
        prototype.level = npcLevel;
        prototype.SetEnabled(false);
        NPC& npc = *E().Instantiate(t).GetComponent<NPC>();
        npc.Init({at, at + platform::Vec2{0.0f, 0.001f}}, "1", 0);
        return npc;
    }

    // Runs the physics steps of `seconds` of game time.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

}  // namespace rv::test
