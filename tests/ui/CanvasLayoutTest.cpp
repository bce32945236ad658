// Canvas scaling to the output and anchored rectangles.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Image.h"
#include "ui/UiTest.h"

namespace rv::platform {
namespace {

// Checks the canvas scale factor and the rectangles of anchored children, from canvas units
// through to output pixels. The scale test calls the function directly, while the fixture's tests
// build a canvas, place children on it and read their rectangles back. Canvas rectangles count y
// up from the bottom left and screen rectangles count y down from the top left, so the expected
// values differ in form between the tests.
class CanvasLayoutTest : public test::UiTest {};

TEST(CanvasScale, FollowsWidthHeightOrABlend) {
    struct Case {
        Vec2 reference;
        float match;
        Int2 screen;
        float scale;
    };
    // The blend is a geometric mean, not an arithmetic one. At 960x1080 the width ratio is 0.5 and
    // the height ratio 1, so a match of 0.5 gives sqrt(0.5), about 0.707, and not 0.75. An output
    // of 0x0 has to give 1 instead of a scale of zero.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, {1280, 720}, 2.0f / 3.0f},  // same aspect: every match agrees
        {{1920, 1080}, 0.0f, {3840, 2160}, 2.0f},
        {{1920, 1080}, 0.0f, {960, 1080}, 0.5f},  // width decides
        {{1920, 1080}, 1.0f, {960, 1080}, 1.0f},  // height decides
        {{1920, 1080}, 0.5f, {960, 1080}, std::sqrt(0.5f)},
        {{1920, 1080}, 0.5f, {0, 0}, 1.0f},  // no output yet
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor(c.reference, c.match, c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(CanvasLayoutTest, ReferencePixelsMapToTheWindowAtTwoSizes) {
    Canvas& canvas = MakeCanvas({1920, 1080});
    auto& box = canvas.Owner().CreateChild("box");
    auto& rt = box.AddComponent<RectTransform>();
    rt.AnchorAt({1, 1}, {-20, -20}, {200, 100});  // top-right corner, 20 px in
    box.AddComponent<Image>();
    Frames(1);

    struct Case {
        Int2 screen;
        ScreenRect expected;
    };
    // The box's left edge is 20 + 200 = 220 reference pixels from the right. At 1280x720 the scale
    // is 2/3, so x is 1280 - 146.67 = 1133.33, and y is 13.33 down from the top edge.
    const Case cases[] = {
        {{1280, 720}, {1280 - 220 * 2 / 3.0f, 20 * 2 / 3.0f, 200 * 2 / 3.0f, 100 * 2 / 3.0f}},
        {{3840, 2160}, {3840 - 440, 40, 400, 200}},
    };
    for (const Case& c : cases) {
        SetScreen(c.screen);
        auto r = Ui().ScreenRectOf(box);
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->x, c.expected.x, 0.01f);
        EXPECT_NEAR(r->y, c.expected.y, 0.01f);
        EXPECT_NEAR(r->w, c.expected.w, 0.01f);
        EXPECT_NEAR(r->h, c.expected.h, 0.01f);
        // What is drawn is where it is hit.
        Frames(1);
        // The image is the only thing drawn. The assertion has to stop the test here, because the
        // next lines index the first call.
        ASSERT_EQ(null->Calls().size(), 1u);
        EXPECT_NEAR(null->Calls()[0].quad[0].position.x, c.expected.x, 0.01f);
        EXPECT_NEAR(null->Calls()[0].quad[2].position.y, c.expected.y + c.expected.h, 0.01f);
        // One pixel inside the left edge hits the box and one pixel outside it hits nothing, which
        // pins the edge for input as well as for drawing.
        EXPECT_EQ(Ui().HitAt({c.expected.x + 1, c.expected.y + 1}), &box);
        EXPECT_EQ(Ui().HitAt({c.expected.x - 1, c.expected.y + 1}), nullptr);
    }
}

TEST_F(CanvasLayoutTest, AnchorsPlacePiecesInsideTheParent) {
    SetScreen({1920, 1080});
    Canvas& canvas = MakeCanvas({1920, 1080});
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        UiRect expected;
    };
    // The size is added to the span between the anchors. For the top band that span is 1920 by 0
    // at y 1080, so the width is 1920 - 40 = 1880 centred on 960, giving 20 to 1900. The pivot is
    // at the top edge, 5 below 1080, giving 1015 to 1075.
    const Case cases[] = {
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{1810, 1020}, {1910, 1070}}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{860, 490}, {1060, 590}}},
        {"stretched, 10 in", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{10, 10}, {1910, 1070}}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-40, 60}, {{20, 1015}, {1900, 1075}}},
        {"pivot off centre", {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0}, {100, 50}, {{960, 0}, {1060, 50}}},
    };
    for (const Case& c : cases) {
        auto& o = canvas.Owner().CreateChild(c.name);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        EXPECT_EQ(rt.CanvasRect(), c.expected) << c.name;
    }
}

TEST_F(CanvasLayoutTest, CornersStayInTheCornersOnAWiderScreenAndChildrenFollowScale) {
    SetScreen({2560, 1080});
    Canvas& canvas = MakeCanvas({1920, 1080});
    // The scale is 1080 / 1080 = 1, so the canvas is 2560 units wide and the corner's right edge
    // lies at 2560 - 10 = 2550.
    canvas.matchWidthOrHeight = 1;  // the height decides: the canvas grows wider
    auto& corner = canvas.Owner().CreateChild("corner");
    auto& rt = corner.AddComponent<RectTransform>();
    rt.AnchorAt({1, 1}, {-10, -10}, {100, 50});
    EXPECT_EQ(rt.CanvasRect(), (UiRect{{2450, 1020}, {2550, 1070}}));

    // Scale 2 about the pivot (its top-right corner); the child fills the left half.
    corner.SetLocalScale({2, 2, 1});
    auto& half = corner.CreateChild("half").AddComponent<RectTransform>();
    half.anchorMin = {0, 0};
    half.anchorMax = {0.5f, 1};
    // With nothing added to the anchor span, the child is exactly half its parent: 50 units of the
    // unscaled 100, which the parent's scale turns into 100.
    half.sizeDelta = {0, 0};
    EXPECT_EQ(rt.CanvasRect(), (UiRect{{2350, 970}, {2550, 1070}}));
    EXPECT_EQ(half.CanvasRect(), (UiRect{{2350, 970}, {2450, 1070}}));
    // Without a canvas there is no rectangle.
    auto& loose = S().CreateObject("loose").AddComponent<RectTransform>();
    EXPECT_EQ(loose.CanvasRect(), UiRect{});
}

}  // namespace
}  // namespace rv::platform
