#include "app/CommandLine.h"

#include <charconv>

#include "profile/CharacterID.h"

namespace rv::app {

namespace {
// Accepts a number only when the whole text is used up, so "12x", an empty text, a leading space
// or plus sign and a value too large for T all fail. With "12x" `out` has already become 12, so
// callers must not use it after a false result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: ravenous [options]\n"
           "  --headless         no window and no sound; a fixed frame time of 1/60 s\n"
           "  --frames N         run N frames, then exit\n"
           "  --data-dir DIR     the folder for the player's data (default: per user)\n"
           "  --settings FILE    build settings file (default: assets/settings.json)\n"
           "  --seed N           seed of the random source (default 1)\n"
           "  --workers N        worker threads for grid mapping and path searches (default 10)\n"
           "  --screenshot FILE  write the last frame as PNG (offscreen when headless)\n"
           "  --draw-every-frame with --headless --screenshot: draw every frame, not only the last\n"
           "  --size WxH         window or screenshot size in pixels (default 1280x720)\n"
           "  --scene NAME       the first scene (default: LoadingScreen; Demo, Level1, ...)\n"
           "  --survive          with --scene: play the level in Survive mode (default Story)\n"
           "  --character ID     with --scene: play as this character (1, 11, 12, ... 100000),\n"
           "                     stored in the profile (default: the profile's choice)\n"
           "  --map FILE.tmx     show a Tiled map: arrows/WASD pan, +/- zoom, Home fits\n"
           "  --debug-grid       with --map: draw both walkability grids with their cell texts\n"
           "  --debug            in a level: show the HUD's debug switch (paths and grids drawn)\n"
           "  --keys SCRIPT      hold keys for frame ranges, e.g. Right:0-160,Up:30-40\n"
           "  --input FILE       replay keys, clicks and joystick states from a JSON file\n"
           "  --autopilot FILE   with --headless --scene: a bot plays the level and writes\n"
           "                     its input as a script for --input to FILE\n"
           "  --autopilot-seed N another seed for the bot's own choices\n"
           "  --language LANG    the texts' language, remembered: en or ru (default: as last chosen)\n"
           "  --help             this text\n"
           "In the window: F11 switches between a window and the whole screen.\n";
}

std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& dest) -> bool {
            if (i + 1 >= args.size())
                return false;
            dest = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return "--frames needs a whole number of frames";
            out.frames = n;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir))
                return "--data-dir needs a folder";
        } else if (a == "--settings") {
            if (!value(out.settingsFile))
                return "--settings needs a file";
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, out.seed))
                return "--seed needs a whole number";
        } else if (a == "--workers") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1)
                return "--workers needs a whole number of at least 1";
            out.workers = n;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot))
                return "--screenshot needs a file";
        } else if (a == "--keys") {
            if (!value(out.keys))
                return "--keys needs a script";
        } else if (a == "--scene") {
            if (!value(out.scene))
                return "--scene needs a scene name";
        } else if (a == "--input") {
            if (!value(out.input))
                return "--input needs a file";
        } else if (a == "--autopilot") {
            if (!value(out.autopilot))
                return "--autopilot needs a file";
        } else if (a == "--autopilot-seed") {
            uint32_t n = 0;
            if (!value(v) || !ParseNumber(v, n))
                return "--autopilot-seed needs a whole number";
            out.autopilotSeed = n;
        } else if (a == "--draw-every-frame") {
            out.drawEveryFrame = true;
        } else if (a == "--language") {
            if (!value(out.language))
                return "--language needs a language (en, ru)";
        } else if (a == "--character") {
            int32_t id = 0;
            if (!value(v) || !ParseNumber(v, id) || !IsCharacter(id))
                return "--character needs a character number: 1, 11, 12, 111, 112, 121, 1111, 1121, 1211, "
                       "11111, 11112, 11211, 11212, 12111 or 100000";
            out.character = id;
        } else if (a == "--survive") {
            out.survive = true;
        } else if (a == "--debug") {
            out.debug = true;
        } else if (a == "--debug-grid") {
            out.debugGrid = true;
        } else if (a == "--map") {
            if (!value(out.map))
                return "--map needs a .tmx file";
        } else if (a == "--size") {
            auto x = v.npos;
            if (!value(v) || (x = v.find('x')) == v.npos || !ParseNumber(v.substr(0, x), out.width) ||
                !ParseNumber(v.substr(x + 1), out.height) || out.width < 16 || out.height < 16 ||
                out.width > 8192 || out.height > 8192)
                return "--size needs WIDTHxHEIGHT, each from 16 to 8192";
        } else {
            return "unknown option: " + a;
        }
    }
    if (out.debugGrid && out.map.empty())
        return "--debug-grid needs --map";
    if (out.drawEveryFrame && (!out.headless || out.screenshot.empty()))
        return "--draw-every-frame needs --headless and --screenshot";
    if (out.survive && out.scene.empty())
        return "--survive needs --scene";
    if (out.character && out.scene.empty())
        return "--character needs --scene";
    if (!out.autopilot.empty() && (!out.headless || out.scene.empty() || !out.input.empty()))
        return "--autopilot needs --headless and --scene, and no --input";
    if (out.autopilotSeed && out.autopilot.empty())
        return "--autopilot-seed needs --autopilot";
    if (!out.map.empty() && !out.scene.empty())
        return "--map and --scene cannot be used together";
    return std::nullopt;
}

}  // namespace rv::app
