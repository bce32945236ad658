// Scripted input for repeatable runs, read from a JSON file:
//   {"steps": [{"frame": 0, "key": "Right", "down": true},
//              {"frame": 90, "click": "Confirm"},          // a UI object by name
//              {"frame": 300, "click": "AbilityButton"},   // the level's ability button
//              {"frame": 95, "click": [640, 360]},         // screen pixels, y down
//              {"frame": 120, "joystick": [1.0, 0.0]},     // held until [0, 0] or its scene goes
//              {"frame": 400, "joystick": [0.0, 0.0]},
//              {"frame": 410, "waitFor": "Character1", "limit": 600},
//              {"frame": 5, "waitForScene": "Level1"},     // loaded, its first frame next
//              {"frame": 20, "click": "Character1"},
//              {"frame": 30, "screenshot": "character.png"},     // headless runs only
//              {"frame": 40, "quit": true}]}
// A click presses on one frame and releases on the next; the joystick is dragged with the mouse.
// "waitFor" waits until an object of that name is on screen (an error once `limit` frames have
// passed, 600 by default, and nothing more runs); the frames of the steps after it count from
// the frame it appeared, so a flow with a login of varying length still repeats. "waitForScene"
// waits the same way for the scene of that name to be loaded; the frames after it count as in a
// run started in that scene, so a script made with `--scene` plays the same after the menus.
#pragma once

#include <SDL_scancode.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"

namespace rv::platform {
class Engine;
class Joystick;
}  // namespace rv::platform

namespace rv::app {

class InputScript {
public:
    static constexpr int DEFAULT_WAIT_LIMIT = 600;

    // An error message naming the file, or nothing when it reads.
    std::optional<std::string> Load(const std::string& file);
    std::optional<std::string> Parse(const nlohmann::json& data);
    // Pushes what is due at the start of `frame`.
    void Apply(platform::Engine& engine, int frame);
    bool Empty() const { return steps.empty(); }
    bool HasScreenshots() const;
    // The picture files due for the frame just applied; taken once the frame is drawn.
    std::vector<std::string> TakeScreenshots() { return std::exchange(screenshots, {}); }

private:
    struct Step {
        int frame = 0;
        enum class Kind {
            key,
            clickName,
            clickAt,
            joystick,
            waitFor,
            waitForScene,
            screenshot,
            quit
        } kind = Kind::key;
        // Steps after the n-th wait belong to segment n; their frames count from its end.
        int segment = 0;
        int limit = 0;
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
    // The stick being dragged; one in a scene that has gone is held no more.
    platform::Handle<platform::Joystick> stickHeld;
    platform::Vec2 stickCentre;
    int segment = 0;
    int segmentStart = 0;
    // The wait running, with the frame it began; none when no wait runs.
    const Step* waiting = nullptr;
    int waitStart = 0;
    bool gaveUp = false;
    std::vector<std::string> screenshots;
};

}  // namespace rv::app
