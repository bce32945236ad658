// Presentation effects in small scenes: the shake, the upright eatable marker, the floating
// text and the animation-state hooks.
#include <gtest/gtest.h>

#include <cmath>

#include "fx/DestroyOnExit.h"
#include "fx/DisableOnExit.h"
#include "fx/EatableFlag.h"
#include "fx/PopUp.h"
#include "fx/Shake.h"
#include "npc/NPCLevel.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "support/Creatures.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

using platform::AnimatorController;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// Runs the presentation effects through engine frames and checks what they leave behind:
// positions, rotations, sorting and active flags. Each test builds its own objects in the
// fixture's scene, adds the effect, then alternates changes with Frames(n), so the order of change
// and frame is part of what is tested. The frame counts assume 60 frames a second. The two
// state-hook tests share one controller, and the level here, with no player and a 10 by 10 map,
// only serves the creature test.
class FakeLevel : public platform::ComponentOf<FakeLevel>, public NPCLevel {
public:
    PlayMode playMode() const override { return PlayMode::Story; }
    NPCPlayer* GetPlayer() const override { return nullptr; }
    Vec2 MapSize() const override { return {10.0f, 10.0f}; }
};

// Idle, then "Shown" for 0.25 s (left by its exit time), and "Remove" of 0.5 s on its trigger.
std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Remove", AnimatorController::ParameterType::trigger, 0.0f},
                     {"Show", AnimatorController::ParameterType::trigger, 0.0f}};
    c->states = {
        {"Idle", 1.0f, true, 1.0f, {}}, {"Shown", 0.25f, false, 1.0f, {}}, {"Remove", 0.5f, false, 1.0f, {}}};
    AnimatorController::Transition show{"Idle", "Shown", {{"Show"}}, std::nullopt, false};
    // With no condition and an exit time of 1.0, the state is left after its full length: 0.25 s
    // is about 15 frames.
    AnimatorController::Transition back{"Shown", "Idle", {}, 1.0f, false};
    // Removal can start from whichever state is current. Nothing leads out of "Remove", so what
    // happens at its end cannot depend on a transition to another state.
    AnimatorController::Transition remove{
        AnimatorController::ANY_STATE, "Remove", {{"Remove"}}, std::nullopt, false};
    c->transitions = {show, back, remove};
    c->defaultState = "Idle";
    return c;
}

class FxTest : public EngineTest {};

TEST_F(FxTest, AShakeJittersForEightFramesAroundWhereItStood) {
    GameObject& layer = S().CreateObject("tiles");
    layer.SetPosition(Vec3(1.0f, 2.0f, 0.0f));
    layer.SetRotation(30.0f);
    auto& shake = layer.AddComponent<Shake>();
    Frames(2);
    EXPECT_FALSE(shake.Shaking);
    EXPECT_FLOAT_EQ(layer.Position().x, 1.0f) << "nothing moves before a shake";

    shake.DoShake();
    int away = 0;
    // Twelve frames outlast the eight of a shake, so the last four also show that the layer has
    // come to rest.
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        const Vec3 p = layer.Position();
        // The bound is on the distance in the plane, not on each axis. The small slack only covers
        // float rounding.
        EXPECT_LE(std::hypot(p.x - 1.0f, p.y - 2.0f), Shake::START_INTENSITY + 1e-6f);
        EXPECT_NEAR(layer.Rotation(), 30.0f, 1.0f);
        // The comparison is exact: a shake that put the layer back with even a tiny rounding error
        // would count as away in the remaining frames and push the total past 8.
        if (p.x != 1.0f || p.y != 2.0f)
            ++away;
    }
    EXPECT_EQ(away, 8);
    EXPECT_FALSE(shake.Shaking);
    EXPECT_FLOAT_EQ(layer.Position().x, 1.0f) << "back where it stood";
    EXPECT_FLOAT_EQ(layer.Position().y, 2.0f);
    EXPECT_NEAR(layer.Rotation(), 30.0f, 1e-4f);
}

TEST_F(FxTest, ShakesStartedDuringAShakeKeepTheLayerAndItsColliderInPlace) {
    GameObject& layer = S().CreateObject("tiles");
    layer.SetPosition(Vec3(3.0f, -4.0f, 0.0f));
    layer.SetRotation(-45.0f);
    layer.AddComponent<platform::Rigidbody>(platform::Rigidbody::BodyType::Static);
    layer.AddComponent<platform::CircleCollider>().SetRadius(0.5f);
    auto& shake = layer.AddComponent<Shake>();
    Frames(1);
    // The player bumping the group again and again, every few frames.
    for (int hit = 0; hit < 20; ++hit) {
        // The gaps run 1, 2, 3, 4, 1 and so on, all shorter than a shake, so hits land while the
        // layer is displaced. If a shake took that displaced spot as its resting place, the error
        // would add up over the 20 hits.
        shake.DoShake();
        Frames(1 + hit % 4);
    }
    // Ten frames are enough for a shake started by the last hit to end.
    Frames(10);
    EXPECT_FALSE(shake.Shaking);
    EXPECT_FLOAT_EQ(layer.Position().x, 3.0f);
    EXPECT_FLOAT_EQ(layer.Position().y, -4.0f);
    EXPECT_NEAR(layer.Rotation(), -45.0f, 1e-4f);
    // The body is read on its own because physics keeps a position besides the layer's; a layer
    // put back without its body would leave the collider displaced.
    const Vec2 body = layer.GetComponent<platform::Rigidbody>()->Position();
    EXPECT_FLOAT_EQ(body.x, 3.0f) << "the collider came back with its layer";
    EXPECT_FLOAT_EQ(body.y, -4.0f);
}

TEST_F(FxTest, TheShakeTriggerStartsAShake) {
    // Cleared first, so that the message found at the end must come from this test.
    platform::Log::Instance().Clear();
    GameObject& camera = S().CreateObject("camera");
    camera.AddComponent<platform::Rigidbody>();
    camera.AddComponent<platform::CircleCollider>(0.5f);
    auto& shake = camera.AddComponent<Shake>();
    GameObject& trigger = S().CreateObject(Shake::TRIGGER_NAME);
    trigger.SetPosition(Vec2{5.0f, 0.0f});
    trigger.AddComponent<platform::CircleCollider>(0.5f).SetTrigger(true);
    Frames(3);
    EXPECT_FALSE(shake.Shaking);
    // Two circles of radius 0.5 touch once their centres are within 1.0. At 5.0 they were apart;
    // at 0.2 they overlap.
    trigger.SetPosition(Vec2{0.2f, 0.0f});
    Frames(3);
    // Three frames after the move the shake must still be under way, as it lasts eight.
    EXPECT_TRUE(shake.Shaking);
    EXPECT_TRUE(platform::Log::Instance().Contains("The camera trigger has hit"));
}

TEST_F(FxTest, TheEatableMarkerStaysUprightAndDrawsAboveItsOwner) {
    GameObject& owner = S().CreateObject("fort");
    auto& sprite = owner.AddComponent<platform::SpriteRenderer>();
    sprite.sortingLayerName = "layer3";
    sprite.sortingOrder = 4;
    GameObject& marker = owner.CreateChild("EatableFlag");
    auto& text = marker.AddComponent<platform::TextRenderer>();
    auto& mark = marker.AddComponent<platform::SpriteRenderer>();
    marker.AddComponent<EatableFlag>();
    for (float turn : {0.0f, 45.0f, 90.0f, 180.0f, -135.0f, 270.0f}) {
        owner.SetRotation(turn);
        Frames(1);
        EXPECT_NEAR(platform::math::DeltaAngle(0.0f, marker.Rotation()), 0.0f, 1.0f) << turn;
    }
    EXPECT_EQ(text.sortingLayerName, "layer3");
    EXPECT_EQ(text.sortingOrder, 5);
    // The marker's picture too, or the ground tiles hide it.
    EXPECT_EQ(mark.sortingLayerName, "layer3");
    EXPECT_EQ(mark.sortingOrder, 5);

    EatableFlag::Show(owner, false);
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_EQ(EatableFlag::Of(owner), marker.GetComponent<EatableFlag>()) << "found while hidden";
    EatableFlag::Show(owner, true);
    EXPECT_TRUE(marker.ActiveSelf());
}

TEST_F(FxTest, AFloatingTextFollowsItsTargetAndGoesAfterRisingAboutOnePointSeven) {
    GameObject& target = S().CreateObject("player");
    GameObject& text = S().CreateObject("text");
    text.AddComponent<PopUp>().target = target;
    // The handle turns false once the text is destroyed. The plain reference cannot tell, so each
    // use of the text in the loop depends on this check.
    platform::Handle<GameObject> alive(text);
    float risen = 0.0f;
    int frames = 0;
    // The cap of 200 frames makes a text that never goes fail the test instead of hanging it.
    while (alive && frames < 200) {
        target.SetPosition(Vec2{0.01f * static_cast<float>(frames), 0.0f});
        Frames(1);
        ++frames;
        // The text may go during the frame just run, so it is checked again before being read. The
        // rise therefore keeps the value of the last frame in which it lived.
        if (alive) {
            EXPECT_NEAR(text.Position().x, target.Position().x, 1e-5f);
            risen = text.Position().y - target.Position().y;
        }
    }
    EXPECT_FALSE(alive);
    EXPECT_NEAR(risen, 1.7f, 0.1f);
    EXPECT_GT(frames, 20) << "it rises over some frames, not at once";
}

TEST_F(FxTest, DisableOnExitDeactivatesWhenItsStateEnds) {
    GameObject& icon = S().CreateObject("icon");
    auto& animator = icon.AddComponent<platform::Animator>(Controller());
    animator.AddStateHook<DisableOnExit>("Shown");
    Frames(2);
    EXPECT_TRUE(icon.ActiveSelf());
    animator.SetTrigger("Show");
    // Five frames are about 0.08 s, well inside the 0.25 s state. The 20 further ones bring the
    // total to about 0.42 s, past its end.
    Frames(5);
    EXPECT_TRUE(animator.IsInState("Shown"));
    EXPECT_TRUE(icon.ActiveSelf()) << "only leaving the state counts";
    Frames(20);
    EXPECT_FALSE(icon.ActiveSelf());
}

TEST_F(FxTest, DestroyOnExitHidesTheCreaturesMarkerAndRemovesItAfterTheState) {
    GameObject& level = S().CreateObject("Level");
    level.AddComponent<FakeLevel>();
    GameObject& t = S().CreateTemplate("Ant", &level);
    t.AddComponent<platform::Rigidbody>();
    t.AddComponent<platform::CircleCollider>(0.3f);
    t.AddComponent<platform::Animator>(Controller()).AddStateHook<DestroyOnExit>("Remove");
    t.CreateChild("EatableFlag").AddComponent<EatableFlag>();
    auto& prototype = AddCreature(t, "AntNPC");
    prototype.level = 2;
    prototype.SetEnabled(false);
    GameObject& copy = E().Instantiate(t);
    auto& ant = *copy.GetComponent<NPC>();
    ant.Init({{5.0f, -5.0f}, {5.0f, -6.0f}, {5.0f, -7.0f}}, "1", 0);
    Frames(2);
    GameObject& marker = *copy.FindChild("EatableFlag");
    // Switched on by hand, so that finding it off later proves that the removal hid it.
    marker.SetActive(true);
    // Taken before the kill, because the references to the copy and its marker dangle once the
    // creature is destroyed.
    platform::Handle<GameObject> alive(copy);

    ant.Kill();
    Frames(2);
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_TRUE(alive) << "it stays for the length of the state";
    Frames(36);  // past 0.5 s
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace rv::test
