// World text (a text mesh): one or more lines drawn at the object, `characterSize` ×
// `fontSize` / 10 world units per line at scale 1.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace rv::platform {

class TextRenderer final : public ComponentOf<TextRenderer, Renderer> {
public:
    void Draw(DrawContext& context) const override;
    // Measured with the font at its nominal size; false without a font or text.
    bool Bounds(Vec2& min, Vec2& max) const override;
    float LineHeight() const { return characterSize * static_cast<float>(fontSize) / 10.0f; }

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 13;
    float characterSize = 1.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::middleCenter;
    TextAlignment alignment = TextAlignment::center;

private:
    // Local corners (top-left, top-right, bottom-right, bottom-left) for text measured at `pixelSize`.
    bool LocalCorners(int pixelSize, std::array<Vec2, 4>& out) const;
};

}  // namespace rv::platform
