// The on-screen joystick from the mouse and from fingers: values, dead centre, the reach
// limit, release, and presses that other widgets take.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "ui/UiTest.h"

namespace rv::platform {
namespace {

// A 200 × 200 stick centred at (200, 200) on the canvas: a reach of 100 reference pixels.
class JoystickTest : public test::UiTest {
protected:
    JoystickTest() {
        canvas = &MakeCanvas();
        auto& o = Place(canvas->Owner(), "joystick", CENTRE, {200, 200});
        o.AddComponent<Image>();
        stick = &o.AddComponent<Joystick>();
        auto& knob = Place(o, "knob", {100, 100}, {60, 60});
        knob.AddComponent<Image>();
        stick->handle = knob.GetComponent<RectTransform>();
    }
    // Output pixel at an offset from the centre, y up as on the canvas.
    Vec2 At(Vec2 offset) const { return Px(CENTRE + offset); }
    void ExpectAxes(Vec2 expected, const char* what) {
        const AxisSource& axes = *stick;  // what the player's steering reads
        EXPECT_NEAR(axes.Horizontal(), expected.x, 1e-3f) << what;
        EXPECT_NEAR(axes.Vertical(), expected.y, 1e-3f) << what;
    }

    static constexpr Vec2 CENTRE{200, 200};
    Canvas* canvas = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, MouseDragGivesAxesClampedToTheReach) {
    struct Step {
        Vec2 offset;
        Vec2 axes;
    };
    const Step steps[] = {
        {{0, 0}, {0, 0}},  // dead centre
        {{50, 0}, {0.5f, 0}},
        {{0, 100}, {0, 1}},  // up on the screen is up
        {{-30, -40}, {-0.3f, -0.4f}},
        {{300, 300}, {0.7071f, 0.7071f}},  // far out: the direction at full length
        {{0, -500}, {0, -1}},
    };
    MouseDown(At(steps[0].offset));
    Frames(1);
    for (const Step& s : steps) {
        MouseMove(At(s.offset));
        Frames(1);
        ExpectAxes(s.axes, "held");
    }
    // The knob shows the deflection.
    Vec2 knob = stick->handle->CanvasRect().Center();
    EXPECT_NEAR(knob.x, 200, 1e-3f);
    EXPECT_NEAR(knob.y, 100, 1e-3f);
    MouseUp(At({0, -500}));
    Frames(1);
    ExpectAxes({0, 0}, "released");
    EXPECT_FALSE(stick->IsHeld());
}

TEST_F(JoystickTest, FingersSteerAndOnlyTheFirstOneMovesIt) {
    Finger(SDL_FINGERDOWN, 7, At({-50, 0}));
    Frames(1);
    ExpectAxes({-0.5f, 0}, "down");
    Finger(SDL_FINGERMOTION, 7, At({0, 250}));
    Frames(1);
    ExpectAxes({0, 1}, "moved past the reach");
    Frames(1);
    ExpectAxes({0, 1}, "held still");

    // A second finger on the stick neither takes it nor releases it.
    Finger(SDL_FINGERDOWN, 8, At({20, 0}));
    Frames(1);
    Finger(SDL_FINGERUP, 8, At({20, 0}));
    Frames(1);
    ExpectAxes({0, 1}, "second finger");

    Finger(SDL_FINGERUP, 7, At({0, 250}));
    Frames(1);
    ExpectAxes({0, 0}, "lifted");
}

TEST_F(JoystickTest, PressesOutsideOrTakenByOtherWidgetsLeaveItAlone) {
    MouseDown(At({150, 0}));  // outside its area
    Frames(1);
    MouseMove(At({50, 0}));  // dragged in: the press began elsewhere
    Frames(1);
    ExpectAxes({0, 0}, "press outside");
    MouseUp(At({50, 0}));
    Frames(1);

    // A button over the stick takes the press.
    int clicks = 0;
    auto& b = Place(canvas->Owner(), "ability", CENTRE + Vec2{60, 60}, {60, 60});
    b.AddComponent<Image>();
    b.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
    Finger(SDL_FINGERDOWN, 1, At({60, 60}));
    Frames(1);
    ExpectAxes({0, 0}, "under the button");
    Finger(SDL_FINGERUP, 1, At({60, 60}));
    Frames(1);
    EXPECT_EQ(clicks, 1);

    // Tapped within one frame: pressed and released, nothing left over.
    Finger(SDL_FINGERDOWN, 2, At({-40, 0}));
    Finger(SDL_FINGERUP, 2, At({-40, 0}));
    Frames(1);
    ExpectAxes({0, 0}, "tap");
    EXPECT_FALSE(stick->IsHeld());
}

TEST_F(JoystickTest, DeadZoneAndDeactivationReadZero) {
    stick->deadZone = 0.2f;
    MouseDown(At({10, 10}));
    Frames(1);
    ExpectAxes({0, 0}, "inside the dead zone");
    MouseMove(At({30, 0}));
    Frames(1);
    ExpectAxes({0.3f, 0}, "past the dead zone");

    stick->Owner().SetActive(false);
    Frames(1);
    ExpectAxes({0, 0}, "deactivated while held");
    stick->Owner().SetActive(true);
    MouseMove(At({60, 0}));
    Frames(1);
    ExpectAxes({0, 0}, "the old press does not come back");
    MouseUp(At({60, 0}));
    Frames(1);

    // A reach set in reference pixels scales with the canvas like everything else.
    stick->radius = 50;
    SetScreen({2560, 1440});  // twice the reference size
    MouseDown({2 * 200 + 2 * 25, 1440 - 2 * 200});
    Frames(1);
    ExpectAxes({0.5f, 0}, "twice the output size");
}

TEST_F(JoystickTest, AControllerStickSteersLikeTheScreenStickWhileNoPointerHoldsIt) {
    auto axis = [&](SDL_GameControllerAxis which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(which);
        e.caxis.value = value;
        Input::Of(E()).Push(e);
    };
    struct Step {
        Sint16 x, y;
        Vec2 axes;
    };
    const Step steps[] = {
        {16384, 0, {0.5f, 0}},
        {0, -32768, {0, 1}},                  // pushed away from the player is up
        {3000, -3000, {0, 0}},                // drift inside the dead zone reads as rest
        {32767, 32767, {0.7071f, -0.7071f}},  // a corner at full length, no more
    };
    for (const Step& s : steps) {
        axis(SDL_CONTROLLER_AXIS_LEFTX, s.x);
        axis(SDL_CONTROLLER_AXIS_LEFTY, s.y);
        Frames(1);
        ExpectAxes(s.axes, "controller");
    }
    // A finger on the screen stick wins while it holds it.
    MouseDown(At({-50, 0}));
    Frames(1);
    ExpectAxes({-0.5f, 0}, "held by the mouse");
    MouseUp(At({-50, 0}));
    Frames(1);
    ExpectAxes({0.7071f, -0.7071f}, "released: the controller again");
}

}  // namespace
}  // namespace rv::platform
