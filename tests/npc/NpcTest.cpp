// A creature in a small scene: set-up from a template, removal, damage, freezing, effects.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "npc/NPCLevel.h"
#include "npc/NPCMove.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerSpeedEffect.h"
#include "support/Creatures.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Rigidbody;
using platform::Vec2;

// Tests one creature's life from set-up to removal on copies of a template ant. The fixture builds
// a level with the disabled template below it; a test then makes a copy, lets Init name, place and
// enable it, and runs frames before looking at the result. This level has no player, so nothing in
// these scenes chases or is fled from on that account.
class FakeLevel : public platform::ComponentOf<FakeLevel>, public NPCLevel {
public:
    PlayMode playMode() const override { return PlayMode::Story; }
    NPCPlayer* GetPlayer() const override { return nullptr; }
};

class NpcTest : public EngineTest {
protected:
    NpcTest() {
        levelObject = &S().CreateObject("Level");
        levelObject->AddComponent<FakeLevel>();
        GameObject& t = levelObject->CreateChild("Ant");
        t.SetTemplate(true);
        // The keyword is on in the template so that a test can see Init turn it off; removal turns
        // it on again.
        t.AddComponent<platform::SpriteRenderer>().GetMaterial().EnableKeyword("FADE_ON");
        // Gives the freeze a constraint to save, so that restoring it can be told from merely
        // clearing all constraints.
        t.AddComponent<Rigidbody>().SetConstraints(Rigidbody::FREEZE_ROTATION);
        t.AddComponent<platform::CircleCollider>(0.3f);
        // A removal state that outlasts the tests, so a killed creature stays to be looked at.
        t.AddComponent<platform::Animator>(platform::AnimatorController::FromJson(
            {{"parameters", {{{"name", "Remove"}, {"type", "trigger"}}}},
             {"defaultState", "Walk"},
             {"states", {{{"name", "Walk"}}, {{"name", "Gone"}, {"length", 100.0}, {"loop", false}}}},
             {"transitions",
              {{{"from", "Any"}, {"to", "Gone"}, {"conditions", {{{"parameter", "Remove"}}}}}}}},
            nullptr));
        auto& npc = AddCreature(t, "AntNPC");
        npc.level = 3;
        // Copies start disabled like the template, so Enabled() after Init proves that Init
        // switched the creature on.
        npc.SetEnabled(false);
        antTemplate = &t;
    }

    NPC& Spawn(const std::string& suffix = "1") {
        GameObject& copy = E().Instantiate(*antTemplate);
        auto& npc = *copy.GetComponent<NPC>();
        // Index 1 places the creature on the second point of the path, (2, -2).
        npc.Init(PATH, suffix, 1);
        return npc;
    }

    const std::vector<Vec2> PATH{{1.0f, -1.0f}, {2.0f, -2.0f}, {3.0f, -3.0f}};
    GameObject* levelObject = nullptr;
    GameObject* antTemplate = nullptr;
};

TEST_F(NpcTest, InitNamesLayersAndPlacesTheCopyOnItsPath) {
    NPC& npc = Spawn("preCalculated");
    GameObject& o = npc.Owner();
    EXPECT_EQ(o.Name(), "AntpreCalculated");
    EXPECT_TRUE(npc.Enabled());
    EXPECT_EQ(platform::ObjectLayer::Of(o), 11);
    auto* renderer = o.GetComponent<platform::SpriteRenderer>();
    // Follows from the template's level of 3.
    EXPECT_EQ(renderer->sortingLayerName, "layer3");
    EXPECT_FALSE(renderer->GetMaterial().IsKeywordEnabled("FADE_ON"));
    Frames(1);
    EXPECT_FLOAT_EQ(o.Position().x, 2.0f);
    EXPECT_FLOAT_EQ(o.Position().y, -2.0f);
    EXPECT_EQ(npc.GetLastPathPosition().x, 2.0f);
    EXPECT_NE(npc.GameLevel(), nullptr);
}

TEST_F(NpcTest, CyclicInitDrawsAFourCharacterSuffix) {
    GameObject& copy = E().Instantiate(*antTemplate);
    auto& npc = *copy.GetComponent<NPC>();
    // The bool picks the overload that makes the path cyclic and draws a random suffix.
    npc.Init(PATH, true, 0);
    // Three characters for "Ant" and four for the suffix.
    ASSERT_EQ(copy.Name().size(), 3u + 4u);
    for (char c : copy.Name().substr(3))
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << c;
    EXPECT_TRUE(npc.Move().isCyclic);

    // A literal suffix names the creature; it does not make the path cyclic.
    GameObject& named = E().Instantiate(*antTemplate);
    // C++ converts a literal to bool in preference to std::string, so with overloads for both such
    // a call could land on the cyclic Init. The two checks below would catch that.
    named.GetComponent<NPC>()->Init(PATH, "preCalculated", 0);
    EXPECT_EQ(named.Name(), "AntpreCalculated");
    EXPECT_FALSE(named.GetComponent<NPC>()->Move().isCyclic);
}

TEST_F(NpcTest, SetUpFaultsStopTheCreature) {
    platform::Log::Instance().Clear();
    GameObject& stray = S().CreateObject("Stray");
    // It has a level number but no Level object above it, so only the first fault can be reported.
    AddCreature(stray, "AntNPC").level = 2;
    Frames(1);
    EXPECT_TRUE(platform::Log::Instance().Contains("The NPC must be a children of a Level object"));

    GameObject& noLevel = levelObject->CreateChild("NoLevel");
    // The reverse case: the parent is right, but the creature's level is left unset.
    AddCreature(noLevel, "AntNPC");
    Frames(1);
    EXPECT_TRUE(platform::Log::Instance().Contains("The NPC has no level"));
}

TEST_F(NpcTest, KillAndAnyDamageStartTheRemoval) {
    enum class How { kill, damage0, damage5 };
    for (How how : {How::kill, How::damage0, How::damage5}) {
        // Each way gets a fresh copy, since a creature that is already dying could not show that
        // the next way works too.
        NPC& npc = Spawn();
        Frames(1);
        if (how == How::kill)
            EXPECT_EQ(npc.Kill(), 2);
        else
            npc.TakeDamage(how == How::damage0 ? 0 : 5, nullptr);
        EXPECT_TRUE(npc.GetNPCData().isDying);
        // The collider goes off at once, while the object stays for the removal state, so a dying
        // creature makes no more contacts.
        EXPECT_FALSE(npc.Owner().GetComponent<platform::CircleCollider>()->Enabled());
        EXPECT_TRUE(
            npc.Owner().GetComponent<platform::SpriteRenderer>()->GetMaterial().IsKeywordEnabled("FADE_ON"));
    }
}

TEST_F(NpcTest, FreezeHoldsTheCreatureAndRestoresItAfterTheLastFreeze) {
    NPC& npc = Spawn();
    auto* body = npc.Owner().GetComponent<Rigidbody>();
    auto* collider = npc.Owner().GetComponent<platform::CircleCollider>();
    // Set before the freeze, as the freeze makes the collider solid and the end of it must bring
    // the trigger back.
    collider->SetTrigger(true);
    Frames(1);
    // Kept for comparison, because the freeze sets the speed to zero.
    const float escaping = npc.GetNPCData().escapingSpeed;

    npc.Freeze(1.0f);
    EXPECT_EQ(body->Constraints(), Rigidbody::FREEZE_ALL);
    EXPECT_FALSE(collider->IsTrigger());
    EXPECT_FALSE(npc.GetNPCData().canBeStucked);
    EXPECT_EQ(npc.GetNPCData().escapingSpeed, 0.0f);

    Frames(30);  // 0.5 s: a second freeze keeps the state saved by the first
    // Saving the state again here would store the frozen values, and the creature would stay
    // frozen for good.
    npc.Freeze(1.0f);
    Frames(42);  // 1.2 s: the first freeze is over, the second is not
    EXPECT_EQ(npc.GetNPCData().escapingSpeed, 0.0f);
    // The second freeze began at 0.5 s and ends at 1.5 s, so at 1.6 s everything must be back.
    Frames(24);  // 1.6 s
    EXPECT_EQ(npc.GetNPCData().escapingSpeed, escaping);
    EXPECT_TRUE(npc.GetNPCData().canBeStucked);
    EXPECT_EQ(body->Constraints(), Rigidbody::FREEZE_ROTATION);
    EXPECT_TRUE(collider->IsTrigger());
}

TEST_F(NpcTest, ACreatureKilledWhileFrozenIsNotRestored) {
    NPC& npc = Spawn();
    Frames(1);
    npc.Freeze(0.5f);
    npc.Kill();
    // 40 frames are about 0.67 s, past the end of the 0.5 s freeze, so a restore would have
    // happened by now.
    Frames(40);
    EXPECT_EQ(npc.GetNPCData().escapingSpeed, 0.0f);
    EXPECT_FALSE(npc.GetNPCData().canBeStucked);
}

TEST_F(NpcTest, EffectsReplaceOnlyAnEqualEffect) {
    NPC& npc = Spawn();
    npc.ApplyEffect(std::make_unique<PlayerSpeedEffect>(5.0f, 20.0f, "slow"), "", false);
    // The last argument asks for replacement: this "slow" takes the place of the first, and its 20
    // drops out of the sum.
    npc.ApplyEffect(std::make_unique<PlayerSpeedEffect>(5.0f, 30.0f, "slow"), "", true);
    // Replacement is asked for, but no "other" is in force yet, so the effect is simply added.
    npc.ApplyEffect(std::make_unique<PlayerSpeedEffect>(5.0f, 40.0f, "other"), "", true);
    // Without replacement an equal effect is stacked, so both 40 and 7 count.
    npc.ApplyEffect(std::make_unique<PlayerSpeedEffect>(5.0f, 7.0f, "other"), "", false);
    // The name alone decides the match; the probe's duration and percentage differ from those
    // applied.
    EXPECT_TRUE(npc.HasEffect(PlayerSpeedEffect(1.0f, 0.0f, "slow")));
    EXPECT_TRUE(npc.HasEffect(PlayerSpeedEffect(1.0f, 0.0f, "other")));
    EXPECT_FALSE(npc.HasEffect(PlayerSpeedEffect(1.0f, 0.0f, "fast")));
    // The effects in force add up: the second "slow" took the first one's place, the second
    // "other" came on top of the first.
    Frames(1);
    EXPECT_FLOAT_EQ(npc.GetNPCData().speedEffect, 30.0f + 40.0f + 7.0f);
}

}  // namespace
}  // namespace rv::test
