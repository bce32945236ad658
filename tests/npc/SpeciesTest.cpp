// The species catalogue's rules: variants inherit what they do not list, absolute and relative
// speeds, the boss switch set, the record a creature builds from its species, the class each
// species is placed with, and the class tests the level scripts make.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "FakeTargets.h"
#include "npc/NPC.h"
#include "npc/ReactionRules.h"
#include "npc/Species.h"
#include "npc/species/CartNPC.h"
#include "npc/species/HopperNPC.h"
#include "npc/species/MoleNPC.h"
#include "npc/species/RavenNPC.h"
#include "npc/species/Skunk2_1NPC.h"
#include "npc/species/SpeciesFactory.h"
#include "npc/species/StalkerStoneNPC.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

template <class T>
bool Is(const NPC& npc) {
    return dynamic_cast<const T*>(&npc) != nullptr;
}

// Placing out of play: a template needs no level around it.
class SpeciesPlacing : public EngineTest {
protected:
    platform::GameObject& Object() { return S().CreateTemplate("creature"); }
};

const Species& Row(const char* name) {
    const Species* s = Species::Find(name);
    if (!s)
        throw std::invalid_argument(name);
    return *s;
}

// Every resolved value but the name and the base, as one comparable record.
auto Values(const Species& s) {
    return std::make_tuple(
        s.regularViewRadius, s.escapingViewRadius, s.regularSpeed, s.escapingSpeed, s.attackingSpeed,
        s.killExp, s.attackDamage, s.canBeStucked, s.destroyWhenPathIsOver, s.destroyWhenOutOfMap, s.isBoss,
        s.followTargets, s.escapeTargets, s.returnToLastPosition, s.reaction, s.kill, s.staysInsideTheMap,
        s.surviveSpeed, s.surviveSpeedAtStart, s.delayBetweenMoves, s.movementTime, s.drawsAboveAllInFlight);
}

TEST(Species, TheCatalogueHoldsEveryNamedSpeciesOnce) {
    const std::vector<Species>& all = Species::All();
    EXPECT_EQ(all.size(), 79u);
    std::set<std::string> names;
    for (const Species& s : all) {
        EXPECT_TRUE(names.insert(s.Name()).second) << s.Name();
        EXPECT_EQ(Species::Find(s.Name()), &s);
        if (s.Base()) {
            EXPECT_EQ(Species::Find(s.Base()->Name()), s.Base()) << s.Name();
        }
    }
    EXPECT_EQ(Species::Find("DragonNPC"), nullptr);
}

TEST(Species, AVariantInheritsWhatItDoesNotList) {
    // Variants that change nothing behave exactly as their base.
    for (const char* name : {"Bear9_1NPC", "Hedgehog9_1NPC", "Mole8NPC", "Mole9_1NPC", "Rabbit9_1NPC",
                             "Ufo12NPC", "Wolf9_1NPC"}) {
        SCOPED_TRACE(name);
        const Species& s = Row(name);
        ASSERT_NE(s.Base(), nullptr);
        EXPECT_EQ(Values(s), Values(*s.Base()));
    }
    // One that changes only its damage keeps the rest, even a species made in code on a
    // variant: inheritance goes all the way up.
    for (const char* name : {"Plasm12NPC", "SpaceThing12NPC"}) {
        SCOPED_TRACE(name);
        Species s = Row(name);
        const Species& base = *s.Base();
        EXPECT_NE(s.attackDamage, base.attackDamage);
        s.attackDamage = base.attackDamage;
        EXPECT_EQ(Values(s), Values(base));
    }
    const Species made = Species::Resolve({.name = "Beetle77", .base = "Beetle7NPC", .killExp = 9});
    EXPECT_TRUE(made.IsA("BeetleNPC"));
    EXPECT_EQ(made.killExp, 9);
    EXPECT_FLOAT_EQ(made.attackingSpeed, 1.1f);
    EXPECT_EQ(made.attackDamage, 4);
    EXPECT_FLOAT_EQ(made.regularViewRadius, Row("BeetleNPC").regularViewRadius);
    EXPECT_THROW(Species::Resolve({.name = "Orphan", .base = "NoSuchNPC"}), std::invalid_argument);

    // A species of its own starts from the defaults: the record's default switches.
    const Species own = Species::Resolve({.name = "Plain"});
    EXPECT_TRUE(own.canBeStucked && own.destroyWhenPathIsOver && own.destroyWhenOutOfMap &&
                own.followTargets && own.escapeTargets);
    EXPECT_FALSE(own.isBoss || own.returnToLastPosition || own.staysInsideTheMap);
}

TEST(Species, RelativeSpeedsScaleWithThePlayersBaseSpeedAbsoluteOnesDoNot) {
    struct Case {
        const char* name;
        float regular, escaping, attacking;  // world units per second
    };
    const Case cases[] = {
        {"BeetleNPC", 0.8f, 1.2f, 1.6f},    {"Beetle7NPC", 0.7f, 0.9f, 1.1f}, {"Mole9NPC", 3.0f, 0.6f, 0.6f},
        {"Rabbit8_1NPC", 1.0f, 1.0f, 1.0f}, {"SkunkNPC", 1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Species& s = Row(c.name);
        EXPECT_FLOAT_EQ(s.regularSpeed, c.regular);
        EXPECT_FLOAT_EQ(s.escapingSpeed, c.escaping);
        EXPECT_FLOAT_EQ(s.attackingSpeed, c.attacking);
    }
    // View radii are always multiples of 1.28; a rock sees a single point.
    EXPECT_FLOAT_EQ(Row("GolemNPC").escapingViewRadius, 25.6f);
    EXPECT_EQ(Row("Rock12_2NPC").regularViewRadius, 0.0f);
}

TEST_F(SpeciesPlacing, TheBossSetAndTheSwitchesReachTheCreaturesRecord) {
    const SpeciesSwitches boss = BossSet({.followTargets = false});
    EXPECT_EQ(boss.canBeStucked, false);
    EXPECT_EQ(boss.destroyWhenPathIsOver, false);
    EXPECT_EQ(boss.destroyWhenOutOfMap, false);
    EXPECT_EQ(boss.isBoss, true);
    EXPECT_EQ(boss.followTargets, false);
    EXPECT_FALSE(boss.escapeTargets.has_value()) << "what the set does not name stays inherited";

    // Guard9NPC keeps its base's boss set and turns following and escaping off on top.
    struct Case {
        const char* name;
        // canBeStucked, destroyWhenPathIsOver, destroyWhenOutOfMap, isBoss, followTargets,
        // escapeTargets, returnToLastPosition as 1 or 0.
        const char* switches;
    };
    const Case cases[] = {{"AntNPC", "1110110"},      {"GuardNPC", "0001110"},    {"Guard9NPC", "0001000"},
                          {"Coward10NPC", "0011110"}, {"CartNPC", "0000110"},     {"Skunk8_1NPC", "1011111"},
                          {"Bear9NPC", "0110110"},    {"Rabbit8_1NPC", "0010110"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NPC& npc = *SpeciesFactory::Add(Object(), c.name);
        const NPCData& d = npc.GetNPCData();
        std::string s;
        for (bool b : {d.canBeStucked, d.destroyWhenPathIsOver, d.destroyWhenOutOfMap, d.isBoss,
                       d.followTargets, d.escapeTargets, d.returnToLastPosition})
            s += b ? '1' : '0';
        EXPECT_EQ(s, c.switches);
        EXPECT_EQ(npc.IsBoss(), d.isBoss);
        const Species& row = Row(c.name);
        EXPECT_EQ(d.regularViewRadius, row.regularViewRadius);
        EXPECT_EQ(d.attackingSpeed, row.attackingSpeed);
        EXPECT_EQ(d.killExp, row.killExp);
        EXPECT_EQ(npc.Damage(), row.attackDamage);
    }
}

TEST_F(SpeciesPlacing, EachSpeciesIsPlacedWithItsOwnClassOrItsBasesOrTheSharedOne) {
    struct Case {
        const char* name;
        std::function<bool(const NPC&)> is;
    };
    const Case cases[] = {
        {"ButterflyNPC", Is<HopperNPC>},
        {"Butterfly8NPC", Is<HopperNPC>},
        {"Grasshopper7NPC", Is<HopperNPC>},
        {"MoleNPC", Is<MoleNPC>},
        {"Mole8NPC", Is<MoleNPC>},
        {"CartNPC", Is<CartNPC>},
        {"RavenNPC", Is<RavenNPC>},
        {"StalkerStoneNPC", Is<StalkerStoneNPC>},
        {"Skunk2_1NPC", Is<Skunk2_1NPC>},
        // Moles of the other family do not burrow.
        {"Mole2NPC", [](const NPC& npc) { return typeid(npc) == typeid(NPC); }},
        {"Mole9NPC", [](const NPC& npc) { return typeid(npc) == typeid(NPC); }},
        {"AntNPC", [](const NPC& npc) { return typeid(npc) == typeid(NPC); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NPC* npc = SpeciesFactory::Add(Object(), c.name);
        ASSERT_NE(npc, nullptr);
        EXPECT_TRUE(c.is(*npc));
        EXPECT_EQ(npc->GetSpecies().Name(), c.name);
    }
    platform::GameObject& o = Object();
    EXPECT_EQ(SpeciesFactory::Add(o, "DragonNPC"), nullptr);
    EXPECT_EQ(o.ComponentCount(), 0u);
    // Every species can be placed.
    for (const Species& s : Species::All())
        EXPECT_EQ(SpeciesFactory::Add(Object(), s.Name())->GetSpecies().Name(), s.Name());
}

TEST(Species, ClassTestsFollowTheBaseRelation) {
    EXPECT_TRUE(Row("Dino11NPC").IsA(Row("DinoNPC")));
    EXPECT_TRUE(Row("DinoNPC").IsA("DinoNPC"));
    EXPECT_FALSE(Row("DinoNPC").IsA("Dino11NPC"));
    EXPECT_TRUE(Row("Skunk8_1NPC").IsA("HorsemanNPC"));
    // Numbered species of their own are not variants of the family they are named after.
    EXPECT_FALSE(Row("Guard9_1NPC").IsA("GuardNPC"));
    EXPECT_FALSE(Row("Rabbit2_1NPC").IsA("RabbitNPC"));
    EXPECT_FALSE(Row("Mole9NPC").IsA("MoleNPC"));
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
    for (const Species& s : Species::All()) {
        SCOPED_TRACE(s.Name());
        NPC npc(s);
        npc.level = 3;
        const ReactionContext self{3, false, PlayMode::Story};
        for (const auto& t : targets) {
            EXPECT_EQ(npc.ReactionTo(*t), ReactionRules::Decide(s.reaction, self, *t));
            if (const auto* player = dynamic_cast<const NPCPlayer*>(t.get())) {
                EXPECT_EQ(npc.CanBeKilledBy(*player), ReactionRules::CanBeKilled(s.kill, 3, false, *player));
            }
        }
    }
}

TEST(Species, HoppersRestOneSecondAndMoveByKind) {
    struct Case {
        const char* name;
        float delay, movement;
        bool above;
    };
    const Case cases[] = {{"ButterflyNPC", 1.0f, 1.5f, true},
                          {"Butterfly8NPC", 1.0f, 1.5f, true},
                          {"GrasshopperNPC", 1.0f, 0.5f, false},
                          {"Grasshopper7NPC", 1.0f, 0.5f, false},
                          {"AntNPC", 0.0f, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NPC npc(Row(c.name));
        EXPECT_EQ(npc.DelayBetweenMoves(), c.delay);
        EXPECT_EQ(npc.MovementTime(), c.movement);
        EXPECT_EQ(npc.GetSpecies().drawsAboveAllInFlight, c.above);
    }
}

}  // namespace
}  // namespace rv::test
