// Input: keyboard axes, key edges, the back key, mouse and touch kept apart.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/input/Input.h"
#include "support/TestEngine.h"

namespace rv::platform {
namespace {

// Hold and ReleaseAll push their keys and then run a frame, so their effect can be read at once.
// Finger and MouseButton only push: a test has to call Frames before reading the result, and can
// therefore put several events into the same frame.
class InputTest : public test::EngineTest {
protected:
    Input& In() { return Input::Of(E()); }
    void Hold(std::initializer_list<SDL_Scancode> keys) {
        for (auto k : keys)
            In().PushKey(k, true);
        Frames(1);
    }
    void ReleaseAll(std::initializer_list<SDL_Scancode> keys) {
        for (auto k : keys)
            In().PushKey(k, false);
        Frames(1);
    }
    // SDL gives finger positions as fractions of the window, so x and y run from 0 to 1 and not in
    // pixels. The default device is an ordinary one; passing SDL_MOUSE_TOUCHID marks the touch as
    // made from a mouse.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        In().Push(e);
    }
    // The which argument tells a real mouse (0 here) from SDL_TOUCH_MOUSEID, the mark of an event
    // made from a touch. Positions are in pixels, and the button sent is SDL's left one, which the
    // tests read back as button 0.
    void MouseButton(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        In().Push(e);
    }
};

TEST_F(InputTest, RawAxesFromArrowsAndWasd) {
    struct Case {
        std::vector<SDL_Scancode> keys;
        float horizontal, vertical;
    };
    // Opposite directions cancel even when one is an arrow and the other a letter (A with RIGHT
    // gives 0), while two keys for the same direction count once: LEFT with A gives -1, not -2.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{SDL_SCANCODE_RIGHT}, 1, 0},
        {{SDL_SCANCODE_D}, 1, 0},
        {{SDL_SCANCODE_LEFT}, -1, 0},
        {{SDL_SCANCODE_A}, -1, 0},
        {{SDL_SCANCODE_UP}, 0, 1},
        {{SDL_SCANCODE_W}, 0, 1},
        {{SDL_SCANCODE_DOWN}, 0, -1},
        {{SDL_SCANCODE_S}, 0, -1},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0},
        {{SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, 0, 0},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, -1, 0},
        {{SDL_SCANCODE_D, SDL_SCANCODE_W}, 1, 1},
        {{SDL_SCANCODE_SPACE}, 0, 0},
    };
    for (const Case& c : cases) {
        for (auto k : c.keys)
            In().PushKey(k, true);
        // The cases share one Input, so each ends by releasing its keys and checking for zero; a
        // key left down would shift the next case's axes.
        Frames(1);
        EXPECT_EQ(In().GetAxisRaw(Input::HORIZONTAL), c.horizontal) << c.keys.size() << " keys";
        EXPECT_EQ(In().GetAxisRaw(Input::VERTICAL), c.vertical) << c.keys.size() << " keys";
        for (auto k : c.keys)
            In().PushKey(k, false);
        Frames(1);
        EXPECT_EQ(In().GetAxisRaw(Input::HORIZONTAL), 0);
        EXPECT_EQ(In().GetAxisRaw(Input::VERTICAL), 0);
    }
    EXPECT_EQ(In().GetAxisRaw("Jump"), 0);
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Hold({SDL_SCANCODE_SPACE});
    EXPECT_TRUE(In().GetKey(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(In().GetKeyDown(SDL_SCANCODE_SPACE));
    // The key is still held and no new event comes in, so this frame drops only the edge and keeps
    // the held state.
    Frames(1);
    EXPECT_TRUE(In().GetKey(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(In().GetKeyDown(SDL_SCANCODE_SPACE));
    ReleaseAll({SDL_SCANCODE_SPACE});
    EXPECT_FALSE(In().GetKey(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(In().GetKeyUp(SDL_SCANCODE_SPACE));
    Frames(1);
    EXPECT_FALSE(In().GetKeyUp(SDL_SCANCODE_SPACE));
}

TEST_F(InputTest, EscapeIsTheBackKeyForOneFrame) {
    Hold({SDL_SCANCODE_ESCAPE});
    EXPECT_TRUE(In().BackPressed());
    Frames(1);
    EXPECT_FALSE(In().BackPressed());
    // Escape is let go first, so that the second check rests on AC_BACK alone.
    ReleaseAll({SDL_SCANCODE_ESCAPE});
    Hold({SDL_SCANCODE_AC_BACK});
    EXPECT_TRUE(In().BackPressed());
}

TEST_F(InputTest, ListScrollingFromPageKeysShouldersAndTheWheelLastsOneFrame) {
    auto pad = [&](SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(b);
        In().Push(e);
    };
    auto wheel = [&](int y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = direction;
        In().Push(e);
    };
    Hold({SDL_SCANCODE_PAGEDOWN});
    EXPECT_EQ(In().ScrollSteps(), 1);
    Frames(1);
    EXPECT_EQ(In().ScrollSteps(), 0);
    ReleaseAll({SDL_SCANCODE_PAGEDOWN});
    EXPECT_EQ(In().ScrollSteps(), 0) << "a release scrolls nothing";
    Hold({SDL_SCANCODE_PAGEUP});
    EXPECT_EQ(In().ScrollSteps(), -1);
    pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    Frames(1);
    EXPECT_EQ(In().ScrollSteps(), 2);
    pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    Frames(1);
    EXPECT_EQ(In().ScrollSteps(), -1);
    // Wheel up (away from the player) goes toward the start, whichever way the system flips it.
    wheel(2, SDL_MOUSEWHEEL_NORMAL);
    Frames(1);
    EXPECT_EQ(In().ScrollSteps(), -2);
    wheel(2, SDL_MOUSEWHEEL_FLIPPED);
    Frames(1);
    EXPECT_EQ(In().ScrollSteps(), 2);
}

TEST_F(InputTest, TouchesAreNotDoubledAsMouseEvents) {
    // The size scales finger fractions to pixels: 0.5 of 200 gives x 100 and 0.5 of 100 gives y
    // 50.
    In().SetScreenSize(200, 100);
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    // What SDL would synthesise from the touch: ignored.
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 100, 50);
    Frames(1);
    ASSERT_EQ(In().Touches().size(), 1u);
    EXPECT_EQ(In().Touches()[0].fingerId, 7);
    EXPECT_EQ(In().Touches()[0].phase, Input::Touch::Phase::began);
    EXPECT_FLOAT_EQ(In().Touches()[0].position.x, 100);
    EXPECT_FLOAT_EQ(In().Touches()[0].position.y, 50);
    EXPECT_FALSE(In().GetMouseButton(0));
    Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    Frames(1);
    EXPECT_EQ(In().Touches()[0].phase, Input::Touch::Phase::moved);
    EXPECT_FLOAT_EQ(In().Touches()[0].position.x, 50);
    // A frame without an event for the finger turns moved into stationary; the touch stays listed.
    Frames(1);
    EXPECT_EQ(In().Touches()[0].phase, Input::Touch::Phase::stationary);
    // A lifted finger is still reported for one frame, as ended, and leaves the list in the next.
    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    Frames(1);
    ASSERT_EQ(In().Touches().size(), 1u);
    EXPECT_EQ(In().Touches()[0].phase, Input::Touch::Phase::ended);
    Frames(1);
    EXPECT_TRUE(In().Touches().empty());
    // And a mouse turned into a touch by SDL is not a touch.
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);
    Frames(1);
    EXPECT_TRUE(In().Touches().empty());
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    // No motion event is sent, so the position has to come from the button event itself.
    MouseButton(SDL_MOUSEBUTTONDOWN, 0, 30, 40);
    Frames(1);
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    EXPECT_TRUE(In().GetMouseButton(0));
    EXPECT_FLOAT_EQ(In().MousePosition().x, 30);
    EXPECT_FLOAT_EQ(In().MousePosition().y, 40);
    Frames(1);
    EXPECT_FALSE(In().GetMouseButtonDown(0));
    MouseButton(SDL_MOUSEBUTTONUP, 0, 31, 41);
    Frames(1);
    EXPECT_TRUE(In().GetMouseButtonUp(0));
    EXPECT_FALSE(In().GetMouseButton(0));
    EXPECT_TRUE(In().Touches().empty());
}

TEST_F(InputTest, QuitAndResizeAreSeen) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 640;
    e.window.data2 = 480;
    In().Push(e);
    Frames(1);
    EXPECT_TRUE(In().Resized());
    EXPECT_FALSE(In().QuitRequested());
    // Clears the window fields, which share the union's memory with the quit event.
    e = {};
    e.type = SDL_QUIT;
    In().Push(e);
    Frames(1);
    EXPECT_FALSE(In().Resized());
    EXPECT_TRUE(In().QuitRequested());
}

}  // namespace
}  // namespace rv::platform
