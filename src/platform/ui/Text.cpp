#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/render/RichText.h"

namespace rv::platform {

void Text::Awake() {
    if (!font)
        font = Assets::Of(GetEngine()).Load<Font>(DEFAULT_FONT);
}

// Measures at the unscaled font size, which keeps the result in reference pixels. Wrapping is not
// applied, so only line breaks already in the text add height.
Vec2 Text::PreferredSize() const {
    if (!font || text.empty())
        return {};
    return font->Measure(RichText::Strip(text), std::clamp(fontSize, 1, 512));
}

void Text::Draw(const UiDrawContext& context, const UiRect& rect) const {
    Color c = DrawColor();
    if (c.a <= 0.0f || !font || text.empty())
        return;
    // Letters follow the object's scale as its rectangle does (line height: the vertical one).
    const float scale = context.scale * std::abs(context.objectScale.y);
    int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, 512);
    const bool rich = RichText::HasTags(text);
    Vec2 tl = context.ToScreen({rect.min.x, rect.max.y}), br = context.ToScreen({rect.max.x, rect.min.y});
    const std::string shown = wrap && !rich ? Wrapped(*font, text, pixelSize, br.x - tl.x) : text;
    Vec2 size = font->Measure(rich ? RichText::Strip(text) : shown, pixelSize);
    if (size.x <= 0 || size.y <= 0)
        return;
    int a = static_cast<int>(alignment);
    int column = a % 3, row = a / 3;
    // Whole pixels: a glyph texture stretched by a fraction of a pixel blurs.
    float left = std::round(column == 0 ? tl.x : column == 1 ? (tl.x + br.x - size.x) / 2 : br.x - size.x);
    float top = std::round(row == 0 ? tl.y : row == 1 ? (tl.y + br.y - size.y) / 2 : br.y - size.y);
    if (backing.a > 0.0f) {
        const float pad = backingPadding * scale;
        const float x0 = left - pad, y0 = top - pad, x1 = left + size.x + pad, y1 = top + size.y + pad;
        Color box = backing;
        box.a *= c.a;
        context.backend.DrawQuad(
            nullptr,
            RenderQuad{{{{x0, y0}, {0, 0}}, {{x1, y0}, {1, 0}}, {{x1, y1}, {1, 1}}, {{x0, y1}, {0, 1}}}}, box,
            Clips(context));
    }
    if (rich) {
        DrawRuns(context, pixelSize, left, top, size.x, column, c);
        return;
    }
    RenderQuad q{{{{left, top}, {0, 0}},
                  {{left + size.x, top}, {1, 0}},
                  {{left + size.x, top + size.y}, {1, 1}},
                  {{left, top + size.y}, {0, 1}}}};
    TextAlignment lines = column == 0   ? TextAlignment::left
                          : column == 1 ? TextAlignment::center
                                        : TextAlignment::right;
    context.backend.DrawText(*font, pixelSize, shown, lines, q, c, Clips(context));
}

void Text::DrawRuns(const UiDrawContext& context, int pixelSize, float left, float top, float width,
                    int column, Color color) const {
    const std::vector<RichTextLine> lines = RichText::Parse(text);
    // The step between lines is what a second line adds to the measured height, so any spacing the
    // font puts between lines is included.
    const float lineHeight = lines.size() > 1
                                 ? (font->Measure("A\nA", pixelSize).y - font->Measure("A", pixelSize).y)
                                 : font->Measure("A", pixelSize).y;
    const float glyphHeight = font->Measure("A", pixelSize).y;
    float y = top;
    for (const RichTextLine& line : lines) {
        std::string whole;
        for (const RichTextRun& run : line)
            whole += run.text;
        // Each line is aligned by its own width inside the block: in a centred block 200 wide, a
        // line of 120 starts 40 in.
        const float lineWidth = font->Measure(whole, pixelSize).x;
        const float lineLeft = std::round(column == 0   ? left
                                          : column == 1 ? left + (width - lineWidth) / 2
                                                        : left + width - lineWidth);
        // Each run starts where the text before it ends, so kerning across runs stays close.
        std::string before;
        for (const RichTextRun& run : line) {
            // Only the part between the outer spaces is drawn. Leading spaces are measured into x,
            // and trailing ones move the next run through `before`; a run of spaces alone draws
            // nothing but still takes up room.
            const size_t first = run.text.find_first_not_of(' ');
            if (first != std::string::npos) {
                const size_t last = run.text.find_last_not_of(' ');
                const std::string shown = run.text.substr(first, last - first + 1);
                const float x = lineLeft + font->Measure(before + run.text.substr(0, first), pixelSize).x;
                const float w = font->Measure(shown, pixelSize).x;
                RenderQuad q{{{{x, y}, {0, 0}},
                              {{x + w, y}, {1, 0}},
                              {{x + w, y + glyphHeight}, {1, 1}},
                              {{x, y + glyphHeight}, {0, 1}}}};
                // A run's colour multiplies the label's own, so fading or tinting the label
                // affects tagged parts too. White leaves it unchanged for untagged runs.
                context.backend.DrawText(*font, pixelSize, shown, TextAlignment::left, q,
                                         color * run.color.value_or(Color::White()), Clips(context));
            }
            before += run.text;
        }
        y += lineHeight;
    }
}

// Greedy filling: words gather in `line` until the next one would make it too wide. If "aa bb"
// fits but "aa bb cc" does not, the break falls before "cc". Spaces only end words, so repeated or
// leading ones disappear.
std::string Text::Wrapped(const Font& font, const std::string& text, int pixelSize, float maxWidth) {
    std::string out, line, word;
    auto place = [&] {
        if (word.empty())
            return;
        const std::string longer = line.empty() ? word : line + " " + word;
        // The empty-line test lets an overlong word take a line of its own without a blank line
        // before it.
        if (!line.empty() && font.Measure(longer, pixelSize).x > maxWidth) {
            out += line + "\n";
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (char ch : text) {
        if (ch == ' ') {
            place();
        } else if (ch == '\n') {
            place();
            // A break in the source is kept even when `line` is empty, so blank lines survive.
            out += line + "\n";
            line.clear();
        } else {
            word += ch;
        }
    }
    place();
    return out + line;
}

}  // namespace rv::platform
