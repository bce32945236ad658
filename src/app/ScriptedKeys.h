// Scripted key presses for headless runs: "Right:0-160,Up:30-40" holds each key (an SDL
// key name) from the first frame up to, not including, the second.
#pragma once

#include <SDL_scancode.h>

#include <optional>
#include <string>
#include <vector>

namespace rv::platform {
class Input;
}

namespace rv::app {

class ScriptedKeys {
public:
    // An error message, or nothing when the script parses.
    std::optional<std::string> Parse(const std::string& script);
    // Pushes the presses and releases due at the start of `frame`.
    void Apply(platform::Input& input, int frame) const;
    bool Empty() const { return presses.empty(); }

private:
    struct Press {
        SDL_Scancode key;
        int from, to;
    };
    std::vector<Press> presses;
};

}  // namespace rv::app
