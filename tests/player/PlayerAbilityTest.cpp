// The ability base: statistics read by the player, the cool-down shortened by rollback points,
// and the ready / running / cooling cycle with its indicator.
#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "platform/core/Log.h"
#include "player/PlayerAbility.h"
#include "player/PlayerAbilityTimer.h"

namespace rv::test {
namespace {

using platform::GameObject;

// An action that runs for half a second.
class HalfSecondAbility : public platform::ComponentOf<HalfSecondAbility, PlayerAbility> {
public:
    bool HasAction() const override { return true; }
    int started = 0;

protected:
    void StartAction() override {
        PlayerAbility::StartAction();
        ++started;
        // Without this reset a second action would begin with the first one's time and end on its
        // first step.
        running = 0.0f;
    }
    void DoingAction(float time) override {
        running += time;
        // At 1/60 s a step this takes about 30 calls; FinishAction then lets the cool-down begin.
        if (running >= 0.5f)
            FinishAction();
    }

private:
    float running = 0.0f;
};

class FakeTimer : public platform::ComponentOf<FakeTimer>, public PlayerAbilityTimer {
public:
    void SetPosition(platform::Vec3 position, platform::Vec2 size) override {
        // Records the point one indicator height below the given position, with x unchanged.
        placed = {position.x, position.y - size.y};
    }
    void SetProgress(float value) override { progress = value; }
    platform::Vec2 placed;
    // Zero is a real progress value, so -1 marks an indicator that was never written to.
    float progress = -1.0f;
};

class PlayerAbilityTest : public PlayerScene {
protected:
    template <class A>
    A& WithAbility(float cooldown, int speed = 0, int defence = 0) {
        A* made = nullptr;
        // The fields are set inside the callback, while the player is still being built, so they
        // are in place when the ability sets itself up.
        Build(PlayMode::Story, {5.0f, -4.0f}, [&](GameObject& look) {
            made = &look.AddComponent<A>();
            made->abilityCooldown = cooldown;
            made->speed = speed;
            made->defence = defence;
        });
        return *made;
    }
};

TEST_F(PlayerAbilityTest, RollbackPointsShortenTheCooldownDownToATenth) {
    struct Case {
        int rollback;
        float cooldown;
        const char* line;
    };
    // Ten points take 30 % off: 20 becomes 14. At that rate forty points would take more than the
    // whole, so the result stops at a tenth, 2.
    const Case cases[] = {{0, 20.0f, "Player Ability Cooldown: 20"},
                          {10, 14.0f, "Player Ability Cooldown: 14"},
                          {40, 2.0f, "Player Ability Cooldown: 2"}};
    for (const Case& c : cases) {
        // Must come before the build, because the cool-down is already shortened when WithAbility
        // returns.
        Profile().points.rollback = c.rollback;
        // "Cooldown: 2" is also the beginning of "Cooldown: 20", so without clearing, the last
        // case would match the first one's line.
        platform::Log::Instance().Clear();
        PlayerAbility& ability = WithAbility<PlayerAbility>(20.0f);
        EXPECT_NEAR(ability.abilityCooldown, c.cooldown, 1e-4f) << c.rollback;
        EXPECT_TRUE(platform::Log::Instance().Contains(c.line)) << c.rollback;
        EXPECT_EQ(player->Ability(), &ability);
        EXPECT_FALSE(ability.HasAction());
    }
}

TEST_F(PlayerAbilityTest, ThePlayerReadsTheAbilitysSpeedAndDefence) {
    WithAbility<PlayerAbility>(5.0f, 10, 50);
    EXPECT_NEAR(player->Speed(), 2.2f, 1e-5f) << "10 % of the size speed";
    // Ten points make a score of 100; the hit then takes 5, leaving 95.
    player->ApplyPoints(10);
    player->TakeDamage(4, nullptr);
    EXPECT_EQ(player->Score(), 95) << "half of the base 10";
}

TEST_F(PlayerAbilityTest, TheCooldownStartsWhenTheActionEndsAndShowsOnTheIndicator) {
    auto& timer = S().CreateObject("AbilityTimer").AddComponent<FakeTimer>();
    // Set before the ability is built, since the test expects it to hold the timer straight after
    // that.
    abilityTimer = timer;
    HalfSecondAbility& ability = WithAbility<HalfSecondAbility>(3.0f);
    EXPECT_TRUE(ability.IsActionReady()) << "the first action is ready at the start";
    EXPECT_EQ(ability.Timer(), &timer);
    EXPECT_NEAR(timer.placed.x, 5.0f, 1e-4f);
    EXPECT_LT(timer.placed.y, -4.0f) << "placed below the player";

    ability.Action();
    EXPECT_EQ(ability.started, 1);
    EXPECT_FALSE(ability.IsActionReady());
    EXPECT_TRUE(ability.DoAction());
    ability.Action();
    EXPECT_EQ(ability.started, 1) << "no second start while running";

    Frames(33);  // 0.55 s: the action is over
    EXPECT_FALSE(ability.DoAction());
    EXPECT_FALSE(ability.IsActionReady());
    ability.Action();
    EXPECT_EQ(ability.started, 1) << "no start while cooling down";

    // With the 0.05 s left over from the action this makes about 1.05 s of 3, or 0.35, which the
    // tolerance allows for.
    Frames(60);  // about 1 s of cool-down
    EXPECT_NEAR(timer.progress, 1.0f / 3.0f, 0.03f);
    EXPECT_FALSE(ability.OneSecondReady());
    // About 2.25 s have passed, so less than one second is left.
    Frames(72);  // about 2.2 s
    EXPECT_TRUE(ability.OneSecondReady()) << "one second before it is ready";
    EXPECT_FALSE(ability.IsActionReady());
    Frames(60);  // about 3.2 s
    EXPECT_TRUE(ability.IsActionReady());
    // Progress climbs while cooling and drops back to zero once the action is ready.
    EXPECT_FLOAT_EQ(timer.progress, 0.0f);
    ability.Action();
    EXPECT_EQ(ability.started, 2);
    // Starting a new action also clears the early notice.
    EXPECT_FALSE(ability.OneSecondReady());
}

}  // namespace
}  // namespace rv::test
