// Scripted input for repeatable runs, read from a JSON file:
//   {"steps": [{"frame": 0, "key": "Right", "down": true},
//              {"frame": 90, "click": "Confirm"},          // a UI object by name
//              {"frame": 300, "click": "AbilityButton"},   // the level's ability button
//              {"frame": 95, "click": [640, 360]},         // screen pixels, y down
//              {"frame": 120, "joystick": [1.0, 0.0]},     // held until [0, 0]
//              {"frame": 400, "joystick": [0.0, 0.0]}]}
// A click presses on one frame and releases on the next; the joystick is dragged with the mouse.
#pragma once

#include <SDL_scancode.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vec2.h"

namespace rv::platform {
class Engine;
}

namespace rv::app {

class InputScript {
public:
    // An error message naming the file, or nothing when it reads.
    std::optional<std::string> Load(const std::string& file);
    std::optional<std::string> Parse(const nlohmann::json& data);
    // Pushes what is due at the start of `frame`.
    void Apply(platform::Engine& engine, int frame);
    bool Empty() const { return steps.empty(); }

private:
    struct Step {
        int frame = 0;
        enum class Kind { key, clickName, clickAt, joystick } kind = Kind::key;
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
        bool down = false;
        std::string name;
        platform::Vec2 value;
    };
    struct Mouse {
        enum class Type { down, up, move } type;
        platform::Vec2 at;
    };
    void Click(platform::Engine& engine, int frame, platform::Vec2 at);
    void Joystick(platform::Engine& engine, int frame, platform::Vec2 direction);

    std::vector<Step> steps;
    // Mouse events already decided for later frames.
    std::multimap<int, Mouse> later;
    bool stickHeld = false;
};

}  // namespace rv::app
