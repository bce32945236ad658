#include "app/InputScript.h"

#include <SDL_events.h>
#include <SDL_keyboard.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace rv::app {

using nlohmann::json;
using platform::Vec2;

namespace {

// The centre of a UI object in screen pixels, and half its width there.
std::optional<std::pair<Vec2, float>> ScreenCentre(const platform::GameObject& o) {
    // An object without a RectTransform or a canvas has no place on screen, and callers get
    // nothing.
    const auto* rt = o.GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!canvas)
        return std::nullopt;
    const platform::UiRect r = rt->CanvasRect();
    const platform::Int2 screen = canvas->Screen();
    const Vec2 centre = canvas->CanvasToScreen(r.Center(), screen);
    // The middle of the right edge goes through the same conversion as the centre, so canvas
    // scaling is included: a centre at x = 200 and an edge at 260 give 60.
    const Vec2 edge = canvas->CanvasToScreen({r.max.x, r.Center().y}, screen);
    return std::pair{centre, std::abs(edge.x - centre.x)};
}

void PushMouse(platform::Input& input, Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(std::lround(at.x));
    const int y = static_cast<int>(std::lround(at.y));
    // SDL_Event is a union, so only the member that belongs to the event type may be filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    input.Push(e);
}

// A UI object of that name that is shown, in the scene or among the objects that outlive it
// (the ad dialogs and the stand-in video).
platform::GameObject* OnScreen(platform::Engine& engine, const std::string& name) {
    if (platform::GameObject* o = engine.ActiveScene().Find(name))
        return o;
    return engine.PersistentScene().Find(name);
}

bool IsOnScreen(platform::Engine& engine, const std::string& name) {
    const platform::GameObject* o = OnScreen(engine, name);
    return o && ScreenCentre(*o);
}

// Throws on anything but two numbers; Parse catches it and adds the step's index.
Vec2 Pair(const json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw std::runtime_error("needs two numbers");
    return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

std::optional<std::string> InputScript::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in)
        return file + ": cannot read the file";
    // With exceptions turned off, broken JSON comes back as a discarded value instead of a throw.
    json data = json::parse(in, nullptr, false);
    if (data.is_discarded())
        return file + ": not valid JSON";
    if (auto error = Parse(data))
        return file + ": " + *error;
    return std::nullopt;
}

std::optional<std::string> InputScript::Parse(const json& data) {
    steps.clear();
    int waits = 0;
    if (!data.is_object() || !data.contains("steps") || !data["steps"].is_array())
        return std::string("needs a \"steps\" list");
    int index = 0;
    for (const json& s : data["steps"]) {
        const std::string where = "step " + std::to_string(index++);
        try {
            Step step;
            step.frame = s.at("frame").get<int>();
            if (step.frame < 0)
                return where + ": a negative frame";
            if (s.contains("key")) {
                step.kind = Step::Kind::key;
                step.key = SDL_GetScancodeFromName(s["key"].get<std::string>().c_str());
                if (step.key == SDL_SCANCODE_UNKNOWN)
                    return where + ": unknown key \"" + s["key"].get<std::string>() + "\"";
                step.down = s.value("down", true);
            } else if (s.contains("click")) {
                if (s["click"].is_string()) {
                    step.kind = Step::Kind::clickName;
                    step.name = s["click"].get<std::string>();
                } else {
                    step.kind = Step::Kind::clickAt;
                    step.value = Pair(s["click"]);
                }
            } else if (s.contains("joystick")) {
                step.kind = Step::Kind::joystick;
                step.value = Pair(s["joystick"]);
            } else if (s.contains("quit")) {
                step.kind = Step::Kind::quit;
            } else if (s.contains("screenshot")) {
                step.kind = Step::Kind::screenshot;
                step.name = s["screenshot"].get<std::string>();
                if (step.name.empty())
                    return where + ": a screenshot needs a file name";
            } else if (s.contains("waitFor") || s.contains("waitForScene")) {
                const bool scene = s.contains("waitForScene");
                step.kind = scene ? Step::Kind::waitForScene : Step::Kind::waitFor;
                step.name = s[scene ? "waitForScene" : "waitFor"].get<std::string>();
                step.limit = s.value("limit", DEFAULT_WAIT_LIMIT);
                if (step.limit <= 0)
                    return where + ": a wait needs a positive limit";
            } else {
                return where +
                       ": needs \"key\", \"click\", \"joystick\", \"waitFor\", \"screenshot\" or "
                       "\"quit\" (a scene is waited for with \"waitForScene\")";
            }
            step.segment = waits;
            if (step.kind == Step::Kind::waitFor || step.kind == Step::Kind::waitForScene)
                ++waits;
            steps.push_back(step);
        } catch (const std::exception& e) {
            return where + ": " + e.what();
        }
    }
    return std::nullopt;
}

bool InputScript::HasScreenshots() const {
    for (const Step& s : steps)
        if (s.kind == Step::Kind::screenshot)
            return true;
    return false;
}

void InputScript::Click(platform::Engine& engine, int frame, Vec2 at) {
    PushMouse(platform::Input::Of(engine), SDL_MOUSEBUTTONDOWN, at);
    // A click at frame 90 queues its release for 91, so the press and the release reach the game
    // in different frames.
    later.insert({frame + 1, {Mouse::Type::up, at}});
}

void InputScript::Joystick(platform::Engine& engine, int frame, Vec2 direction) {
    platform::Input& input = platform::Input::Of(engine);
    // Letting go needs no stick on screen: a win screen may have hidden it while it was held.
    if (direction.x == 0.0f && direction.y == 0.0f) {
        if (stickHeld.Get())
            PushMouse(input, SDL_MOUSEBUTTONUP, stickCentre);
        stickHeld.Reset();
        return;
    }
    auto* stick = engine.ActiveScene().FindObjectOfType<platform::Joystick>();
    auto centre = stick ? ScreenCentre(stick->Owner()) : std::nullopt;
    if (!centre) {
        platform::Log::Error("InputScript: frame " + std::to_string(frame) + ": no joystick on screen");
        return;
    }
    const auto [at, radius] = *centre;
    // Screen y runs down; the stick's up is up.
    const Vec2 target{at.x + direction.x * radius, at.y - direction.y * radius};
    if (stickHeld.Get() != stick) {
        PushMouse(input, SDL_MOUSEBUTTONDOWN, at);
        later.insert({frame + 1, {Mouse::Type::move, target}});
        stickHeld = platform::Handle<platform::Joystick>(stick);
        stickCentre = at;
    } else {
        PushMouse(input, SDL_MOUSEMOTION, target);
    }
}

void InputScript::Apply(platform::Engine& engine, int frame) {
    platform::Input& input = platform::Input::Of(engine);
    auto [from, to] = later.equal_range(frame);
    for (auto it = from; it != to; ++it)
        PushMouse(input,
                  it->second.type == Mouse::Type::down ? SDL_MOUSEBUTTONDOWN
                  : it->second.type == Mouse::Type::up ? SDL_MOUSEBUTTONUP
                                                       : SDL_MOUSEMOTION,
                  it->second.at);
    later.erase(from, to);
    if (gaveUp)
        return;
    if (waiting) {
        const bool scene = waiting->kind == Step::Kind::waitForScene;
        if (scene ? engine.ActiveScene().Name() == waiting->name : IsOnScreen(engine, waiting->name)) {
            platform::Log::Info("InputScript: " + std::string(scene ? "scene " : "") + "\"" + waiting->name +
                                (scene ? "\" loaded at frame " : "\" on screen at frame ") +
                                std::to_string(frame));
            waiting = nullptr;
            ++segment;
            segmentStart = frame;
        } else if (frame - waitStart >= waiting->limit) {
            platform::Log::Error("InputScript: " + std::string(scene ? "scene " : "") + "\"" + waiting->name +
                                 (scene ? "\" did not load within " : "\" did not come on screen within ") +
                                 std::to_string(waiting->limit) + " frames; the script stops");
            gaveUp = true;
            return;
        } else {
            return;
        }
    }
    for (const Step& s : steps) {
        if (s.segment != segment || s.frame + segmentStart != frame)
            continue;
        switch (s.kind) {
            case Step::Kind::key:
                input.PushKey(s.key, s.down);
                break;
            case Step::Kind::clickAt:
                Click(engine, frame, s.value);
                break;
            case Step::Kind::screenshot:
                screenshots.push_back(s.name);
                break;
            case Step::Kind::quit:
                engine.RequestQuit();
                break;
            case Step::Kind::waitFor:
            case Step::Kind::waitForScene:
                waiting = &s;
                waitStart = frame;
                break;
            case Step::Kind::clickName: {
                platform::GameObject* o = OnScreen(engine, s.name);
                auto centre = o ? ScreenCentre(*o) : std::nullopt;
                if (centre)
                    Click(engine, frame, centre->first);
                else
                    platform::Log::Error("InputScript: frame " + std::to_string(frame) + ": no \"" + s.name +
                                         "\" on screen to click");
                break;
            }
            case Step::Kind::joystick:
                Joystick(engine, frame, s.value);
                break;
        }
    }
}

}  // namespace rv::app
