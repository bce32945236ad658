/*
 * Splits marked-up text into lines of coloured runs with one forward scan and a stack of open
 * colours. OpenTag alone decides what counts as an opening tag, and Parse and HasTags both ask it,
 * so they agree on unreadable ones. Strip is built on Parse and therefore removes exactly what
 * Parse consumed as tags.
 */
#include "platform/render/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace rv::platform {

namespace {

constexpr std::string_view OPEN = "<color=";
constexpr std::string_view CLOSE = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
    // UTF-8 text can be where char is signed.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// An opening tag at `pos`: its colour and the index after it.
std::optional<std::pair<Color, size_t>> OpenTag(const std::string& text, size_t pos) {
    if (text.compare(pos, OPEN.size(), OPEN) != 0)
        return std::nullopt;
    size_t end = text.find('>', pos + OPEN.size());
    if (end == std::string::npos)
        return std::nullopt;
    std::string value = text.substr(pos + OPEN.size(), end - pos - OPEN.size());
    // Quotes around the value are optional. The length check keeps a lone quote character from
    // counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    auto color = RichText::ParseColor(value);
    if (!color)
        return std::nullopt;
    return std::pair{*color, end + 1};
}

}  // namespace

std::optional<Color> RichText::ParseColor(const std::string& value) {
    static const std::array<std::pair<const char*, Color>, 8> NAMES{{{"white", Color::White()},
                                                                     {"black", Color::Black()},
                                                                     {"red", Color::Red()},
                                                                     {"green", Color::Green()},
                                                                     {"blue", Color::Blue()},
                                                                     {"yellow", Color::Yellow()},
                                                                     {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                                     {"clear", Color::Clear()}}};
    for (const auto& [name, color] : NAMES)
        if (value == name)
            return color;
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9))
        return std::nullopt;
    // Alpha starts at 1 and is overwritten only by the nine-character form. "#ff8000" gives 255,
    // 128 and 0, so about (1, 0.5, 0, 1).
    std::array<float, 4> channels{0, 0, 0, 1};
    for (size_t i = 1, c = 0; i + 1 < value.size(); i += 2, ++c) {
        int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<RichTextLine> RichText::Parse(const std::string& text) {
    std::vector<RichTextLine> lines(1);
    std::vector<Color> stack;
    std::string run;
    // Must run before the colour stack or the line changes, because the run takes the colour on
    // top of the stack and goes to the last line at that moment.
    auto flush = [&] {
        if (!run.empty())
            lines.back().push_back({run, stack.empty() ? std::nullopt : std::optional(stack.back())});
        run.clear();
    };
    // Colours stay open across line breaks: "a<color=red>b\nc</color>d" gives "a" plain and "b"
    // red, then "c" red and "d" plain. A closing tag with nothing open falls through to the last
    // branch and stays as text.
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            flush();
            lines.emplace_back();
            ++i;
        } else if (auto tag = OpenTag(text, i)) {
            flush();
            stack.push_back(tag->first);
            i = tag->second;
        } else if (!stack.empty() && text.compare(i, CLOSE.size(), CLOSE) == 0) {
            flush();
            stack.pop_back();
            i += CLOSE.size();
        } else {
            run += text[i++];
        }
    }
    flush();
    return lines;
}

bool RichText::HasTags(const std::string& text) {
    // After an unreadable tag the search resumes one character on, so a readable tag later in the
    // text is still found.
    for (size_t pos = text.find(OPEN); pos != std::string::npos; pos = text.find(OPEN, pos + 1))
        if (OpenTag(text, pos))
            return true;
    return false;
}

std::string RichText::Strip(const std::string& text) {
    std::string out;
    const std::vector<RichTextLine> lines = Parse(text);
    // Newlines go between lines, not after each: "a\n" parses to two lines, the second empty, and
    // comes back as "a\n".
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += '\n';
        for (const RichTextRun& run : lines[i])
            out += run.text;
    }
    return out;
}

}  // namespace rv::platform
