// Colour tags in texts, as the level cells' times use them: "<color=#f5f06c>01:15:50</color>".
// Tags nest; "#rrggbb", "#rrggbbaa" and a few colour names are understood. A tag that cannot
// be read is drawn as it is written, so a typo shows instead of vanishing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/Color.h"

namespace rv::platform {

struct RichTextRun {
    std::string text;
    // None: the text's own colour.
    std::optional<Color> color;
};

using RichTextLine = std::vector<RichTextRun>;

class RichText {
public:
    // True when the text holds a readable colour tag.
    static bool HasTags(const std::string& text);
    // Lines (split at '\n') of runs of one colour each; empty runs are dropped.
    static std::vector<RichTextLine> Parse(const std::string& text);
    // The text without its tags.
    static std::string Strip(const std::string& text);
    // "#rgb"-style hex or a name; none when unreadable.
    static std::optional<Color> ParseColor(const std::string& value);
};

}  // namespace rv::platform
