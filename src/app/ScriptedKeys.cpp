/*
 * Turns a comma-separated script into a list of key presses, then replays them frame by frame as
 * input events. Parsing comes first and stops at the first bad item; replaying keeps no state of
 * its own, so it must be called once for each frame in turn.
 */
#include "app/ScriptedKeys.h"

#include <SDL_keyboard.h>

#include <sstream>

#include "platform/input/Input.h"

namespace rv::app {

std::optional<std::string> ScriptedKeys::Parse(const std::string& script) {
    std::istringstream items(script);
    std::string item;
    while (std::getline(items, item, ',')) {
        auto colon = item.rfind(':');
        // The dash is searched for after the last colon, so a key name may itself contain a dash.
        auto dash = item.find('-', colon == std::string::npos ? 0 : colon);
        if (colon == std::string::npos || dash == std::string::npos)
            return "bad key press '" + item + "'";
        SDL_Scancode key = SDL_GetScancodeFromName(item.substr(0, colon).c_str());
        if (key == SDL_SCANCODE_UNKNOWN)
            return "unknown key '" + item.substr(0, colon) + "'";
        try {
            size_t used = 0;
            int from = std::stoi(item.substr(colon + 1, dash - colon - 1), &used);
            int to = std::stoi(item.substr(dash + 1), &used);
            if (from < 0 || to <= from)
                return "bad frames in '" + item + "'";
            // "Up:30-40" is stored as 30 and 40: pressed on frame 30, released on 40, held for ten
            // frames.
            presses.push_back({key, from, to});
        } catch (const std::exception&) {
            return "bad frames in '" + item + "'";
        }
    }
    return std::nullopt;
}

void ScriptedKeys::Apply(platform::Input& input, int frame) const {
    for (const Press& p : presses) {
        if (frame == p.from)
            input.PushKey(p.key, true);
        if (frame == p.to)
            input.PushKey(p.key, false);
    }
}

}  // namespace rv::app
