// The small pieces that scenes built in code make their UI from: a canvas, a rectangle, a
// text, a button with a label.
#pragma once

#include <string>

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"

namespace rv {

namespace platform {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace platform

class UiFactory {
public:
    static constexpr platform::Vec2 BUTTON_SIZE{360.0f, 110.0f};
    static constexpr int LABEL_SIZE = 36;

    // A root object with a canvas of `reference` pixels, drawn by `order` (higher on top).
    static platform::GameObject& Canvas(platform::Scene& scene, const std::string& name,
                                        platform::Vec2 reference = {1920.0f, 1080.0f}, int order = 0);
    // A child whose rectangle of `size` has its pivot at the anchor point `anchor` of the
    // parent, moved by `position` (reference pixels).
    static platform::GameObject& Object(platform::GameObject& parent, const std::string& name,
                                        platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size);
    static platform::Text& Label(platform::GameObject& parent, const std::string& name,
                                 const std::string& text, platform::Vec2 anchor, platform::Vec2 position,
                                 platform::Vec2 size, int fontSize);
    static platform::Button& Button(platform::GameObject& parent, const std::string& name,
                                    const std::string& label, platform::Vec2 anchor, platform::Vec2 position,
                                    platform::Vec2 size = BUTTON_SIZE, int fontSize = LABEL_SIZE);
    // A full-screen menu: the main camera, a canvas named `name` (left inactive, so everything
    // is wired before its widgets first run), a backdrop of `backdrop` and the title `titleKey`
    // at the top. Returns the canvas.
    static platform::GameObject& MenuScreen(platform::Scene& scene, const std::string& name,
                                            const std::string& titleKey, platform::Color backdrop);
    // The menus' "Back" button in the top left corner.
    static platform::Button& BackButton(platform::GameObject& menu);
    // Shows the entry `key` of the string tables on the text, following language changes.
    static platform::Text& Localize(platform::Text& text, const std::string& key);
    // The same on a button's label.
    static platform::Button& Localize(platform::Button& button, const std::string& key);
};

}  // namespace rv
