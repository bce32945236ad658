/*
 * Feeds marked-up strings to RichText::Parse and compares the result with a table, line by line
 * and run by run. The same table rows then give the plain text that RichText::Strip must return,
 * so parsing and stripping are held to one set of expectations. Malformed markup is part of the
 * table and has to survive as ordinary text. A separate test checks when a text counts as having
 * tags at all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/render/RichText.h"

using rv::platform::Color;
using rv::platform::RichText;

namespace {

// The channels are the bytes of the tag colour f5f06c used below, scaled to 0..1: f5 is 245, so
// red is 245 / 255, about 0.96.
constexpr Color GOLD{0xf5 / 255.0f, 0xf0 / 255.0f, 0x6c / 255.0f, 1};
constexpr Color SILVER{0xd1 / 255.0f, 0xd1 / 255.0f, 0xd1 / 255.0f, 1};

// An empty colour means that no tag applies to the run, which is different from a run explicitly
// coloured white.
struct ExpectedRun {
    std::string text;
    std::optional<Color> color;
};

struct Case {
    const char* name;
    std::string text;
    std::vector<std::vector<ExpectedRun>> lines;
};

TEST(RichTextTest, SplitsTextIntoRunsOfOneColourPerLine) {
    // In the nested row the inner close brings back the outer colour, so "c" is gold again. A line
    // break splits a run, but the colour carries over. When an opening tag cannot be read, its
    // closing tag stays as text too.
    const std::vector<Case> cases{
        {"plain", "00:01:00", {{{"00:01:00", std::nullopt}}}},
        {"a level cell's time",
         "<color=#f5f06c>01:15:50</color>  +(<color=#f5f06c>00:04:50</color>)",
         {{{"01:15:50", GOLD}, {"  +(", std::nullopt}, {"00:04:50", GOLD}, {")", std::nullopt}}}},
        {"nested",
         "<color=#f5f06c>a<color=#d1d1d1>b</color>c</color>",
         {{{"a", GOLD}, {"b", SILVER}, {"c", GOLD}}}},
        {"two lines", "<color=#f5f06c>a\nb</color>", {{{"a", GOLD}}, {{"b", GOLD}}}},
        {"with alpha", "<color=#ffffff80>x</color>", {{{"x", Color{1, 1, 1, 128 / 255.0f}}}}},
        {"a name", "<color=red>x</color>", {{{"x", Color::Red()}}}},
        {"unclosed keeps its colour", "<color=#f5f06c>x", {{{"x", GOLD}}}},
        {"unreadable tag shown as written",
         "<color=#zzzzzz>x</color>",
         {{{"<color=#zzzzzz>x</color>", std::nullopt}}}},
        {"no closing bracket", "<color=#f5f06c x", {{{"<color=#f5f06c x", std::nullopt}}}},
        {"stray close", "a</color>", {{{"a</color>", std::nullopt}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = RichText::Parse(c.text);
        // The counts are asserted before indexing, since going on after a mismatch could read past
        // the end of the shorter list.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t l = 0; l < lines.size(); ++l) {
            ASSERT_EQ(lines[l].size(), c.lines[l].size()) << "line " << l;
            for (size_t r = 0; r < lines[l].size(); ++r) {
                EXPECT_EQ(lines[l][r].text, c.lines[l][r].text);
                // Must stop the test on a mismatch, because the block below dereferences both
                // colours after looking at the expected one alone.
                ASSERT_EQ(lines[l][r].color.has_value(), c.lines[l][r].color.has_value());
                if (c.lines[l][r].color) {
                    EXPECT_NEAR(lines[l][r].color->r, c.lines[l][r].color->r, 1e-4);
                    EXPECT_NEAR(lines[l][r].color->g, c.lines[l][r].color->g, 1e-4);
                    EXPECT_NEAR(lines[l][r].color->b, c.lines[l][r].color->b, 1e-4);
                    EXPECT_NEAR(lines[l][r].color->a, c.lines[l][r].color->a, 1e-4);
                }
            }
        }
        std::string plain;
        for (size_t l = 0; l < c.lines.size(); ++l) {
            // Puts a line break before every line but the first, so the lines "a" and "b" give
            // "a\nb" with none at the end.
            plain += l ? "\n" : "";
            for (const ExpectedRun& r : c.lines[l])
                plain += r.text;
        }
        EXPECT_EQ(RichText::Strip(c.text), plain);
    }
}

TEST(RichTextTest, KnowsWhetherATextHasTags) {
    EXPECT_TRUE(RichText::HasTags("a <color=#f5f06c>b</color>"));
    // An opening tag without its closing bracket does not count, in line with Parse showing it as
    // written.
    EXPECT_FALSE(RichText::HasTags("a <color=#f5f06 b"));
    EXPECT_FALSE(RichText::HasTags("01:00:00"));
}

}  // namespace
