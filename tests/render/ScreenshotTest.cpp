// A small scene drawn offscreen and compared with a committed picture.
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

namespace rv::platform {
namespace {

// Adds nothing to the engine fixture. Tests that need pixels put in an SDL backend themselves.
class ScreenshotTest : public test::EngineTest {};

TEST_F(ScreenshotTest, SmallSceneMatchesItsReference) {
    RenderSystem& render = RenderSystem::Of(E());
    render.SetBackend(std::make_unique<SdlRenderBackend>(Int2{160, 120}));
    render.Layers().Set({"back", "front"});
    Assets& assets = Assets::Of(E());

    auto& cam = S().CreateObject("cam").AddComponent<Camera>();
    // The view is 6 units high over 120 px, and so 8 units wide over 160 px.
    cam.orthographicSize = 3;  // 20 px per unit
    cam.backgroundColor = {0.1f, 0.1f, 0.3f, 1};
    // Drawn in the wrong scene order on purpose: sorting puts red under green.
    auto& green = S().CreateObject("green").AddComponent<SpriteRenderer>();
    // Half transparent, and overlapping the red square from x = -1 to 0 and y = -0.5 to 1, so a
    // wrong drawing order or wrong blending changes the picture there.
    green.color = {0, 1, 0, 0.5f};
    green.size = {2, 2};
    green.sortingLayerName = "front";
    auto& red = S().CreateObject("red").AddComponent<SpriteRenderer>();
    red.color = Color::Red();
    red.size = {2, 2};
    red.sortingLayerName = "back";
    red.Owner().SetPosition(Vec2{-1, 0.5f});
    auto& hero = S().CreateObject("hero").AddComponent<SpriteRenderer>();
    hero.sprite = assets.Load<Sprite>("demo/hero_idle0.png");
    hero.Owner().SetPosition(Vec2{2, -1});
    hero.Owner().SetRotation(30);
    hero.sortingLayerName = "front";
    auto& masked = S().CreateObject("masked").AddComponent<SpriteRenderer>();
    masked.sprite = assets.Load<Sprite>("demo/stripes.png");
    masked.Owner().SetLocalScale({3, 3, 1});
    masked.Owner().SetPosition(Vec2{-2, -1.5f});
    masked.maskInteraction = Renderer::MaskInteraction::visibleInsideMask;
    auto& mask = S().CreateObject("mask").AddComponent<SpriteMask>();
    mask.Owner().SetPosition(Vec2{-2, -1.5f});
    // The mask shares the sprite's centre and lets through a window of 30 x 20 px.
    mask.size = {1.5f, 1};
    auto& text = S().CreateObject("text").AddComponent<TextRenderer>();
    text.font = assets.Load<Font>("DejaVuSans.ttf");
    text.text = "Hi!";
    text.fontSize = 20;
    text.characterSize = 0.3f;  // 0.6 units, 12 px per line
    text.color = Color::Yellow();
    text.Owner().SetPosition(Vec2{0, 2.2f});
    // Without a duration the line lasts one frame, which has to be the captured one. It runs 0.1
    // units, or 2 px, above the bottom edge.
    render.Debug().DrawLine({-3, -2.9f}, {3, -2.9f}, Color::White());

    // The capture has to be requested before the frame runs; the picture is saved afterwards.
    render.CaptureNextFrame();
    Frames(1);
    const auto out = dir.Path() / "small.png";
    ASSERT_TRUE(render.SaveCapture(out));
    // Small differences pass: the mean error must stay below 2 of 255, and fewer than 1% of the
    // 19200 pixels, that is under 192, may be clearly off.
    test::ExpectMatchesReference(out, "small_scene.png");
}

TEST_F(ScreenshotTest, NoCaptureWithoutPixels) {
    RenderSystem& render = RenderSystem::Of(E());
    render.CaptureNextFrame();
    Frames(1);
    EXPECT_FALSE(render.SaveCapture(dir.Path() / "none.png"));  // the null backend keeps none
    render.SetBackend(std::make_unique<SdlRenderBackend>(Int2{32, 32}));
    // This backend does have pixels, but the earlier request was for the frame before and does not
    // carry over, so there is still nothing to save.
    Frames(1);
    EXPECT_FALSE(render.SaveCapture(dir.Path() / "none.png"));  // not asked for this frame
}

}  // namespace
}  // namespace rv::platform
