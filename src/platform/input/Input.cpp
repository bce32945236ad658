#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rv::platform {

Input& Input::Of(Engine& engine) {
    if (auto* i = engine.GetSystem<Input>())
        return *i;
    return engine.AddSystem<Input>();
}

Input::Input() {
    // Touches stay touches and the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

Input::~Input() {
    for (void* c : controllers)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    // The flag is set even when the start failed, so SDL is asked as well.
    if (controllersInit && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Input::Push(const SDL_Event& event) {
    queued.push_back(event);
}

// The event is zeroed first, so it is not marked as a repeat and counts as a fresh press.
void Input::PushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
}

void Input::SetScreenSize(int width, int height) {
    // Keeps both sizes at 1 or more, even if zero is passed.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

void Input::BeginFrame(Engine&) {
    pressed.fill(false);
    released.fill(false);
    mouseDown.fill(false);
    mouseUp.fill(false);
    backDown = false;
    menuDown = false;
    nav = Nav::none;
    scrollSteps = 0;
    resized = false;
    std::erase_if(touches, [](const Touch& t) { return t.phase == Touch::Phase::ended; });
    for (Touch& t : touches)
        t.phase = Touch::Phase::stationary;

    auto events = std::move(queued);
    queued.clear();
    for (const SDL_Event& e : events)
        Handle(e);
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        // Controllers plugged in before start arrive as "added" events once this is up.
        if (!controllersInit) {
            controllersInit = true;
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
                Log::Warning(std::string("No game controller support: ") + SDL_GetError());
        }
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Handle(e);
    }
}

Vec2 Input::GamepadStick() const {
    Vec2 v{std::clamp(static_cast<float>(stickX) / 32767.0f, -1.0f, 1.0f),
           std::clamp(static_cast<float>(-stickY) / 32767.0f, -1.0f, 1.0f)};
    const float length = v.Length();
    if (length <= STICK_DEAD_ZONE)
        return {};
    return length > 1.0f ? v / length : v;
}

void Input::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                resized = true;
                SetScreenSize(e.window.data1, e.window.data2);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Scancode k = e.key.keysym.scancode;
            bool down = e.type == SDL_KEYDOWN;
            if (down && (k == SDL_SCANCODE_ESCAPE || k == SDL_SCANCODE_AC_BACK) && !e.key.repeat)
                backDown = true;
            if (down && nav == Nav::none) {
                switch (k) {
                    case SDL_SCANCODE_UP:
                        nav = Nav::up;
                        break;
                    case SDL_SCANCODE_DOWN:
                        nav = Nav::down;
                        break;
                    case SDL_SCANCODE_LEFT:
                        nav = Nav::left;
                        break;
                    case SDL_SCANCODE_RIGHT:
                        nav = Nav::right;
                        break;
                    case SDL_SCANCODE_RETURN:
                    case SDL_SCANCODE_KP_ENTER:
                    case SDL_SCANCODE_SPACE:
                        nav = e.key.repeat ? Nav::none : Nav::submit;
                        break;
                    default:
                        break;
                }
            }
            if (down && k == SDL_SCANCODE_PAGEDOWN)
                ++scrollSteps;
            if (down && k == SDL_SCANCODE_PAGEUP)
                --scrollSteps;
            if (!Valid(k) || e.key.repeat)
                break;
            if (down && !held[k])
                pressed[k] = true;
            if (!down && held[k])
                released[k] = true;
            held[k] = down;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers.push_back(c);
                Log::Info(std::string("Game controller: ") +
                          (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN: {
            const auto b = static_cast<SDL_GameControllerButton>(e.cbutton.button);
            if (b == SDL_CONTROLLER_BUTTON_B)
                backDown = true;
            if (b == SDL_CONTROLLER_BUTTON_START)
                menuDown = true;
            if (b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)
                ++scrollSteps;
            if (b == SDL_CONTROLLER_BUTTON_LEFTSHOULDER)
                --scrollSteps;
            if (nav != Nav::none)
                break;
            nav = b == SDL_CONTROLLER_BUTTON_DPAD_UP      ? Nav::up
                  : b == SDL_CONTROLLER_BUTTON_DPAD_DOWN  ? Nav::down
                  : b == SDL_CONTROLLER_BUTTON_DPAD_LEFT  ? Nav::left
                  : b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? Nav::right
                  : b == SDL_CONTROLLER_BUTTON_A          ? Nav::submit
                                                          : Nav::none;
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stickX = e.caxis.value;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stickY = e.caxis.value;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            stickX = stickY = 0;
            break;
        case SDL_MOUSEWHEEL:
            // Wheel up (away from the player) scrolls toward the list's start.
            scrollSteps -= e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            mouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            mouse = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (b < 0)
                break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down && !mouseHeld[b])
                mouseDown[b] = true;
            if (!down && mouseHeld[b])
                mouseUp[b] = true;
            mouseHeld[b] = down;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                break;
            Vec2 p{e.tfinger.x * screenWidth, e.tfinger.y * screenHeight};
            auto it = std::find_if(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.fingerId == e.tfinger.fingerId; });
            if (e.type == SDL_FINGERDOWN) {
                if (it == touches.end())
                    touches.push_back({e.tfinger.fingerId, p, Touch::Phase::began});
                else
                    *it = {e.tfinger.fingerId, p, Touch::Phase::began};
            } else if (it != touches.end()) {
                it->position = p;
                // A touch that began this frame stays "began" until the next.
                if (e.type == SDL_FINGERUP)
                    it->phase = Touch::Phase::ended;
                else if (it->phase != Touch::Phase::began)
                    it->phase = Touch::Phase::moved;
            }
            break;
        }
        default:
            break;
    }
}

float Input::Axis(std::initializer_list<SDL_Scancode> negative,
                  std::initializer_list<SDL_Scancode> positive) const {
    bool neg = std::any_of(negative.begin(), negative.end(), [&](SDL_Scancode k) { return held[k]; });
    bool pos = std::any_of(positive.begin(), positive.end(), [&](SDL_Scancode k) { return held[k]; });
    // Opposite keys cancel out: left and right together give 1 - 1 = 0, right alone gives 1.
    return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

float Input::GetAxisRaw(const std::string& axis) const {
    if (axis == HORIZONTAL)
        return Axis({SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D});
    // Up is positive here, although touch positions grow downwards.
    if (axis == VERTICAL)
        return Axis({SDL_SCANCODE_DOWN, SDL_SCANCODE_S}, {SDL_SCANCODE_UP, SDL_SCANCODE_W});
    return 0.0f;
}

bool Input::BackPressed() const {
    return backDown;
}

}  // namespace rv::platform
