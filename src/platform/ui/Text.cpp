#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"

namespace rv::platform {

void Text::Awake() {
    if (!font)
        font = Assets::Of(GetEngine()).Load<Font>(DEFAULT_FONT);
}

Vec2 Text::PreferredSize() const {
    if (!font || text.empty())
        return {};
    return font->Measure(text, std::clamp(fontSize, 1, 512));
}

void Text::Draw(const UiDrawContext& context, const UiRect& rect) const {
    Color c = DrawColor();
    if (c.a <= 0.0f || !font || text.empty())
        return;
    int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * context.scale)), 1, 512);
    Vec2 size = font->Measure(text, pixelSize);
    if (size.x <= 0 || size.y <= 0)
        return;
    Vec2 tl = context.ToScreen({rect.min.x, rect.max.y}), br = context.ToScreen({rect.max.x, rect.min.y});
    int a = static_cast<int>(alignment);
    int column = a % 3, row = a / 3;
    // Whole pixels: a glyph texture stretched by a fraction of a pixel blurs.
    float left = std::round(column == 0 ? tl.x : column == 1 ? (tl.x + br.x - size.x) / 2 : br.x - size.x);
    float top = std::round(row == 0 ? tl.y : row == 1 ? (tl.y + br.y - size.y) / 2 : br.y - size.y);
    RenderQuad q{{{{left, top}, {0, 0}},
                  {{left + size.x, top}, {1, 0}},
                  {{left + size.x, top + size.y}, {1, 1}},
                  {{left, top + size.y}, {0, 1}}}};
    TextAlignment lines = column == 0   ? TextAlignment::left
                          : column == 1 ? TextAlignment::center
                                        : TextAlignment::right;
    context.backend.DrawText(*font, pixelSize, text, lines, q, c, ClipList{});
}

}  // namespace rv::platform
