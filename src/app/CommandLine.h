// The game's command-line options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rv::app {

struct CommandLine {
    bool headless = false;
    std::optional<int> frames;
    std::string dataDir;
    std::string settingsFile;
    uint64_t seed = 1;
    // Worker threads for grid mapping and for path searches; empty: the engine's default.
    std::optional<int> workers;
    bool help = false;
    // Written from the last frame (rendered offscreen when headless).
    std::string screenshot;
    // With --headless --screenshot: draw every frame, not only the last (to compare with).
    bool drawEveryFrame = false;
    int width = 1280;
    int height = 720;
    // Empty: the start-up scene.
    std::string scene;
    // A Tiled map to show in the map viewer instead of a scene.
    std::string map;
    // With --map: both walkability grids and their cell texts over the map.
    bool debugGrid = false;
    // The level HUD's debug switch (the spawners' and grids' drawing).
    bool debug = false;
    // With --scene: the level runs in Survive mode instead of Story.
    bool survive = false;
    // With --scene: the character to play, stored in the profile as the selection would.
    std::optional<int32_t> character;
    // A JSON file of scripted keys, clicks and joystick states (see InputScript).
    std::string input;
    // With --headless --scene: a bot plays the level through the joystick and clicks and
    // writes what it did as an input script to this file (see Autopilot).
    std::string autopilot;
    // With --autopilot: another seed for the bot's own randomness than its settings for the level.
    std::optional<uint32_t> autopilotSeed;
    // Scripted key presses (see ScriptedKeys).
    std::string keys;
    // A language of the string tables ("en", "ru"), chosen and remembered; empty: as remembered.
    std::string language;

    // Returns an error message for bad options, nothing when they parse.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, CommandLine& out);
    static const char* Usage();
};

}  // namespace rv::app
