// A text with colour tags draws each run in its colour where the plain text would stand; a
// text under a scaled object draws its letters and backing at that scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/render/RichText.h"
#include "platform/ui/Text.h"
#include "ui/UiTest.h"

namespace rv::platform {
namespace {

// Places a Text on a canvas, runs a frame and inspects the text calls the null backend recorded:
// their strings, colours and corner positions. Tagged text has to come out as one call per run,
// laid out as wide and as centred as the same text without tags. The last test calls Text::Wrapped
// directly, with widths measured from the default font.
class RichTextDrawTest : public test::UiTest {
protected:
    // Copies the matching calls in drawing order, so the result stays the same when later frames
    // are drawn.
    std::vector<NullRenderBackend::Call> TextCalls() const {
        std::vector<NullRenderBackend::Call> out;
        for (const auto& c : null->Calls())
            if (c.kind == NullRenderBackend::Call::Kind::text)
                out.push_back(c);
        return out;
    }
};

TEST_F(RichTextDrawTest, EachRunIsDrawnInItsColourInReadingOrder) {
    GameObject& root = MakeCanvas().Owner();
    auto& text = Place(root, "time", {640, 360}, {800, 100}).AddComponent<Text>();
    text.fontSize = 40;
    text.color = {1, 1, 1, 0.5f};
    text.text = "<color=#f5f06c>01:15:50</color>  +(<color=#f5f06c>00:04:50</color>)";
    Frames(1);
    auto calls = TextCalls();
    ASSERT_EQ(calls.size(), 4u);
    // The tags are gone, and so are the spaces in front of "+(": they show only in the position of
    // the second run.
    const std::vector<std::string> runs{"01:15:50", "+(", "00:04:50", ")"};
    const Color gold = *RichText::ParseColor("#f5f06c");
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].what, runs[i]);
        // Runs alternate between tagged and plain, starting with a tagged one. The tag's colour is
        // multiplied by the text's own, so the alpha of 0.5 holds for the gold runs too.
        const Color expected = (i % 2 == 0 ? gold : Color::White()) * Color{1, 1, 1, 0.5f};
        EXPECT_NEAR(calls[i].color.r, expected.r, 1e-4);
        EXPECT_NEAR(calls[i].color.b, expected.b, 1e-4);
        EXPECT_NEAR(calls[i].color.a, 0.5f, 1e-4);
        if (i > 0) {
            // Each run starts where the one before it ended or further right, with half a pixel
            // for rounding.
            EXPECT_GT(calls[i].quad[0].position.x, calls[i - 1].quad[1].position.x - 0.5f);
        }
    }
    // The two spaces before "+(" leave a visible gap.
    EXPECT_GT(calls[1].quad[0].position.x - calls[0].quad[1].position.x, 10.0f);
    // Centred as the plain text would be.
    const float left = calls.front().quad[0].position.x, right = calls.back().quad[1].position.x;
    EXPECT_NEAR((left + right) / 2, 640.0f, 2.0f);
    // PreferredSize must leave the tags out, or the plain width would be far larger than the drawn
    // one.
    const Vec2 plain = text.PreferredSize();
    EXPECT_NEAR(right - left, plain.x, 2.0f);
}

TEST_F(RichTextDrawTest, AScaledTextDrawsItsLettersAndBackingAtItsScale) {
    GameObject& root = MakeCanvas().Owner();
    auto height = [](const NullRenderBackend::Call& c) {
        return c.quad[2].position.y - c.quad[0].position.y;
    };
    std::vector<float> letters, boxes;
    for (float scale : {1.0f, 1.5f}) {
        // The parent's scale counts as the text's own does.
        GameObject& parent = Place(root, "parent", {640, 360}, {800, 200});
        parent.SetLocalScale({scale, scale, 1.0f});
        auto& text = Place(parent, "scaled", {400, 100}, {800, 100}).AddComponent<Text>();
        text.fontSize = 40;
        text.backing = {0, 0, 0, 0.8f};
        text.text = "+15";
        Frames(1);
        const auto calls = TextCalls();
        ASSERT_EQ(calls.size(), 1u);
        letters.push_back(height(calls[0]));
        for (const auto& c : null->Calls())
            if (c.kind == NullRenderBackend::Call::Kind::quad && c.color.a > 0.7f && c.color.r < 0.1f)
                boxes.push_back(height(c));
        parent.SetActive(false);
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(letters[1] / letters[0], 1.5f, 0.1f);
    EXPECT_NEAR(boxes[1] / boxes[0], 1.5f, 0.1f);
}

TEST_F(RichTextDrawTest, APlainTextIsOneDraw) {
    GameObject& root = MakeCanvas().Owner();
    auto& text = Place(root, "plain", {640, 360}, {800, 100}).AddComponent<Text>();
    // A tag that is never closed by ">" is ordinary text and is drawn as written.
    text.text = "00:00:00  <color";
    Frames(1);
    auto calls = TextCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "00:00:00  <color");
}

TEST_F(RichTextDrawTest, AWrappedTextBreaksAtSpacesToFitItsWidth) {
    auto font = Assets::Of(E()).Load<Font>(Text::DEFAULT_FONT);
    ASSERT_TRUE(font);
    // The width of a space is what two words with a space between them measure beyond two single
    // words.
    const float word = font->Measure("Привет", 20).x, space = font->Measure("Привет Привет", 20).x - 2 * word;
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::string wrapped;
    };
    // 2 * word + space + 1 holds two words with a pixel to spare, so a third goes to the next line
    // and the line break replaces its space. A word wider than the limit has no space to break at
    // and is left whole.
    const std::vector<Case> cases{
        {"fits", "Привет Привет", 2 * word + space + 1, "Привет Привет"},
        {"breaks", "Привет Привет Привет", 2 * word + space + 1, "Привет Привет\nПривет"},
        {"a long word stays whole", "Привет", word / 2, "Привет"},
        {"line breaks kept", "Привет\nПривет", 10 * word, "Привет\nПривет"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text::Wrapped(*font, c.text, 20, c.width), c.wrapped) << c.name;
}

}  // namespace
}  // namespace rv::platform
