// Every species read through its own class against the catalogue: constants, the record
// built from them, switches, reaction and kill rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeTargets.h"
#include "npc/ReactionRules.h"
#include "npc/species/Ant7NPC.h"
#include "npc/species/AntNPC.h"
#include "npc/species/Bear10NPC.h"
#include "npc/species/Bear2NPC.h"
#include "npc/species/Bear9NPC.h"
#include "npc/species/Bear9_1NPC.h"
#include "npc/species/BearNPC.h"
#include "npc/species/Beetle2NPC.h"
#include "npc/species/Beetle7NPC.h"
#include "npc/species/Beetle8NPC.h"
#include "npc/species/BeetleNPC.h"
#include "npc/species/Boss12NPC.h"
#include "npc/species/Boss1NPC.h"
#include "npc/species/Boss2NPC.h"
#include "npc/species/Butterfly8NPC.h"
#include "npc/species/ButterflyNPC.h"
#include "npc/species/CartNPC.h"
#include "npc/species/Coward10NPC.h"
#include "npc/species/Dino11NPC.h"
#include "npc/species/DinoNPC.h"
#include "npc/species/Giant10NPC.h"
#include "npc/species/GiantNPC.h"
#include "npc/species/GiantsGroup11NPC.h"
#include "npc/species/GiantsGroupNPC.h"
#include "npc/species/GolemNPC.h"
#include "npc/species/Grasshopper7NPC.h"
#include "npc/species/GrasshopperNPC.h"
#include "npc/species/Guard10NPC.h"
#include "npc/species/Guard2NPC.h"
#include "npc/species/Guard9NPC.h"
#include "npc/species/Guard9_1NPC.h"
#include "npc/species/GuardGroup11NPC.h"
#include "npc/species/GuardGroupNPC.h"
#include "npc/species/GuardNPC.h"
#include "npc/species/Hedgehog9NPC.h"
#include "npc/species/Hedgehog9_1NPC.h"
#include "npc/species/HedgehogNPC.h"
#include "npc/species/Horseman10NPC.h"
#include "npc/species/HorsemanNPC.h"
#include "npc/species/HorsemenGroup11NPC.h"
#include "npc/species/HorsemenGroupNPC.h"
#include "npc/species/Lizard2NPC.h"
#include "npc/species/Lizard7NPC.h"
#include "npc/species/Lizard8NPC.h"
#include "npc/species/LizardNPC.h"
#include "npc/species/Mole2NPC.h"
#include "npc/species/Mole8NPC.h"
#include "npc/species/Mole9NPC.h"
#include "npc/species/Mole9_1NPC.h"
#include "npc/species/MoleNPC.h"
#include "npc/species/Plasm12NPC.h"
#include "npc/species/PlasmNPC.h"
#include "npc/species/Rabbit2NPC.h"
#include "npc/species/Rabbit2_1NPC.h"
#include "npc/species/Rabbit8NPC.h"
#include "npc/species/Rabbit8_1NPC.h"
#include "npc/species/Rabbit9NPC.h"
#include "npc/species/Rabbit9_1NPC.h"
#include "npc/species/RabbitNPC.h"
#include "npc/species/RavenNPC.h"
#include "npc/species/Rock12_1NPC.h"
#include "npc/species/Rock12_2NPC.h"
#include "npc/species/Rock1NPC.h"
#include "npc/species/Rock2NPC.h"
#include "npc/species/Skunk2_1NPC.h"
#include "npc/species/Skunk8_1NPC.h"
#include "npc/species/SkunkNPC.h"
#include "npc/species/SmallBeetle7NPC.h"
#include "npc/species/SmallBeetleNPC.h"
#include "npc/species/SpaceThing12NPC.h"
#include "npc/species/SpaceThingNPC.h"
#include "npc/species/StalkerStoneNPC.h"
#include "npc/species/Ufo12NPC.h"
#include "npc/species/UfoNPC.h"
#include "npc/species/Wolf10NPC.h"
#include "npc/species/Wolf2NPC.h"
#include "npc/species/Wolf9NPC.h"
#include "npc/species/Wolf9_1NPC.h"
#include "npc/species/WolfNPC.h"

namespace rv::test {
namespace {

struct SpeciesRow {
    std::string name;
    std::function<std::unique_ptr<NPC>()> make;
    float regularViewRadius, escapingViewRadius;
    float regularSpeed, escapingSpeed, attackingSpeed;
    int killExp, attackDamage;
    // canBeStucked, destroyWhenPathIsOver, destroyWhenOutOfMap, isBoss, followTargets,
    // escapeTargets, returnToLastPosition as 1 or 0.
    std::string switches;
    char reaction;
    std::string kill;
};

template <class T>
SpeciesRow Row(const char* name, float rv, float ev, float rs, float es, float as, int exp, int damage,
               const char* switches, char reaction, const char* kill) {
    return {name, [] { return std::make_unique<T>(); }, rv, ev, rs, es, as, exp, damage, switches, reaction,
            kill};
}

// Radii in world units (multiples of 1.28), speeds in units per second (multiples of 2
// unless absolute).
const std::vector<SpeciesRow> CATALOGUE = {
    Row<AntNPC>("AntNPC", 3.2f, 4.48f, 0.8f, 0.8f, 0.8f, 2, 1, "1110110", 'A', "size"),
    Row<Ant7NPC>("Ant7NPC", 3.2f, 4.48f, 0.7f, 0.7f, 0.7f, 2, 2, "1110110", 'A', "size"),
    Row<BearNPC>("BearNPC", 2.56f, 3.84f, 1.4f, 1.4f, 1.6f, 5, 0, "1110110", 'D', "size"),
    Row<Bear9NPC>("Bear9NPC", 2.56f, 3.84f, 4.0f, 4.0f, 4.0f, 5, 0, "0110110", 'D', "size"),
    Row<Bear9_1NPC>("Bear9_1NPC", 2.56f, 3.84f, 1.4f, 1.4f, 1.6f, 5, 0, "1110110", 'D', "size"),
    Row<Bear2NPC>("Bear2NPC", 1.92f, 3.2f, 0.8f, 0.8f, 0.8f, 2, 1, "1110110", 'C', "size"),
    Row<Bear10NPC>("Bear10NPC", 1.92f, 3.2f, 1.4f, 1.4f, 1.4f, 2, 2, "1110110", 'C', "size"),
    Row<BeetleNPC>("BeetleNPC", 1.92f, 3.2f, 0.8f, 1.2f, 1.6f, 4, 2, "1110110", 'A', "size"),
    Row<Beetle7NPC>("Beetle7NPC", 1.92f, 3.2f, 0.7f, 0.9f, 1.1f, 4, 4, "1110110", 'A', "size"),
    Row<Beetle2NPC>("Beetle2NPC", 2.56f, 3.84f, 0.8f, 0.8f, 0.8f, 1, 0, "1110110", 'E', "size"),
    Row<Beetle8NPC>("Beetle8NPC", 2.56f, 3.84f, 0.8f, 0.8f, 0.8f, 1, 0, "1110110", 'E', "size"),
    Row<SmallBeetleNPC>("SmallBeetleNPC", 2.56f, 3.84f, 0.6f, 0.6f, 0.6f, 1, 0, "1110110", 'E', "size"),
    Row<SmallBeetle7NPC>("SmallBeetle7NPC", 2.56f, 3.84f, 0.6f, 0.6f, 0.6f, 1, 0, "1110110", 'E', "size"),
    Row<ButterflyNPC>("ButterflyNPC", 3.2f, 4.48f, 3.0f, 3.0f, 3.0f, 3, 0, "1110110", 'H', "size"),
    Row<Butterfly8NPC>("Butterfly8NPC", 3.2f, 4.48f, 1.9f, 1.9f, 1.9f, 3, 0, "1110110", 'H', "size"),
    Row<GrasshopperNPC>("GrasshopperNPC", 3.84f, 5.12f, 4.2f, 4.2f, 4.2f, 3, 0, "1110110", 'H', "size"),
    Row<Grasshopper7NPC>("Grasshopper7NPC", 3.84f, 5.12f, 2.4f, 2.4f, 2.4f, 3, 0, "1110110", 'H', "size"),
    Row<LizardNPC>("LizardNPC", 3.84f, 5.12f, 0.8f, 1.4f, 1.4f, 5, 2, "1110110", 'S', "size"),
    Row<Lizard7NPC>("Lizard7NPC", 3.84f, 5.12f, 0.7f, 1.1f, 1.1f, 5, 4, "1110110", 'S', "size"),
    Row<Lizard2NPC>("Lizard2NPC", 3.2f, 4.48f, 0.8f, 0.8f, 0.8f, 2, 1, "1110110", 'B', "size"),
    Row<Lizard8NPC>("Lizard8NPC", 3.2f, 4.48f, 0.8f, 0.8f, 0.8f, 2, 2, "1110110", 'B', "size"),
    Row<MoleNPC>("MoleNPC", 2.56f, 3.84f, 0.8f, 1.0f, 1.2f, 4, 1, "1110110", 'B', "size"),
    Row<Mole8NPC>("Mole8NPC", 2.56f, 3.84f, 0.8f, 1.0f, 1.2f, 4, 1, "1110110", 'B', "size"),
    Row<Mole2NPC>("Mole2NPC", 2.56f, 3.84f, 0.6f, 0.6f, 0.6f, 1, 1, "1110110", 'E', "size"),
    Row<Mole9NPC>("Mole9NPC", 2.56f, 3.84f, 3.0f, 0.6f, 0.6f, 1, 1, "1110110", 'F', "size"),
    Row<Mole9_1NPC>("Mole9_1NPC", 2.56f, 3.84f, 0.6f, 0.6f, 0.6f, 1, 1, "1110110", 'E', "size"),
    Row<RabbitNPC>("RabbitNPC", 3.2f, 4.48f, 1.2f, 1.2f, 1.2f, 5, 0, "1110110", 'H', "size"),
    Row<Rabbit8NPC>("Rabbit8NPC", 3.2f, 4.48f, 1.0f, 1.0f, 1.0f, 5, 0, "1110110", 'H', "size"),
    Row<Rabbit2NPC>("Rabbit2NPC", 2.56f, 3.84f, 0.8f, 0.8f, 0.8f, 2, 0, "1110110", 'H', "size"),
    Row<Rabbit9NPC>("Rabbit9NPC", 2.56f, 3.84f, 4.0f, 0.8f, 0.8f, 2, 0, "1110110", 'F', "size"),
    Row<Rabbit9_1NPC>("Rabbit9_1NPC", 2.56f, 3.84f, 0.8f, 0.8f, 0.8f, 2, 0, "1110110", 'H', "size"),
    Row<Rabbit2_1NPC>("Rabbit2_1NPC", 3.2f, 4.48f, 1.2f, 1.2f, 1.2f, 5, 0, "0010110", 'F', "size"),
    Row<Rabbit8_1NPC>("Rabbit8_1NPC", 3.2f, 4.48f, 1.0f, 1.0f, 1.0f, 5, 0, "0010110", 'F', "size"),
    Row<Rock1NPC>("Rock1NPC", 0.0f, 0.0f, 2.0f, 2.0f, 2.0f, 1, 0, "1110110", 'F', "size"),
    Row<Rock12_1NPC>("Rock12_1NPC", 0.0f, 0.0f, 2.4f, 2.4f, 2.4f, 1, 0, "1110110", 'F', "size"),
    Row<Rock2NPC>("Rock2NPC", 0.0f, 0.0f, 2.4f, 2.4f, 2.4f, 2, 2, "1110110", 'U', "size"),
    Row<Rock12_2NPC>("Rock12_2NPC", 0.0f, 0.0f, 2.6f, 2.6f, 2.6f, 2, 2, "1110110", 'U', "size"),
    Row<PlasmNPC>("PlasmNPC", 3.2f, 4.48f, 1.0f, 2.2f, 2.2f, 5, 3, "1110110", 'T', "size"),
    Row<Plasm12NPC>("Plasm12NPC", 3.2f, 4.48f, 1.0f, 2.2f, 2.2f, 5, 5, "1110110", 'T', "size"),
    Row<SpaceThingNPC>("SpaceThingNPC", 3.2f, 4.48f, 2.0f, 2.0f, 2.0f, 4, 3, "1110110", 'T', "size"),
    Row<SpaceThing12NPC>("SpaceThing12NPC", 3.2f, 4.48f, 2.0f, 2.0f, 2.0f, 4, 5, "1110110", 'T', "size"),
    Row<Coward10NPC>("Coward10NPC", 3.84f, 5.12f, 0.6f, 0.6f, 0.6f, 0, 0, "0011110", 'G', "max"),
    Row<CartNPC>("CartNPC", 11.52f, 12.8f, 1.2f, 1.2f, 1.2f, 0, 0, "0000110", 'F', "size"),
    Row<RavenNPC>("RavenNPC", 12.8f, 14.08f, 1.4f, 1.4f, 1.4f, 10, 2, "0001110", 'M', "max"),
    Row<StalkerStoneNPC>("StalkerStoneNPC", 11.52f, 12.8f, 1.6f, 1.6f, 1.6f, 0, 20, "0001110", 'F', "size"),
    Row<GolemNPC>("GolemNPC", 3.84f, 25.6f, 1.0f, 1.0f, 1.0f, 10, 2, "0001110", 'I', "max"),
    Row<Skunk2_1NPC>("Skunk2_1NPC", 2.56f, 3.84f, 1.0f, 1.0f, 1.0f, 10, 2, "0001110", 'I', "max"),
    Row<WolfNPC>("WolfNPC", 2.56f, 3.84f, 1.2f, 1.4f, 2.4f, 4, 2, "1110110", 'W', "size"),
    Row<Wolf9NPC>("Wolf9NPC", 2.56f, 3.84f, 3.0f, 3.0f, 3.0f, 4, 4, "0110110", 'V', "size"),
    Row<Wolf9_1NPC>("Wolf9_1NPC", 2.56f, 3.84f, 1.2f, 1.4f, 2.4f, 4, 2, "1110110", 'W', "size"),
    Row<Wolf2NPC>("Wolf2NPC", 1.92f, 3.2f, 0.8f, 0.8f, 0.8f, 1, 1, "1110110", 'E', "size"),
    Row<Wolf10NPC>("Wolf10NPC", 1.92f, 3.2f, 1.4f, 1.4f, 1.4f, 1, 2, "1110110", 'E', "size"),
    Row<GuardNPC>("GuardNPC", 5.76f, 7.04f, 1.0f, 1.0f, 1.0f, 10, 2, "0001110", 'O', "max"),
    Row<Guard9NPC>("Guard9NPC", 5.76f, 7.04f, 1.0f, 1.0f, 1.0f, 10, 4, "0001000", 'O', "level"),
    Row<Guard9_1NPC>("Guard9_1NPC", 3.84f, 3.84f, 2.0f, 2.0f, 4.0f, 10, 4, "0001110", 'K', "max"),
    Row<Guard2NPC>("Guard2NPC", 2.56f, 3.84f, 1.2f, 1.0f, 1.2f, 3, 1, "1110110", 'A', "size"),
    Row<Guard10NPC>("Guard10NPC", 2.56f, 3.84f, 1.8f, 1.6f, 1.8f, 3, 2, "1110110", 'A', "size"),
    Row<GuardGroupNPC>("GuardGroupNPC", 2.56f, 3.84f, 1.0f, 1.0f, 1.0f, 1, 1, "1110110", 'N', "size"),
    Row<GuardGroup11NPC>("GuardGroup11NPC", 2.56f, 3.84f, 1.6f, 1.6f, 1.6f, 1, 2, "1110110", 'N', "size"),
    Row<HedgehogNPC>("HedgehogNPC", 3.84f, 5.12f, 0.6f, 0.6f, 0.6f, 3, 1, "1110110", 'Q', "size"),
    Row<Hedgehog9NPC>("Hedgehog9NPC", 2.56f, 3.84f, 2.4f, 2.4f, 2.4f, 3, 2, "0110110", 'P', "size"),
    Row<Hedgehog9_1NPC>("Hedgehog9_1NPC", 3.84f, 5.12f, 0.6f, 0.6f, 0.6f, 3, 1, "1110110", 'Q', "size"),
    Row<DinoNPC>("DinoNPC", 4.48f, 5.76f, 0.6f, 0.6f, 0.6f, 5, 2, "1110110", 'N', "size"),
    Row<Dino11NPC>("Dino11NPC", 6.4f, 7.04f, 1.2f, 1.2f, 1.2f, 5, 4, "1110110", 'N', "size"),
    Row<UfoNPC>("UfoNPC", 1.92f, 3.2f, 1.0f, 2.0f, 1.0f, 3, 3, "1110110", 'N', "size"),
    Row<Ufo12NPC>("Ufo12NPC", 1.92f, 3.2f, 1.0f, 2.0f, 1.0f, 3, 3, "1110110", 'N', "size"),
    Row<GiantNPC>("GiantNPC", 2.56f, 3.84f, 1.2f, 1.2f, 2.0f, 4, 2, "1110110", 'B', "size"),
    Row<Giant10NPC>("Giant10NPC", 2.56f, 3.84f, 1.8f, 1.8f, 2.6f, 4, 4, "1110110", 'B', "size"),
    Row<GiantsGroupNPC>("GiantsGroupNPC", 2.56f, 3.84f, 0.8f, 1.2f, 1.2f, 2, 1, "1110110", 'N', "size"),
    Row<GiantsGroup11NPC>("GiantsGroup11NPC", 2.56f, 3.84f, 1.4f, 1.8f, 1.8f, 2, 2, "1110110", 'N', "size"),
    Row<HorsemanNPC>("HorsemanNPC", 2.56f, 3.84f, 1.4f, 1.4f, 2.0f, 5, 2, "1110110", 'R', "size"),
    Row<Horseman10NPC>("Horseman10NPC", 2.56f, 3.84f, 2.0f, 2.0f, 2.6f, 5, 4, "1110110", 'R', "size"),
    Row<Skunk8_1NPC>("Skunk8_1NPC", 2.56f, 3.84f, 2.0f, 2.0f, 2.4f, 5, 5, "1011111", 'R', "size"),
    Row<HorsemenGroupNPC>("HorsemenGroupNPC", 1.92f, 3.2f, 1.0f, 1.6f, 1.6f, 3, 2, "1110110", 'N', "size"),
    Row<HorsemenGroup11NPC>("HorsemenGroup11NPC", 1.92f, 3.2f, 1.6f, 2.2f, 2.2f, 3, 4, "1110110", 'N',
                            "size"),
    Row<SkunkNPC>("SkunkNPC", 14.08f, 15.36f, 1.0f, 1.0f, 0.0f, 10, 2, "0001110", 'F', "max"),
    Row<Boss1NPC>("Boss1NPC", 3.84f, 25.6f, 1.0f, 1.0f, 1.0f, 10, 2, "0001110", 'I', "max"),
    Row<Boss2NPC>("Boss2NPC", 12.8f, 14.08f, 1.4f, 1.4f, 1.8f, 10, 2, "0001110", 'L', "max"),
    Row<Boss12NPC>("Boss12NPC", 6.4f, 6.4f, 3.4f, 3.4f, 3.4f, 5, 10, "0001110", 'J', "max"),
};

std::string Switches(const NPCData& d) {
    std::string s;
    for (bool b : {d.canBeStucked, d.destroyWhenPathIsOver, d.destroyWhenOutOfMap, d.isBoss, d.followTargets,
                   d.escapeTargets, d.returnToLastPosition})
        s += b ? '1' : '0';
    return s;
}

TEST(Species, ConstantsAndRecordsMatchTheCatalogue) {
    ASSERT_EQ(CATALOGUE.size(), 79u);
    for (const SpeciesRow& row : CATALOGUE) {
        SCOPED_TRACE(row.name);
        const auto npc = row.make();
        EXPECT_FLOAT_EQ(npc->regularViewRadius(), row.regularViewRadius);
        EXPECT_FLOAT_EQ(npc->escapingViewRadius(), row.escapingViewRadius);
        EXPECT_FLOAT_EQ(npc->regularSpeed(), row.regularSpeed);
        EXPECT_FLOAT_EQ(npc->escapingSpeed(), row.escapingSpeed);
        EXPECT_FLOAT_EQ(npc->attackingSpeed(), row.attackingSpeed);
        EXPECT_EQ(npc->killExp(), row.killExp);
        EXPECT_EQ(npc->attackDamage(), row.attackDamage);

        // The record copies the constants the most derived class declares.
        const NPCData& d = npc->GetNPCData();
        EXPECT_FLOAT_EQ(d.regularViewRadius, row.regularViewRadius);
        EXPECT_FLOAT_EQ(d.escapingViewRadius, row.escapingViewRadius);
        EXPECT_FLOAT_EQ(d.regularSpeed, row.regularSpeed);
        EXPECT_FLOAT_EQ(d.escapingSpeed, row.escapingSpeed);
        EXPECT_FLOAT_EQ(d.attackingSpeed, row.attackingSpeed);
        EXPECT_EQ(d.killExp, row.killExp);
        EXPECT_EQ(d.attackDamage, row.attackDamage);
        EXPECT_EQ(npc->Damage(), row.attackDamage);
        EXPECT_EQ(Switches(d), row.switches);
        EXPECT_EQ(npc->IsBoss(), row.switches[3] == '1');
        EXPECT_FALSE(d.isDying || d.isEscaping || d.isAttacking || d.isStucked);
        EXPECT_EQ(d.speedEffect, 0.0f);

        EXPECT_EQ(ReactionRules::Letter(npc->GetReactionRule()), row.reaction);
        EXPECT_EQ(ReactionRules::Name(npc->GetKillRule()), row.kill);
    }
}

// ReactionTo and CanBeKilledBy decide by the rules the species names, with its own level.
TEST(Species, ReactionAndKillGoThroughTheNamedRules) {
    const std::vector<std::unique_ptr<NPCTarget>> targets = [] {
        std::vector<std::unique_ptr<NPCTarget>> t;
        for (int level : {1, 3, 5}) {
            t.push_back(std::make_unique<FakeCreature>(TargetFacts{level, false, false, false}));
            t.push_back(std::make_unique<FakeCreature>(TargetFacts{level, false, true, false}));
            t.push_back(std::make_unique<FakePlayer>(TargetFacts{level, false, false, false}));
            t.push_back(std::make_unique<FakePlayer>(TargetFacts{level, true, false, false}));
            t.push_back(std::make_unique<FakePlayer>(TargetFacts{level, false, false, true}));
        }
        return t;
    }();
    for (const SpeciesRow& row : CATALOGUE) {
        SCOPED_TRACE(row.name);
        auto npc = row.make();
        npc->level = 3;
        const ReactionContext self{3, false, PlayMode::Story};
        for (const auto& t : targets) {
            EXPECT_EQ(npc->ReactionTo(*t), ReactionRules::Decide(npc->GetReactionRule(), self, *t));
            if (const auto* player = dynamic_cast<const NPCPlayer*>(t.get())) {
                EXPECT_EQ(npc->CanBeKilledBy(*player),
                          ReactionRules::CanBeKilled(npc->GetKillRule(), 3, false, *player));
            }
        }
    }
}

TEST(Species, HoppersRestOneSecondAndMoveByKind) {
    struct Case {
        std::unique_ptr<NPC> npc;
        float delay, movement;
    };
    Case cases[] = {{std::make_unique<ButterflyNPC>(), 1.0f, 1.5f},
                    {std::make_unique<Butterfly8NPC>(), 1.0f, 1.5f},
                    {std::make_unique<GrasshopperNPC>(), 1.0f, 0.5f},
                    {std::make_unique<Grasshopper7NPC>(), 1.0f, 0.5f},
                    {std::make_unique<AntNPC>(), 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.npc->DelayBetweenMoves(), c.delay);
        EXPECT_EQ(c.npc->MovementTime(), c.movement);
    }
}

}  // namespace
}  // namespace rv::test
