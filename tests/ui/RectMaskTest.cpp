// A scroll view's viewport mask: what lies below it is cut to it, and takes presses only
// inside it.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "ui/UiTest.h"

namespace rv::platform {
namespace {

class RectMaskTest : public test::UiTest {};

TEST_F(RectMaskTest, MaskedGraphicsAreCutAndTakePressesOnlyInside) {
    GameObject& root = MakeCanvas().Owner();
    GameObject& viewport = Place(root, "viewport", {300, 300}, {200, 200});
    viewport.AddComponent<RectMask2D>();
    GameObject& inner = Place(viewport, "inner", {150, 100}, {200, 100});
    inner.AddComponent<Image>();
    auto& button = inner.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    GameObject& free = Place(viewport, "free", {100, 100}, {40, 40});
    free.AddComponent<Image>().maskable = false;
    Frames(1);
    bool sawInner = false, sawFree = false;
    for (const auto& call : null->Calls()) {
        if (call.kind != NullRenderBackend::Call::Kind::quad)
            continue;
        if (call.quad[1].position.x > 449.0f) {  // the inner image runs out to x 450
            sawInner = true;
            ASSERT_TRUE(call.clips.clipped);
            ASSERT_EQ(call.clips.rects.size(), 1u);
            EXPECT_EQ(call.clips.rects[0], (ScreenRect{200, 320, 200, 200}));
        } else if (call.quad[0].position.x < 300.0f &&
                   call.quad[1].position.x - call.quad[0].position.x < 41.0f) {
            sawFree = true;
            EXPECT_FALSE(call.clips.clipped);
        }
    }
    EXPECT_TRUE(sawInner);
    EXPECT_TRUE(sawFree);
    Click(Px({420, 300}));  // on the button, outside the viewport
    EXPECT_EQ(clicks, 0);
    Click(Px({380, 300}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rv::platform
