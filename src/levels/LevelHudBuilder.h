// Builds the HUD of a level scene made from data: the in-level canvas (clock, joystick, score
// bar, energy bar, pause button, debug switch), the pause panel, the win panel (title, best time, player
// summary, medal, continue, the first level's two closing pages), the intro panel with the level's goal and
// the tutorial of each play mode, all wired to the level.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "level/PlayMode.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"

namespace rv {

namespace platform {
class GameObject;
class Joystick;
class Scene;
class Sprite;
}  // namespace platform
class Level;

class LevelHudBuilder {
public:
    // Where the texts before play are set, in reference pixels: the intro's goal and a
    // tutorial's page.
    static constexpr platform::Vec2 GOAL_SIZE{1500.0f, 260.0f};
    static constexpr platform::Vec2 TUTORIAL_PAGE_SIZE{1100.0f, 560.0f};
    static constexpr int GOAL_FONT_SIZE = 52;
    static constexpr int TUTORIAL_FONT_SIZE = 52;

    // `hud` is the scene file's "hud" object (may be empty); `energyCost` is what the intro
    // charges for a run.
    LevelHudBuilder(platform::Scene& scene, Level& level, const nlohmann::json& hud, int energyCost);

    // Builds everything; the joystick is for the player's movement.
    platform::Joystick& Build();

private:
    platform::Joystick& Stick(platform::GameObject& ui);
    void ScoreBar(platform::GameObject& ui);
    void DebugToggle(platform::GameObject& ui);
    // The profile's energy, as the intro shows it.
    void Energy(platform::GameObject& ui);
    // The pause button on the HUD and the pause panel above it.
    void Pause(platform::GameObject& ui);
    // Over the player in the world: the player finds it and moves it along.
    void EffectsPanel();
    void WinScreen();
    void Medal(platform::GameObject& win);
    void PlayerSummary(platform::GameObject& win);
    void Intro();
    // The paged tutorial of each play mode that has pages in the string tables.
    void Tutorials();
    platform::GameObject* Tutorial(PlayMode mode);
    // The two pages shown once on the win panel, when the scene file asks for them.
    void FinalTutorial(platform::GameObject& win);

    platform::Scene& scene;
    Level& level;
    int energyCost;
    bool finalTutorial = false;
    platform::Vec2 reference{1920.0f, 1080.0f};
};

}  // namespace rv
