// Keyboard, mouse and touch, read at the start of each frame from SDL events (or from
// events pushed by tests and scripts). The raw axes "Horizontal" and "Vertical" are −1, 0
// or 1 from the arrow keys and WASD (by key position). Touches are not doubled as mouse
// events, nor the mouse as touches.
#pragma once

#include <SDL_events.h>
#include <SDL_scancode.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Vec2.h"

namespace rv::platform {

class Engine;

class Input final : public EngineSystem {
public:
    static inline const std::string HORIZONTAL = "Horizontal";
    static inline const std::string VERTICAL = "Vertical";

    struct Touch {
        enum class Phase { began, moved, stationary, ended };
        int64_t fingerId = 0;
        Vec2 position;  // screen pixels, y down
        Phase phase = Phase::began;
    };

    static Input& Of(Engine& engine);
    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Queued for the next frame, as if it came from SDL.
    void Push(const SDL_Event& event);
    void PushKey(SDL_Scancode key, bool down);

    bool GetKey(SDL_Scancode key) const { return Valid(key) && held[key]; }
    bool GetKeyDown(SDL_Scancode key) const { return Valid(key) && pressed[key]; }
    bool GetKeyUp(SDL_Scancode key) const { return Valid(key) && released[key]; }
    // −1, 0 or 1; 0 for an unknown axis name.
    float GetAxisRaw(const std::string& axis) const;
    // Escape, the phone's back button or a game controller's B went down this frame.
    bool BackPressed() const;
    // A game controller's Start went down this frame.
    bool MenuPressed() const { return menuDown; }
    // A game controller's left stick, each axis −1 … 1 with y up; zero inside the dead zone.
    Vec2 GamepadStick() const;

    // Menu moves: arrow keys or a controller's d-pad; Enter, Space or A confirms.
    enum class Nav { none, up, down, left, right, submit };
    // The first menu move of this frame, none without one.
    Nav NavPressed() const { return nav; }

    // List scrolling this frame, in steps toward the list's end (negative: toward its start):
    // Page Down / Page Up, a controller's right / left shoulder, the mouse wheel.
    int ScrollSteps() const { return scrollSteps; }

    // Button 0 left, 1 right, 2 middle.
    bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld[button]; }
    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown[button]; }
    bool GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp[button]; }
    Vec2 MousePosition() const { return mouse; }
    const std::vector<Touch>& Touches() const { return touches; }

    // The window asked to close.
    bool QuitRequested() const { return quit; }
    // The window changed size this frame.
    bool Resized() const { return resized; }
    // Output size used to turn normalised touch coordinates into pixels.
    void SetScreenSize(int width, int height);

    void BeginFrame(Engine& engine) override;

private:
    // Share of the stick's travel read as rest: worn sticks drift.
    static constexpr float STICK_DEAD_ZONE = 0.2f;
    static bool Valid(SDL_Scancode k) { return k > SDL_SCANCODE_UNKNOWN && k < SDL_NUM_SCANCODES; }
    void Handle(const SDL_Event& e);
    float Axis(std::initializer_list<SDL_Scancode> negative,
               std::initializer_list<SDL_Scancode> positive) const;

    std::array<bool, SDL_NUM_SCANCODES> held{}, pressed{}, released{};
    bool backDown = false;
    bool menuDown = false;
    // Raw left-stick axes, SDL's −32768 … 32767, y down.
    int stickX = 0, stickY = 0;
    Nav nav = Nav::none;
    int scrollSteps = 0;
    // Opened game controllers, closed with the input.
    std::vector<void*> controllers;
    bool controllersInit = false;
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    Vec2 mouse;
    std::vector<Touch> touches;
    std::vector<SDL_Event> queued;
    bool quit = false;
    bool resized = false;
    int screenWidth = 1280;
    int screenHeight = 720;
};

}  // namespace rv::platform
