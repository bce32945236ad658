// A label: one or more lines in a TrueType font, placed in the object's rectangle by
// `alignment` and rasterised at the output's size so it stays sharp at any scale; the letters
// grow and shrink with the object's scale as its rectangle does. Without a font it takes
// DejaVu Sans (Latin and Cyrillic) from the assets. Colour tags ("<color=#f5f06c>...</color>")
// colour parts of it. A backing colour puts a box behind the text. Texts let presses through
// unless `raycastTarget` is set.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace rv::platform {

class Text final : public ComponentOf<Text, Graphic> {
public:
    static inline const std::string DEFAULT_FONT = "DejaVuSans.ttf";

    Text() { raycastTarget = false; }

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 36;  // line height in reference pixels
    TextAnchor alignment = TextAnchor::middleCenter;
    // Breaks lines at spaces so each fits the object's width (texts without colour tags).
    bool wrap = false;
    // Drawn as a box behind the text's own extent, `backingPadding` reference pixels larger on
    // each side, so the text reads on any ground; fully transparent: none.
    Color backing{0.0f, 0.0f, 0.0f, 0.0f};
    float backingPadding = 10.0f;

    // `text` with line breaks at spaces so no line is wider than `maxWidth` pixels at
    // `pixelSize`; a single word wider than that stays whole.
    static std::string Wrapped(const Font& font, const std::string& text, int pixelSize, float maxWidth);

    // The text's extent in reference pixels; zero without a font or text.
    Vec2 PreferredSize() const;

    void Awake() override;
    void Draw(const UiDrawContext& context, const UiRect& rect) const override;

private:
    // A text with colour tags: one draw per run of one colour, laid out as the plain text would be.
    void DrawRuns(const UiDrawContext& context, int pixelSize, float left, float top, float width, int column,
                  Color color) const;
};

}  // namespace rv::platform
