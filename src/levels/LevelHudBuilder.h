// Builds the HUD of a level scene made from data: the in-level canvas (clock, joystick, score
// bar, debug switch), the win panel (title, best time, player summary, medal, continue) and
// the intro panel, all wired to the level.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"

namespace rv {

namespace platform {
class Button;
class GameObject;
class Joystick;
class Scene;
class Sprite;
class Text;
}  // namespace platform
class Level;

class LevelHudBuilder {
public:
    // `hud` is the scene file's "hud" object (may be empty); `energyCost` is what the intro
    // charges for a run.
    LevelHudBuilder(platform::Scene& scene, Level& level, const nlohmann::json& hud, int energyCost);

    // Builds everything; the joystick is for the player's movement.
    platform::Joystick& Build();

    // Pieces for UI built in code. A child whose rectangle of `size` has its pivot at the
    // anchor point `anchor` of the parent, moved by `position` (reference pixels).
    static platform::GameObject& UiObject(platform::GameObject& parent, const std::string& name,
                                          platform::Vec2 anchor, platform::Vec2 position,
                                          platform::Vec2 size);
    static platform::Text& UiText(platform::GameObject& parent, const std::string& name,
                                  const std::string& text, platform::Vec2 anchor, platform::Vec2 position,
                                  platform::Vec2 size, int fontSize);
    static platform::Button& UiButton(platform::GameObject& parent, const std::string& name,
                                      const std::string& label, platform::Vec2 anchor,
                                      platform::Vec2 position);
    static platform::GameObject& CanvasObject(platform::Scene& scene, const std::string& name,
                                              platform::Vec2 reference, int order);

    // Until there is medal art: a square of the medal's colour.
    static std::shared_ptr<platform::Sprite> MedalSprite(platform::Color color);

private:
    platform::Joystick& Stick(platform::GameObject& ui);
    void ScoreBar(platform::GameObject& ui);
    void DebugToggle(platform::GameObject& ui);
    void WinScreen();
    void Medal(platform::GameObject& win);
    void PlayerSummary(platform::GameObject& win);
    void Intro();

    platform::Scene& scene;
    Level& level;
    int energyCost;
    platform::Vec2 reference{1920.0f, 1080.0f};
};

}  // namespace rv
