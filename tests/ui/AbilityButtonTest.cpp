// The HUD's ability button: shown only for an action, tappable only while it is ready, its
// gauge emptied by a tap and charged again over the last second of the cool-down.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/Button.h"
#include "player/PlayerAbility.h"
#include "ui/AbilityButton.h"

namespace rv::test {
namespace {

using platform::GameObject;

// Runs for half a second, then cools down for three.
class ShortAction : public platform::ComponentOf<ShortAction, PlayerAbility> {
public:
    bool HasAction() const override { return true; }
    int started = 0;

protected:
    void StartAction() override {
        PlayerAbility::StartAction();
        ++started;
        running = 0.0f;
    }
    void DoingAction(float time) override {
        running += time;
        if (running >= 0.5f)
            FinishAction();
    }

private:
    float running = 0.0f;
};

class AbilityButtonTest : public UiTest {
protected:
    template <class A>
    A& With() {
        platform::Canvas& canvas = MakeCanvas({1920, 1080});
        A& a = S().CreateObject("Character").AddComponent<A>();
        a.abilityCooldown = 3.0f;
        control = &AbilityButton::Create(canvas.Owner());
        control->ability = a;
        Frames(1);
        return a;
    }
    void Tap() {
        auto rect = platform::UiSystem::Of(E()).ScreenRectOf(control->button->Owner());
        ASSERT_TRUE(rect) << "the button is not on screen";
        Click({rect->x + rect->w / 2, rect->y + rect->h / 2});
    }
    AbilityButton* control = nullptr;
};

TEST_F(AbilityButtonTest, ACharacterWithoutAnActionHasNoButton) {
    With<PlayerAbility>();
    EXPECT_EQ(S().Find(AbilityButton::BUTTON_NAME), nullptr);
}

TEST_F(AbilityButtonTest, TapStartsTheActionAndTheGaugeChargesOverTheLastSecond) {
    ShortAction& ability = With<ShortAction>();
    ASSERT_NE(S().Find(AbilityButton::BUTTON_NAME), nullptr);
    EXPECT_TRUE(control->button->interactable);
    EXPECT_FLOAT_EQ(control->Charge(), 1.0f) << "charged at the start";

    Tap();
    EXPECT_EQ(ability.started, 1);
    EXPECT_FALSE(control->button->interactable);
    EXPECT_FLOAT_EQ(control->Charge(), 0.0f);
    Tap();
    EXPECT_EQ(ability.started, 1) << "not while it runs";

    Frames(60 * 2);  // the action's half second and 1.5 s of cool-down
    EXPECT_FALSE(ability.OneSecondReady());
    EXPECT_FLOAT_EQ(control->Charge(), 0.0f);
    Frames(45);  // a quarter second into the last second
    EXPECT_TRUE(ability.OneSecondReady());
    EXPECT_GT(control->Charge(), 0.1f);
    EXPECT_LT(control->Charge(), 0.6f);
    EXPECT_FALSE(control->button->interactable);
    Frames(60);
    EXPECT_TRUE(ability.IsActionReady());
    EXPECT_TRUE(control->button->interactable);
    EXPECT_FLOAT_EQ(control->Charge(), 1.0f);
    Tap();
    EXPECT_EQ(ability.started, 2);
}

}  // namespace
}  // namespace rv::test
