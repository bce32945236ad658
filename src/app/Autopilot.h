// A bot that plays a level headless through the same input a script gives: it confirms the
// intro and closes the tutorial by name, then every few frames reads the run (the player, the
// creatures, the bosses and forts, the walkability grids) and steers the joystick toward what
// the player can eat, away from what hurts it and, once the score is full, at the boss. What
// it decides becomes steps of the running input script, so the events are exactly the ones a
// replay of the written script pushes. Once the win screen is up it ends the run and writes
// the script, with a screenshot of the win screen, for `--input`.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Vec2.h"

namespace rv::platform {
class Engine;
}

namespace rv {
class Level;
class Player;
}  // namespace rv

namespace rv::app {

class InputScript;

class Autopilot {
public:
    // Frames between two looks at the run.
    static constexpr int DECISION_FRAMES = 6;
    // Directions the stick is pushed in, evenly round the circle.
    static constexpr int DIRECTIONS = 16;
    // Frames the win screen is left up (its pages read) before its picture and the end of the run.
    static constexpr int WIN_SCREEN_FRAMES = 30;

    // How the bot weighs food against danger; most levels play with the standard settings.
    struct Settings {
        // Creatures that hurt are kept out of their sight, within these bounds (world units);
        // a boss at its own distance. 0 leaves them be.
        float dangerRadiusMin = 3.0f;
        float dangerRadiusMax = 3.0f;
        float dangerWeight = 3.0f;
        float bossRadius = 3.0f;
        // Food this close to one that hurts is not gone for.
        float guardedFood = 0.0f;
        // Nearer food first; above 0, food worth more draws from farther (distance / reward^p).
        float rewardPower = 0.0f;
        // Path nodes looked ahead for the heading.
        size_t lookAhead = 3;
        // From this player level on, paths are searched on the large grid.
        int largeGridLevel = 3;
        // The bot's own randomness (side steps when stuck).
        unsigned seed = 12345;
    };
    static const Settings& SettingsFor(const std::string& levelID);

    // `seed` replaces the level's settings' seed.
    Autopilot(std::string outputFile, const std::string& levelID,
              std::optional<unsigned> seed = std::nullopt);

    // Adds this frame's steps to `script`, before it is applied for the frame.
    void Decide(platform::Engine& engine, int frame, InputScript& script);
    bool Won() const { return endFrame >= 0; }
    // Writes the steps so far; an error message, or nothing when written.
    std::optional<std::string> Save() const;

private:
    void Add(InputScript& script, nlohmann::json step);
    void ClickWhenShown(platform::Engine& engine, int frame, InputScript& script, const char* name,
                        bool& done, int& seen);
    void Steer(platform::Engine& engine, int frame, InputScript& script, Level& level, Player& player);
    // The direction to go, or none to stand.
    std::optional<platform::Vec2> Choose(platform::Engine& engine, Level& level, Player& player);
    // The stick value nearest `direction` among DIRECTIONS.
    static platform::Vec2 Quantise(platform::Vec2 direction);

    std::string file;
    Settings settings;
    std::string screenshot;
    nlohmann::json steps = nlohmann::json::array();
    bool confirmed = false;
    bool tutorialClosed = false;
    int confirmSeen = -1;
    int tutorialSeen = -1;
    int winFrame = -1;
    // The frame of the win screen's picture; the run ends on the next.
    int endFrame = -1;
    static constexpr const char* WIN_PAGE_BUTTONS[2] = {"Continue1", "Continue2"};
    bool pageRead[2] = {false, false};
    int pageSeen[2] = {-1, -1};
    platform::Vec2 stick;
    int lastScore = 0;
    // Unsticking: where the player stood a while ago, and frames left of a side step.
    std::vector<platform::Vec2> trail;
    int escapeFrames = 0;
    platform::Vec2 escape;
    // The bot's own randomness: the game's random source is left to the game.
    std::mt19937 rng;
};

}  // namespace rv::app
