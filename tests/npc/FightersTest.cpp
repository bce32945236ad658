// The creatures that fight, each running its cycle against a player in a small scene: spike
// throwers, the aiming skunk and its line, guards, wolves, giants and horsemen; freezes
// pause the cycles.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CreatureScene.h"
#include "npc/NPCMove.h"
#include "npc/NPCWatch.h"
#include "npc/species/DinoNPC.h"
#include "npc/species/GiantNPC.h"
#include "npc/species/GuardNPC.h"
#include "npc/species/HedgehogNPC.h"
#include "npc/species/HedgehogSpike.h"
#include "npc/species/HorsemanNPC.h"
#include "npc/species/MoleNPC.h"
#include "npc/species/SkunkAttackLine.h"
#include "npc/species/SkunkNPC.h"
#include "npc/species/UfoNPC.h"
#include "npc/species/WolfNPC.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Rigidbody;
using platform::Vec2;

std::shared_ptr<platform::AnimatorController> Controller(std::initializer_list<const char*> booleans) {
    nlohmann::json parameters = nlohmann::json::array();
    for (const char* b : booleans)
        parameters.push_back({{"name", b}, {"type", "bool"}});
    nlohmann::json data = {{"parameters", parameters},
                           {"defaultState", "Idle"},
                           {"states", {{{"name", "Idle"}, {"length", 1.0}}}}};
    return platform::AnimatorController::FromJson(data, nullptr);
}

class FightersTest : public CreatureScene {
protected:
    // A player the attacks can reach: solid, as the game's player is.
    ScenePlayer& SolidPlayer(Vec2 at, int playerLevel) {
        ScenePlayer& p = Player(at, playerLevel);
        p.Owner().GetComponent<platform::CircleCollider>()->SetTrigger(false);
        p.Owner().AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
        return p;
    }

    // A fighter pacing a short loop at `at`, so its path never runs out.
    template <class T = NPC>
    T& Fighter(const char* species, const std::string& name, int creatureLevel, Vec2 at) {
        T& npc = Creature<T>(species, name, creatureLevel, {at, at + Vec2(0.05f, 0.0f)});
        npc.Move().isCyclic = true;
        return npc;
    }

    GameObject& SpikeTemplate() {
        GameObject& t = levelObject->CreateChild("Spike");
        t.AddComponent<platform::SpriteRenderer>();
        t.AddComponent<Rigidbody>();
        t.AddComponent<platform::CircleCollider>(0.1f).SetTrigger(true);
        t.AddComponent<HedgehogSpike>().SetEnabled(false);
        t.SetTemplate(true);
        return t;
    }

    size_t Count(const char* name) {
        size_t n = 0;
        S().VisitObjects(true, [&](const GameObject& o) {
            n += o.Name() == name ? 1 : 0;
            return true;
        });
        return n;
    }
};

// A hedgehog aims for 2 s and throws three spikes: the middle one hits the player it aimed
// at, in no creature's name; the others fly on to the hedgehog's view radius and are gone.
TEST_F(FightersTest, AHedgehogThrowsAFanOfSpikesThatHurtOnceAndAreGone) {
    GameObject& spike = SpikeTemplate();
    HedgehogNPC& hedgehog = Fighter<HedgehogNPC>("HedgehogNPC", "Hedgehog", 2, {5.0f, -5.0f});
    hedgehog.protoSpike = spike;
    hedgehog.Owner().AddComponent<platform::Animator>(Controller({"Achtung"}));
    ScenePlayer& player = SolidPlayer({5.0f, -7.0f}, 1);
    hedgehog.targetsToFollow = {&player.Owner()};
    Seconds(0.1f);
    EXPECT_EQ(hedgehog.CurrentState(), SpikeThrowerNPC::State::achtung);
    EXPECT_EQ(hedgehog.GetNPCData().regularSpeed, 0.0f);
    EXPECT_TRUE(hedgehog.Owner().GetComponent<platform::Animator>()->GetBool("Achtung"));
    Seconds(1.85f);
    EXPECT_EQ(Count("Spike"), 0u) << "nothing thrown before the aim is over";
    Seconds(0.1f);
    EXPECT_EQ(Count("Spike"), 3u);
    Seconds(0.6f);
    EXPECT_EQ(player.hits, 1);
    EXPECT_EQ(player.damageTaken, 1);
    EXPECT_EQ(player.lastSource, nullptr);
    // Out of view, so no new cycle follows this one.
    player.Owner().SetPosition(Vec2(5.0f, -15.0f));
    Seconds(1.0f);
    EXPECT_EQ(Count("Spike"), 0u) << "the misses are gone at the view radius";
    EXPECT_EQ(player.hits, 1);
    EXPECT_EQ(hedgehog.CurrentState(), SpikeThrowerNPC::State::idle);
    EXPECT_GT(hedgehog.GetNPCData().regularSpeed, 0.0f);
}

// Rule N makes a dinosaur aggressive to a smaller player; its spikes name it.
TEST_F(FightersTest, ADinosaurAndASaucerThrowInTheirOwnName) {
    struct Case {
        const char* species;
        float aimingView;
    };
    for (const Case c : {Case{"DinoNPC", 3.5f * 1.28f}, Case{"UfoNPC", 4.0f * 1.28f}}) {
        SCOPED_TRACE(c.species);
        GameObject& spike = SpikeTemplate();
        auto& thrower = Fighter<SpikeThrowerNPC>(c.species, "Thrower", 3, {5.0f, -5.0f});
        thrower.protoSpike = spike;
        ScenePlayer& player = SolidPlayer({5.0f, -6.5f}, 1);
        thrower.targetsToFollow = {&player.Owner()};
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(thrower.GetNPCData().regularViewRadius, c.aimingView);
        Seconds(2.0f);
        EXPECT_EQ(player.hits, 1);
        EXPECT_EQ(player.lastSource, static_cast<NPCTarget*>(&thrower));
        player.Owner().SetPosition(Vec2(5.0f, -15.0f));
        Seconds(1.5f);
        EXPECT_FLOAT_EQ(thrower.GetNPCData().regularViewRadius, thrower.GetSpecies().regularViewRadius);
        E().Destroy(thrower.Owner());
        E().Destroy(player.Owner());
        E().Destroy(spike);
        Frames(1);
    }
}

// A thrower whose target is eaten during the aim still throws at the last captured position.
TEST_F(FightersTest, AThrowerWhoseTargetIsGoneAimsWhereItLastWas) {
    GameObject& spike = SpikeTemplate();
    HedgehogNPC& hedgehog = Fighter<HedgehogNPC>("HedgehogNPC", "Hedgehog", 2, {5.0f, -5.0f});
    hedgehog.protoSpike = spike;
    ScenePlayer& player = SolidPlayer({7.0f, -5.0f}, 1);
    hedgehog.targetsToFollow = {&player.Owner()};
    Seconds(0.5f);
    ASSERT_EQ(hedgehog.TargetToAttack(), &player);
    E().Destroy(player.Owner());
    level->player = nullptr;
    Seconds(0.2f);
    EXPECT_EQ(hedgehog.TargetToAttack(), nullptr);
    EXPECT_FLOAT_EQ(hedgehog.LastTargetPosition().x, 7.0f);
    Seconds(2.0f);
    EXPECT_EQ(hedgehog.CurrentState(), SpikeThrowerNPC::State::idle);
}

// A thrower frozen during its aim throws nothing: the aim is dropped at its end, the thrower
// stands until the thaw and then aims afresh. Frozen after its throw, it keeps the cycle's
// end until the thaw.
TEST_F(FightersTest, AFrozenThrowerThrowsNothingAndAimsAfreshAfterTheThaw) {
    struct Case {
        const char* species;
        float firesAt;  // seconds after the cycle began
        float endsAt;
    };
    for (const Case c :
         {Case{"HedgehogNPC", 2.0f, 3.1f}, Case{"DinoNPC", 2.0f, 3.0f}, Case{"UfoNPC", 2.1f, 3.1f}}) {
        SCOPED_TRACE(c.species);
        GameObject& spike = SpikeTemplate();
        auto& thrower = Fighter<SpikeThrowerNPC>(c.species, "Thrower", 3, {5.0f, -5.0f});
        thrower.protoSpike = spike;
        ScenePlayer& player = SolidPlayer({5.0f, -6.5f}, 1);
        thrower.targetsToFollow = {&player.Owner()};
        // Runs until spikes fly (or `limit` seconds); returns when, from now.
        auto untilSpikes = [&](float limit) {
            float t = 0.0f;
            for (; t < limit && Count("Spike") == 0; t += 1.0f / 60.0f)
                Frames(1);
            return t;
        };
        Seconds(0.1f);
        ASSERT_EQ(thrower.CurrentState(), SpikeThrowerNPC::State::achtung);
        // Frozen about 1 s into the aim, for 2 s: the aim's end passes while frozen.
        Seconds(0.9f);
        thrower.Freeze(2.0f);
        EXPECT_GE(untilSpikes(1.9f), 1.9f) << "nothing thrown while frozen";
        EXPECT_EQ(thrower.CurrentState(), SpikeThrowerNPC::State::achtung) << "it stands until the thaw";
        EXPECT_EQ(thrower.GetNPCData().regularSpeed, 0.0f);
        // Thawed: released, and a new aim of the full length.
        const float fresh = untilSpikes(4.0f);
        EXPECT_NEAR(fresh, 0.1f + c.firesAt, 0.15f);
        // Frozen just after its throw, for 2 s: the cycle ends only once thawed.
        thrower.Freeze(2.0f);
        Seconds(c.endsAt - c.firesAt + 0.2f);
        EXPECT_NE(thrower.CurrentState(), SpikeThrowerNPC::State::idle);
        player.Owner().SetPosition(Vec2(5.0f, -19.0f));
        Seconds(2.0f);
        EXPECT_EQ(thrower.CurrentState(), SpikeThrowerNPC::State::idle);
        EXPECT_FLOAT_EQ(thrower.GetNPCData().regularSpeed, thrower.GetSpecies().regularSpeed);
        E().Destroy(thrower.Owner());
        E().Destroy(player.Owner());
        E().Destroy(spike);
        Frames(1);
    }
}

// Hedgehog9NPC is never stuck: its release keeps its own switch, not the shared one.
TEST_F(FightersTest, AVariantThatIsNeverStuckStaysSoAfterItsThrow) {
    GameObject& spike = SpikeTemplate();
    auto& hedgehog = Fighter<HedgehogNPC>("Hedgehog9NPC", "Hedgehog", 3, {5.0f, -5.0f});
    hedgehog.protoSpike = spike;
    ScenePlayer& player = SolidPlayer({5.0f, -6.5f}, 1);
    hedgehog.targetsToFollow = {&player.Owner()};
    Seconds(4.0f);
    EXPECT_GE(player.hits, 1);
    EXPECT_FALSE(hedgehog.GetNPCData().canBeStucked);
}

class SkunkTest : public FightersTest {
protected:
    // The scene's line prototype: a bar with a "middle" mark, and a bang template.
    SkunkAttackLine& LinePrototype() {
        GameObject& bang = levelObject->CreateChild("Bang");
        bang.AddComponent<platform::SpriteRenderer>();
        bang.SetTemplate(true);
        GameObject& line = levelObject->CreateChild(SkunkNPC::LINE_PROTOTYPE);
        line.AddComponent<platform::SpriteRenderer>();
        line.CreateChild(SkunkAttackLine::MIDDLE).AddComponent<platform::SpriteRenderer>();
        auto& proto = line.AddComponent<SkunkAttackLine>();
        proto.protoBang = bang;
        line.SetActive(false);
        return proto;
    }
    SkunkAttackLine* LiveLine() {
        for (SkunkAttackLine* l : S().FindObjectsOfType<SkunkAttackLine>())
            return l;
        return nullptr;
    }
};

// The skunk aims at the player after its pause, lays a line, covers it with bangs that
// hurt the player once in its name, and the line and its bangs are gone 2.5 s later.
TEST_F(SkunkTest, ASkunkAimsLaysItsLineAndTheBangsHurtOnceThenGo) {
    LinePrototype();
    SkunkNPC& skunk = Fighter<SkunkNPC>("SkunkNPC", "Skunk", 4, {5.0f, -5.0f});
    ScenePlayer& player = SolidPlayer({5.0f, -9.0f}, 1);
    skunk.targetsToFollow = {&player.Owner()};
    Frames(1);
    EXPECT_GE(skunk.TimeBeforeAttack(), SkunkNPC::TimeAttackMin);
    EXPECT_LE(skunk.TimeBeforeAttack(), SkunkNPC::TimeAttackMax);
    Seconds(skunk.TimeBeforeAttack() + 0.1f);
    ASSERT_EQ(skunk.CurrentState(), SkunkNPC::State::attack);
    SkunkAttackLine* line = LiveLine();
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->Length(), 4.0f, 0.01f);
    EXPECT_NEAR(line->Owner().Rotation(), 0.0f, 1.0f);
    EXPECT_EQ(SkunkAttackLine::LineAngle({5.0f, -5.0f}, {5.0f, -9.0f}), 0.0f)
        << "a vertical aim is drawn vertical";
    EXPECT_EQ(line->CurrentState(), SkunkAttackLine::State::line);
    EXPECT_EQ(player.hits, 0);
    Seconds(2.2f);
    EXPECT_EQ(skunk.CurrentState(), SkunkNPC::State::idle);
    EXPECT_EQ(line->BangCount(), 3u);
    EXPECT_EQ(Count("Bang"), 3u);
    Seconds(0.5f);
    EXPECT_EQ(player.hits, 1);
    EXPECT_EQ(player.damageTaken, SkunkAttackLine::DAMAGE);
    EXPECT_EQ(player.lastSource, static_cast<NPCTarget*>(&skunk));
    Seconds(2.5f);
    EXPECT_EQ(LiveLine(), nullptr);
    EXPECT_EQ(Count("Bang"), 0u) << "the bangs go with their line";
    EXPECT_EQ(player.hits, 1);
}

// A freeze holds the skunk's pause where it was, and holds its attack past the aim until the
// thaw; nothing is aimed while it is frozen.
TEST_F(SkunkTest, AFrozenSkunkHoldsItsPauseAndItsAttackUntilTheThaw) {
    struct Case {
        const char* name;
        float freezeFor;  // 0: no freeze
    };
    for (const Case c : {Case{"not frozen", 0.0f}, Case{"frozen 4 s in its pause", 4.0f}}) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        levelObject = &S().CreateObject("Level");
        level = &levelObject->AddComponent<SceneLevel>();
        LinePrototype();
        SkunkNPC& skunk = Fighter<SkunkNPC>("SkunkNPC", "Skunk", 4, {5.0f, -5.0f});
        ScenePlayer& player = SolidPlayer({5.0f, -9.0f}, 1);
        skunk.targetsToFollow = {&player.Owner()};
        Frames(1);
        const float pause = skunk.TimeBeforeAttack();
        Seconds(5.0f);
        if (c.freezeFor > 0.0f)
            skunk.Freeze(c.freezeFor);
        const float attackAt = pause + c.freezeFor;
        Seconds(attackAt - 5.0f - 0.2f);
        EXPECT_EQ(skunk.CurrentState(), SkunkNPC::State::idle);
        EXPECT_EQ(LiveLine(), nullptr) << "nothing aimed yet";
        Seconds(0.4f);
        ASSERT_EQ(skunk.CurrentState(), SkunkNPC::State::attack) << "the pause went on where it was";
        ASSERT_NE(LiveLine(), nullptr);
        // Frozen during its aim of 2 s, for 3 s: it stays in its attack until the thaw.
        skunk.Freeze(3.0f);
        Seconds(2.5f);
        EXPECT_EQ(skunk.CurrentState(), SkunkNPC::State::attack);
        EXPECT_EQ(skunk.GetNPCData().regularSpeed, 0.0f);
        Seconds(0.8f);
        EXPECT_EQ(skunk.CurrentState(), SkunkNPC::State::idle);
        EXPECT_FLOAT_EQ(skunk.GetNPCData().regularSpeed, skunk.GetSpecies().regularSpeed);
        EXPECT_FLOAT_EQ(skunk.GetNPCData().regularViewRadius, skunk.GetSpecies().regularViewRadius);
    }
}

TEST_F(SkunkTest, ADegenerateLineIsGoneAtOnceAndALineWithoutMaterialsStillBangs) {
    SkunkAttackLine& proto = LinePrototype();
    SkunkAttackLine& dot = SkunkAttackLine::Instantiate(proto, {3.0f, -3.0f}, {3.0f, -3.005f}, 1.0f);
    const Handle<GameObject> dotObject(dot.Owner());
    Seconds(0.1f);
    EXPECT_FALSE(dotObject.Exists());

    // No renderers: the fade is timed by the aim alone.
    GameObject& bare = levelObject->CreateChild("Bare");
    bare.AddComponent<SkunkAttackLine>().protoBang = proto.protoBang;
    bare.SetActive(false);
    SkunkAttackLine& line = SkunkAttackLine::Instantiate(*bare.GetComponent<SkunkAttackLine>(), {2.0f, -2.0f},
                                                         {6.0f, -2.0f}, 1.0f);
    Seconds(1.2f);
    EXPECT_EQ(line.BangCount(), 3u);
    EXPECT_FLOAT_EQ(SkunkAttackLine::LineAngle({2.0f, -2.0f}, {6.0f, -2.0f}), -90.0f);
}

TEST_F(SkunkTest, ASkunkWithoutALinePrototypeSaysSoOnceAndNeverAttacks) {
    SkunkNPC& skunk = Fighter<SkunkNPC>("SkunkNPC", "Skunk", 4, {5.0f, -5.0f});
    ScenePlayer& player = SolidPlayer({5.0f, -7.0f}, 1);
    skunk.targetsToFollow = {&player.Owner()};
    platform::Log::Instance().Clear();
    Seconds(32.0f);
    EXPECT_EQ(skunk.CurrentState(), SkunkNPC::State::idle);
    EXPECT_EQ(platform::Log::Instance().Count("no \"SkunkAttackLine\""), 1u);
    EXPECT_EQ(player.hits, 0);
}

// Every 40 s of Survive the pause shrinks by 1 s and the aim by 0.1 s, down to 0.2 s.
TEST_F(SkunkTest, InSurviveTheSkunkHardensOverTime) {
    level->mode = PlayMode::Survive;
    SkunkNPC& skunk = Fighter<SkunkNPC>("SkunkNPC", "Skunk", 4, {5.0f, -5.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(skunk.GetNPCData().regularViewRadius, SkunkNPC::WIDE_VIEW);
    Seconds(40.1f);
    EXPECT_FLOAT_EQ(skunk.ReduceTimeBeforeAttack(), 1.0f);
    EXPECT_NEAR(skunk.AimTime(), 1.9f, 1e-5f);
    Seconds(720.0f);
    EXPECT_NEAR(skunk.AimTime(), 0.2f, 1e-5f);
}

// A guard braces, then strikes the wedge toward where its target stood when the cycle began.
TEST_F(FightersTest, AGuardStrikesItsWedgeOnceAndAFreezePausesTheCycle) {
    struct Case {
        float freezeAt;  // 0: no freeze
        float strikeAt;  // seconds after the cycle began
    };
    // Waits go on while frozen; the cycle resumes where it was once the freeze is over.
    for (const Case c : {Case{0.0f, 2.2f}, Case{0.5f, 3.3f}}) {
        SCOPED_TRACE(c.freezeAt);
        GuardNPC& guard = Fighter<GuardNPC>("GuardNPC", "Guard", 4, {5.0f, -5.0f});
        ScenePlayer& player = SolidPlayer({5.0f, -8.0f}, 1);
        // A second collider must not make a second hit.
        player.Owner().AddComponent<platform::BoxCollider>(Vec2(0.4f, 0.4f));
        guard.targetsToFollow = {&player.Owner()};
        Seconds(0.1f);
        ASSERT_EQ(guard.CurrentState(), GuardNPC::State::wait);
        if (c.freezeAt > 0.0f) {
            Seconds(c.freezeAt);
            guard.Freeze(1.5f);
        }
        Seconds(c.strikeAt - c.freezeAt - 0.15f);
        EXPECT_EQ(player.hits, 0);
        Seconds(0.3f);
        EXPECT_EQ(player.hits, 1);
        EXPECT_EQ(player.damageTaken, 2);
        EXPECT_EQ(player.lastSource, static_cast<NPCTarget*>(&guard));
        player.Owner().SetPosition(Vec2(5.0f, -19.0f));
        Seconds(1.4f);
        EXPECT_EQ(guard.CurrentState(), GuardNPC::State::idle);
        EXPECT_FLOAT_EQ(guard.GetNPCData().regularSpeed, guard.GetSpecies().regularSpeed);
        EXPECT_EQ(guard.Owner().GetComponent<Rigidbody>()->Constraints(), Rigidbody::FREEZE_NONE);
        E().Destroy(guard.Owner());
        E().Destroy(player.Owner());
        Frames(1);
    }
}

// A level script's view for a guard (wider than its row's, or none at all) is the one it sees
// with, and it keeps it through a whole attack cycle.
TEST_F(FightersTest, AGuardGivenANewViewSeesWithItAndKeepsItAfterItsAttack) {
    struct Case {
        const char* name;
        float radius;
        float playerAt;  // distance below the guard
        bool sees;
    };
    const float own = 4.5f * 1.28f;
    for (const Case c : {Case{"wider: seen beyond its own view", 10.0f * 1.28f, 8.0f, true},
                         Case{"none: not seen well inside it", 0.0f, 2.0f, false}}) {
        SCOPED_TRACE(c.name);
        GuardNPC& guard = Fighter<GuardNPC>("GuardNPC", "Guard", 4, {5.0f, -5.0f});
        ASSERT_FLOAT_EQ(guard.GetNPCData().regularViewRadius, own);
        ScenePlayer& player = SolidPlayer({5.0f, -5.0f - c.playerAt}, 1);
        guard.targetsToFollow = {&player.Owner()};
        guard.SetRegularViewRadius(c.radius);
        Seconds(0.1f);
        EXPECT_EQ(guard.TargetsInViewRange().size(), c.sees ? 1u : 0u);
        EXPECT_EQ(guard.CurrentState(), c.sees ? GuardNPC::State::wait : GuardNPC::State::idle);
        // The cycle runs through its strike and ends; the view stays the script's.
        Seconds(4.0f);
        EXPECT_EQ(player.hits > 0, c.sees);
        EXPECT_FLOAT_EQ(guard.GetNPCData().regularViewRadius, c.radius);
        EXPECT_EQ(guard.TargetsInViewRange().size(), c.sees ? 1u : 0u);
        E().Destroy(guard.Owner());
        E().Destroy(player.Owner());
        Frames(1);
    }
}

TEST_F(FightersTest, AGuardStrikesWhereItsTargetStoodAndItsWedgeHasAShapeOnTopOfIt) {
    GuardNPC& guard = Fighter<GuardNPC>("GuardNPC", "Guard", 4, {5.0f, -5.0f});
    ScenePlayer& player = SolidPlayer({5.0f, -8.0f}, 1);
    guard.targetsToFollow = {&player.Owner()};
    Seconds(1.0f);
    player.Owner().SetPosition(Vec2(5.0f, -1.5f));
    Seconds(1.5f);
    EXPECT_EQ(player.hits, 0) << "the player left the wedge aimed at its old place";

    const std::vector<Vec2> wedge = guard.AttackWedge(guard.GetPosition());
    ASSERT_EQ(wedge.size(), 3u);
    for (const Vec2 corner : wedge) {
        EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
    }
    EXPECT_NEAR(Vec2::Distance(wedge[0], wedge[1]), 4.5f * 1.28f + 1.0f, 1e-4f);
}

// A wolf crouches a second, lunges a second, rests three and is idle again after 5 s.
TEST_F(FightersTest, AWolfCrouchesLungesRestsAndResetsWhenItsTargetIsGone) {
    WolfNPC& wolf = Fighter<WolfNPC>("WolfNPC", "Wolf", 3, {5.0f, -5.0f});
    wolf.Owner().AddComponent<platform::Animator>(Controller({"Wait"}));
    ScenePlayer& player = SolidPlayer({5.0f, -7.0f}, 1);
    wolf.targetsToFollow = {&player.Owner()};
    Seconds(0.1f);
    EXPECT_EQ(wolf.CurrentState(), WolfNPC::State::wait);
    EXPECT_TRUE(wolf.Owner().GetComponent<platform::Animator>()->GetBool("Wait"));
    EXPECT_EQ(wolf.GetNPCData().attackingSpeed, 0.0f);
    Seconds(1.1f);
    EXPECT_EQ(wolf.CurrentState(), WolfNPC::State::attack);
    EXPECT_FLOAT_EQ(wolf.GetNPCData().attackingSpeed, wolf.GetSpecies().attackingSpeed);
    Seconds(1.0f);
    EXPECT_EQ(wolf.CurrentState(), WolfNPC::State::wait);
    Seconds(3.0f);
    EXPECT_NE(wolf.CurrentState(), WolfNPC::State::attack);

    // Its target eaten meanwhile: the wolf resets at once, and the old routine stays quiet.
    Seconds(0.5f);
    ASSERT_NE(wolf.CurrentState(), WolfNPC::State::idle);
    E().Destroy(player.Owner());
    level->player = nullptr;
    Frames(3);
    EXPECT_EQ(wolf.CurrentState(), WolfNPC::State::idle);
    EXPECT_EQ(wolf.TargetToAttack(), nullptr);
    EXPECT_FALSE(wolf.Owner().GetComponent<platform::Animator>()->GetBool("Wait"));
    Seconds(5.0f);
    EXPECT_EQ(wolf.CurrentState(), WolfNPC::State::idle);
}

// A wolf frozen in its rest ends the cycle only once thawed.
TEST_F(FightersTest, AFrozenWolfFinishesItsRestAfterTheThaw) {
    WolfNPC& wolf = Fighter<WolfNPC>("WolfNPC", "Wolf", 3, {5.0f, -5.0f});
    ScenePlayer& player = SolidPlayer({5.0f, -7.0f}, 1);
    wolf.targetsToFollow = {&player.Owner()};
    Seconds(3.0f);
    ASSERT_EQ(wolf.CurrentState(), WolfNPC::State::wait);
    wolf.Freeze(3.0f);
    Seconds(2.5f);
    EXPECT_EQ(wolf.CurrentState(), WolfNPC::State::wait) << "the rest is over, the freeze is not";
    EXPECT_EQ(wolf.TargetToAttack(), &player);
    Seconds(0.8f);
    EXPECT_FALSE(wolf.IsFrozen());
    EXPECT_NE(wolf.CurrentState(), WolfNPC::State::attack) << "reset, and crouching again";
}

// A wolf that sees a boss flees from it before it minds the player.
TEST_F(FightersTest, AWolfPrefersTheBossItWatches) {
    WolfNPC& wolf = Fighter<WolfNPC>("WolfNPC", "Wolf", 3, {5.0f, -5.0f});
    NPC& boss = Fighter("GuardNPC", "Boss", 5, {5.0f, -6.0f});
    ScenePlayer& player = SolidPlayer({5.0f, -4.0f}, 1);
    const std::vector<NPCTarget*> seen{&player, &boss};
    EXPECT_EQ(wolf.FindPreferableTarget(seen), &boss);
}

// The giant stomps 2.2 s after closing in, once per target, and only smaller ones.
TEST_F(FightersTest, AGiantStompsOnceAroundItAndAFreezePausesTheRelease) {
    GiantNPC& giant = Fighter<GiantNPC>("GiantNPC", "Giant", 3, {5.0f, -5.0f});
    ScenePlayer& player = SolidPlayer({5.0f, -6.2f}, 2);
    player.Owner().AddComponent<platform::BoxCollider>(Vec2(0.4f, 0.4f));
    NPC& small = Fighter("AntNPC", "Ant", 1, {6.0f, -5.0f});
    // Once eaten it may be gone before it is looked at.
    const platform::Handle<NPC> smallOne(&small);
    NPC& big = Fighter("AntNPC", "BigAnt", 3, {4.0f, -5.0f});
    giant.targetsToFollow = {&player.Owner()};
    Seconds(0.1f);
    ASSERT_EQ(giant.CurrentState(), GiantNPC::State::attack);
    Seconds(2.1f);
    EXPECT_EQ(player.hits, 0);
    Seconds(0.2f);
    EXPECT_EQ(player.hits, 1);
    EXPECT_EQ(player.damageTaken, 2);
    EXPECT_TRUE(!smallOne.Get() || smallOne->GetNPCData().isDying);
    EXPECT_FALSE(big.GetNPCData().isDying);
    // Frozen through the end of the wind-down: it stays braced until thawed, then walks on.
    Seconds(2.2f);
    giant.Freeze(1.0f);
    Seconds(0.9f);
    EXPECT_EQ(giant.CurrentState(), GiantNPC::State::attack);
    player.Owner().SetPosition(Vec2(5.0f, -15.0f));
    Seconds(0.4f);
    EXPECT_EQ(giant.CurrentState(), GiantNPC::State::idle);
    EXPECT_FLOAT_EQ(giant.GetNPCData().regularSpeed, giant.GetSpecies().regularSpeed);
    EXPECT_EQ(giant.Owner().GetComponent<Rigidbody>()->Constraints(), Rigidbody::FREEZE_NONE);
}

// A horseman chases with a 10-unit view for 5 s, ignores the player for 5 s, then may chase again.
TEST_F(FightersTest, AHorsemanChasesFiveSecondsThenGivesUpFiveSeconds) {
    HorsemanNPC& horseman = Fighter<HorsemanNPC>("HorsemanNPC", "Horseman", 3, {2.0f, -2.0f});
    ScenePlayer& player = Player({3.4f, -3.4f}, 1);
    horseman.targetsToFollow = {&player.Owner()};
    Seconds(0.1f);
    ASSERT_EQ(horseman.CurrentState(), HorsemanNPC::State::attack);
    EXPECT_FLOAT_EQ(horseman.GetNPCData().regularViewRadius, HorsemanNPC::CHASE_VIEW);
    // The player keeps just out of reach along the map's diagonal, so the chase is cut short
    // neither by a hit nor by the map's edge.
    auto flee = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) {
            player.Owner().SetPosition(horseman.GetPosition().XY() + Vec2(1.4f, -1.4f));
            Seconds(0.1f);
        }
    };
    flee(4.9f);
    EXPECT_EQ(horseman.CurrentState(), HorsemanNPC::State::attack);
    Seconds(0.2f);
    EXPECT_EQ(horseman.CurrentState(), HorsemanNPC::State::ignore);
    EXPECT_EQ(horseman.ReactionTo(player), NPC::Behaviour::Neutral);
    EXPECT_FLOAT_EQ(horseman.GetNPCData().regularViewRadius, horseman.GetSpecies().regularViewRadius);
    Seconds(4.7f);
    EXPECT_EQ(horseman.CurrentState(), HorsemanNPC::State::ignore);
    flee(0.3f);
    EXPECT_EQ(horseman.CurrentState(), HorsemanNPC::State::attack) << "a new chase";
    // The second chase runs its full time too.
    flee(4.5f);
    EXPECT_EQ(horseman.CurrentState(), HorsemanNPC::State::attack);
}

// Two freeze faults: a creature frozen as it is eaten is removed all the same, and a mole
// frozen underground thaws underground.
TEST_F(FightersTest, ADyingCreatureIgnoresAFreeze) {
    NPC& ant = Fighter("AntNPC", "Ant", 1, {5.0f, -5.0f});
    auto& animator = ant.Owner().AddComponent<platform::Animator>(Controller({}));
    Frames(1);
    ant.Kill();
    ant.Freeze(5.0f);
    EXPECT_FALSE(ant.IsFrozen());
    EXPECT_TRUE(animator.Enabled());
    EXPECT_TRUE(ant.DoUpdates());
}

TEST_F(FightersTest, AMoleFrozenUndergroundThawsUndergroundAndComesUpWhole) {
    MoleNPC& mole = Creature<MoleNPC>("MoleNPC", "Mole", 2, {{10.0f, -4.0f}, {10.0f, -19.0f}});
    auto* collider = mole.Owner().GetComponent<platform::Collider>();
    Frames(1);
    ScenePlayer& player = Player(At(mole) + Vec2(0.0f, 1.0f), 2);
    mole.targetsToFollow = {&player.Owner()};
    Seconds(2.3f);
    ASSERT_TRUE(mole.IsInTheGround());
    mole.Freeze(1.0f);
    Seconds(1.2f);
    EXPECT_TRUE(mole.IsInTheGround());
    EXPECT_TRUE(collider->IsTrigger());
    player.Owner().SetPosition(Vec2(19.0f, -1.0f));
    Frames(3);
    EXPECT_FALSE(mole.IsInTheGround());
    EXPECT_FALSE(collider->IsTrigger());
    EXPECT_FLOAT_EQ(mole.GetNPCData().escapingSpeed, mole.GetSpecies().escapingSpeed);
}

// Watched kinds by their scene-file names.
TEST_F(FightersTest, WatchNamesCoverThePlayerSpeciesClassesBossesAndLevels) {
    GameObject& player = S().CreateObject("Player");
    std::vector<GameObject*> templates;
    auto add = [&](const char* species, int lvl) {
        NPC& npc = Creature(species, species, lvl, {{5.0f, -5.0f}});
        npc.Owner().SetTemplate(true);
        templates.push_back(&npc.Owner());
        return &npc.Owner();
    };
    GameObject* guard = add("GuardNPC", 5);
    GameObject* guard9 = add("Guard9NPC", 4);
    GameObject* ant = add("AntNPC", 1);
    // Forts and arrows stand as the objects carrying their targets; one without is passed over.
    NPCWatch::Structures structures;
    GameObject& fort = S().CreateObject("Fort");
    fort.AddComponent<ScenePlayer>();
    GameObject& arrow = S().CreateObject("Arrow");
    arrow.AddComponent<ScenePlayer>();
    GameObject& bare = S().CreateObject("Bare");
    structures.forts = {&fort, &bare};
    structures.castleArrows = {&arrow};
    struct Case {
        const char* name;
        std::vector<GameObject*> covers;
    };
    const std::vector<Case> cases{
        {"Player", {&player}},
        {"GuardNPC", {guard, guard9}},
        {"Guard9NPC", {guard9}},
        {"Bosses", {guard, guard9}},
        {"CreaturesOfLevel4", {guard9}},
        {"Creatures", {guard, guard9, ant}},
        {"WolfNPC", {}},
        {"Forts", {&fort}},
        {"CastleArrows", {&arrow}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(NPCWatch::IsKnown(c.name)) << c.name;
        EXPECT_EQ(NPCWatch::Resolve(c.name, &player, templates, structures), c.covers) << c.name;
    }
    EXPECT_TRUE(NPCWatch::Resolve("Forts", &player, templates).empty()) << "a scene with no fort";
    for (const char* unknown : {"Wolf", "CreaturesOfLevel7", "CreaturesOfLevel", "player"})
        EXPECT_FALSE(NPCWatch::IsKnown(unknown)) << unknown;

    NPC& wolf = Fighter("WolfNPC", "Wolf", 3, {5.0f, -5.0f});
    EXPECT_EQ(NPCWatch::Watch(wolf, "Bosses", &player, templates), 2u);
    EXPECT_EQ(NPCWatch::Watch(wolf, "GuardNPC", &player, templates), 0u) << "each kind once";
    EXPECT_EQ(wolf.targetsToFollow.size(), 2u);
}

}  // namespace
}  // namespace rv::test
