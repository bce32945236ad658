// Rendering: draw order, materials and their keywords, masks, the camera, debug lines.
#include <gtest/gtest.h>

#include <numeric>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace rv::platform {
namespace {

class RenderTest : public test::EngineTest {
protected:
    RenderTest() { RenderSystem::Of(E()); }
    RenderSystem& R() { return RenderSystem::Of(E()); }
    // The cast is unchecked, so it holds only while the backend in place is a NullRenderBackend.
    // It is looked up on each call and therefore follows a SetBackend made in the middle of a
    // test.
    NullRenderBackend& Null() { return static_cast<NullRenderBackend&>(R().Backend()); }
    SpriteRenderer& Sprite(const std::string& name, const std::string& layer = "Default", int order = 0) {
        auto& r = S().CreateObject(name).AddComponent<SpriteRenderer>();
        r.sortingLayerName = layer;
        r.sortingOrder = order;
        return r;
    }
    // Asks the render system for its sorted list directly, so the order can be checked without
    // running a frame.
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> out;
        for (Renderer* r : R().SortedRenderers(E()))
            out.push_back(r->Owner().Name());
        return out;
    }
};

TEST_F(RenderTest, SortsByLayerThenOrderAndKeepsSceneOrderForEqualKeys) {
    // The position in this list decides what is drawn first. A layer outweighs the order within
    // it: "c" has -5 and still comes last, while "a1" has 100 and comes before everything on
    // layer2.
    R().Layers().Set({"layer1", "layer2", "layer3"});
    Sprite("c", "layer3", -5);
    Sprite("a2", "layer2", 0);
    Sprite("a1", "layer1", 100);
    Sprite("b", "layer2", 7);
    // Shares layer2 and order 0 with "a2" and "tie2". The three must come out in creation order,
    // before "b" with 7, although "b" was created between them.
    Sprite("tie1", "layer2", 0);
    Sprite("tie2", "layer2", 0);
    Sprite("default", "Default", 1000);  // Default goes first when the list does not place it
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"default", "a1", "a2", "tie1", "tie2", "b", "c"}));
    Frames(1);
    EXPECT_EQ(Null().Calls().size(), 7u);
}

TEST_F(RenderTest, UnknownLayerDrawsOnDefaultWithOneWarning) {
    R().Layers().Set({"Default", "top"});
    Sprite("top", "top");
    Sprite("lost", "nowhere", 5);
    // Both lost sprites fall back to Default and keep their own order there, 5 before 6. They
    // share one unknown name, so the log must hold a single warning, not one per sprite.
    Sprite("lost2", "nowhere", 6);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"lost", "lost2", "top"}));
    EXPECT_EQ(Log::Instance().Count("Unknown sorting layer 'nowhere'"), 1u);
}

TEST_F(RenderTest, OnlyRenderersInPlayAreDrawn) {
    Sprite("shown");
    // Four ways to be out of play follow: a disabled component, an inactive object, a template,
    // and a child that was not switched off itself but sits under an inactive parent.
    Sprite("disabled").SetEnabled(false);
    Sprite("inactive").Owner().SetActive(false);
    S().CreateTemplate("template").AddComponent<SpriteRenderer>();
    GameObject& parent = S().CreateObject("parent");
    parent.CreateChild("child").AddComponent<SpriteRenderer>();
    parent.SetActive(false);
    Frames(1);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"shown"}));
    // The list and the backend must agree: what sorting leaves out is not drawn in the frame
    // either.
    EXPECT_EQ(Null().Calls().size(), 1u);
}

TEST_F(RenderTest, CameraMapsWorldToScreenAndKeepsItsHeightWhenResized) {
    GameObject& cam = S().CreateObject("cam");
    cam.SetTag(Camera::MAIN_CAMERA_TAG);
    cam.SetPosition(Vec2{10, 20});
    cam.AddComponent<Camera>().orthographicSize = 5;
    // orthographicSize is half the visible height, so 5 gives 10 units over 100 px, which is 10 px
    // per unit and a view 20 units wide.
    Null().SetSize({200, 100});
    RenderView v = R().CurrentView(E());
    EXPECT_FLOAT_EQ(v.PixelsPerUnit(), 10.0f);
    Vec2 center = v.WorldToScreen({10, 20});
    EXPECT_FLOAT_EQ(center.x, 100.0f);
    EXPECT_FLOAT_EQ(center.y, 50.0f);
    Vec2 upRight = v.WorldToScreen({11, 21});  // y up in the world, down on screen
    EXPECT_FLOAT_EQ(upRight.x, 110.0f);
    EXPECT_FLOAT_EQ(upRight.y, 40.0f);
    // The height stays at 10 units, now at 40 px each. The width follows the shape of the screen:
    // 400 / 40 = 10 units, down from 20.
    Null().SetSize({400, 400});
    RenderView w = R().CurrentView(E());
    EXPECT_FLOAT_EQ(w.WorldSize().y, 10.0f);
    EXPECT_FLOAT_EQ(w.WorldSize().x, 10.0f);
    cam.SetRotation(90);
    RenderView r = R().CurrentView(E());
    // Going to the screen and back must return the starting point, which fails if the two
    // directions treat the camera's rotation differently. The tolerance allows for rounding in the
    // trigonometry.
    Vec2 back = r.ScreenToWorld(r.WorldToScreen({13, 17}));
    EXPECT_NEAR(back.x, 13.0f, 1e-4);
    EXPECT_NEAR(back.y, 17.0f, 1e-4);
}

TEST_F(RenderTest, SpriteQuadFollowsTransformAndTint) {
    Null().SetSize({100, 100});
    auto& cam = S().CreateObject("cam").AddComponent<Camera>();
    cam.orthographicSize = 5;  // 10 px per unit, origin at the centre
    auto& r = Sprite("s");
    r.size = {2, 1};
    r.color = {1, 0.5f, 0.25f, 0.5f};
    r.Owner().SetPosition(Vec2{1, 1});
    // Size times scale gives 4 x 2 units. Centred on (1, 1), the quad reaches from x = -1 to 3 and
    // from y = 0 to 2.
    r.Owner().SetLocalScale({2, 2, 1});
    Frames(1);
    ASSERT_EQ(Null().Calls().size(), 1u);
    const auto& q = Null().Calls()[0].quad;
    EXPECT_FLOAT_EQ(q[0].position.x, 50 + 10 - 20);  // top-left: x = 1 - 2, y = 1 + 1
    EXPECT_FLOAT_EQ(q[0].position.y, 50 - 20);
    // Corner 2 lies opposite corner 0, at the bottom right: x = 3 is 30 px right of the centre,
    // and y = 0 is the centre line.
    EXPECT_FLOAT_EQ(q[2].position.x, 50 + 30);
    EXPECT_FLOAT_EQ(q[2].position.y, 50);
    EXPECT_EQ(Null().Calls()[0].color, (Color{1, 0.5f, 0.25f, 0.5f}));
}

TEST_F(RenderTest, LineQuadsFollowTheTransformMeetEdgeToEdgeAndRunThroughTheColours) {
    Null().SetSize({100, 100});
    auto& cam = S().CreateObject("cam").AddComponent<Camera>();
    cam.orthographicSize = 5;  // 10 px per unit, origin at the centre
    auto& line = S().CreateObject("line").AddComponent<LineRenderer>();
    line.points = {{0, 0}, {1, 0}, {2, 0}};
    line.width = 0.4f;  // world units: the object's scale leaves it as it is
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    line.Owner().SetPosition(Vec2{-1, 1});
    line.Owner().SetLocalScale({2, 2, 1});
    Frames(1);
    ASSERT_EQ(Null().Calls().size(), 2u) << "one quad per piece";
    const auto& a = Null().Calls()[0].quad;
    const auto& b = Null().Calls()[1].quad;
    EXPECT_FLOAT_EQ(a[0].position.x, 40);  // from x = -1 to 1 in the world, 0.2 either side of y = 1
    EXPECT_FLOAT_EQ(a[0].position.y, 38);
    EXPECT_FLOAT_EQ(a[2].position.x, 60);
    EXPECT_FLOAT_EQ(a[2].position.y, 42);
    EXPECT_EQ(a[1].position, b[0].position) << "the pieces share their joint";
    EXPECT_EQ(a[2].position, b[3].position);
    EXPECT_FLOAT_EQ(b[2].position.x, 80);
    EXPECT_FLOAT_EQ(Null().Calls()[0].color.r, 0.75f);
    EXPECT_FLOAT_EQ(Null().Calls()[1].color.b, 0.75f);

    line.points = {{0, 0}};
    Frames(1);
    EXPECT_TRUE(Null().Calls().empty()) << "a single point draws nothing";
}

TEST_F(RenderTest, OwnMaterialIsCopiedOnFirstUseAndCopiesWithTheObject) {
    auto shared = std::make_shared<Material>();
    auto& a = Sprite("a");
    auto& b = Sprite("b");
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // The first GetMaterial gives "a" a material of its own in place of the shared one. The next
    // call must return that same copy, or the keyword set here would be lost.
    a.GetMaterial().EnableKeyword(Material::FADE_ON);
    EXPECT_TRUE(a.GetMaterial().IsKeywordEnabled(Material::FADE_ON));
    EXPECT_FALSE(shared->IsKeywordEnabled(Material::FADE_ON));
    // "b" has only been given the shared material and never asked for its own, so it still points
    // to the original.
    EXPECT_EQ(b.SharedMaterial(), shared);
    GameObject& copy = E().Instantiate(a.Owner());
    auto* c = copy.GetComponent<SpriteRenderer>();
    // The clone needs a separate material that starts with the same state. If both objects held
    // one material, changing an effect on the clone would change the original too.
    EXPECT_NE(c->SharedMaterial(), a.SharedMaterial());
    EXPECT_TRUE(c->SharedMaterial()->IsKeywordEnabled(Material::FADE_ON));
}

TEST_F(RenderTest, FlickerBlinksAndFadeFadesOnGameTime) {
    auto& r = Sprite("s");
    Material& m = r.GetMaterial();
    m.SetFloat("_FlickerRate", 5);  // 0.2 s period: 0.1 s shown, 0.1 s dim
    m.SetFloat("_FlickerAlpha", 0.25f);
    m.EnableKeyword(Material::FLICKER_ON);
    // No frame runs between enabling the keyword and this reading, so the offsets below count from
    // the moment the flicker was switched on.
    const double t0 = E().GetTime().Now();
    struct Case {
        double at;
        float alpha;
    };
    // The samples sit in the middle of each half period, away from the switching points: 0.05 is
    // shown, 0.15 is dim, and 0.25 and 0.35 are the same places one period later.
    for (Case c : {Case{0.05, 1.0f}, Case{0.15, 0.25f}, Case{0.25, 1.0f}, Case{0.35, 0.25f}})
        EXPECT_FLOAT_EQ(m.EffectAlpha(t0 + c.at), c.alpha) << "at " << c.at;
    m.DisableKeyword(Material::FLICKER_ON);
    EXPECT_FLOAT_EQ(m.EffectAlpha(t0 + 0.15), 1.0f);

    m.SetFloat("_FadeDuration", 1.0f);
    m.EnableKeyword(Material::FADE_ON);
    m.EnableKeyword(Material::FADE_ON);  // enabling again does not restart the fade
    // Thirty frames at 60 per second are half of the one-second fade, so alpha is about 0.5. The
    // tolerance of 0.02 is a little more than one frame's step of 1/60.
    Frames(30);
    EXPECT_NEAR(m.EffectAlpha(E().GetTime().Now()), 0.5f, 0.02f);
    // With the time scale at zero game time stands still, so thirty more frames must leave the
    // fade where it was.
    E().GetTime().SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(m.EffectAlpha(E().GetTime().Now()), 0.5f, 0.02f);
    E().GetTime().SetTimeScale(1);
    // That makes 70 frames of running game time, about 1.17 seconds. The fade has to stop at 0 and
    // not go on to about -0.17.
    Frames(40);
    EXPECT_FLOAT_EQ(m.EffectAlpha(E().GetTime().Now()), 0.0f);
    Null().BeginFrame({});
    Frames(1);
    EXPECT_TRUE(Null().Calls().empty());  // fully faded sprites are skipped
}

// Overlapping parts count twice, so the sum equals the covered area only when the rectangles are
// disjoint.
float Area(const std::vector<ScreenRect>& rects) {
    return std::accumulate(rects.begin(), rects.end(), 0.0f,
                           [](float a, const ScreenRect& r) { return a + r.w * r.h; });
}

TEST_F(RenderTest, MasksClipInsideOrOutside) {
    Null().SetSize({100, 100});
    S().CreateObject("cam").AddComponent<Camera>().orthographicSize = 5;
    auto& m1 = S().CreateObject("mask1").AddComponent<SpriteMask>();
    m1.size = {2, 2};  // 20 x 20 px at the centre
    auto& m2 = S().CreateObject("mask2").AddComponent<SpriteMask>();
    // Three units right at 10 px each puts the centre at (80, 50), so this mask of 10 x 10 px
    // starts at (75, 45).
    m2.Owner().SetPosition(Vec2{3, 0});
    m2.size = {1, 1};
    // The three sprites share layer and order, so scene order makes them calls 0, 1 and 2 in the
    // checks below.
    Sprite("plain");
    Sprite("inside").maskInteraction = Renderer::MaskInteraction::visibleInsideMask;
    Sprite("outside").maskInteraction = Renderer::MaskInteraction::visibleOutsideMask;
    Frames(1);
    const auto& calls = Null().Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].clips.clipped);
    ASSERT_TRUE(calls[1].clips.clipped);
    ASSERT_EQ(calls[1].clips.rects.size(), 2u);
    EXPECT_EQ(calls[1].clips.rects[0], (ScreenRect{40, 40, 20, 20}));
    EXPECT_EQ(calls[1].clips.rects[1], (ScreenRect{75, 45, 10, 10}));
    ASSERT_TRUE(calls[2].clips.clipped);
    // The screen has 10000 square pixels; less 400 for the first mask and 100 for the second, 9500
    // remain.
    EXPECT_FLOAT_EQ(Area(calls[2].clips.rects), 100 * 100 - 400 - 100);
    // The right total could also come from rectangles in the wrong place, so each one is checked
    // against both masks as well.
    for (const ScreenRect& r : calls[2].clips.rects) {
        EXPECT_TRUE(ScreenRect::Intersect(r, calls[1].clips.rects[0]).Empty());
        EXPECT_TRUE(ScreenRect::Intersect(r, calls[1].clips.rects[1]).Empty());
    }
    // One mask goes by its component and the other by its object. Both ways must take it out of
    // the clipping, which leaves the outside sprite the full screen.
    m1.SetEnabled(false);
    m2.Owner().SetActive(false);
    Frames(1);
    EXPECT_TRUE(Null().Calls()[1].clips.rects.empty());  // inside no mask: nothing shows
    EXPECT_FLOAT_EQ(Area(Null().Calls()[2].clips.rects), 100 * 100);
}

TEST_F(RenderTest, DebugLinesLastTheirTimeAndTheListShowsUntilCleared) {
    DebugDraw& d = R().Debug();
    d.DrawLine({0, 0}, {1, 1}, Color::Red());          // one frame
    d.DrawLine({0, 0}, {2, 2}, Color::Green(), 0.5f);  // half a second
    d.AddToList({{0, 0}, {3, 3}, Color::Blue()});
    // Counts the line calls of the latest frame: the recorded calls do not add up from frame to
    // frame, as the falling numbers below show.
    auto lines = [&] {
        size_t n = 0;
        for (const auto& c : Null().Calls())
            n += c.kind == NullRenderBackend::Call::Kind::line;
        return n;
    };
    Frames(1);
    EXPECT_EQ(lines(), 3u);
    Frames(1);
    EXPECT_EQ(lines(), 2u);
    // That is 32 frames, about 0.53 seconds, so the half-second line has run out and the listed
    // line, which has no duration, is left.
    Frames(30);
    EXPECT_EQ(lines(), 1u);
    // Hiding keeps the list: once shown again, the old line is back and makes two with the one
    // added then.
    d.show = false;
    Frames(1);
    EXPECT_EQ(lines(), 0u);
    d.show = true;
    d.AddToList({{0, 0}, {4, 4}, Color::Blue()});
    Frames(1);
    EXPECT_EQ(lines(), 2u);
    d.ClearList();
    Frames(1);
    EXPECT_EQ(lines(), 0u);
}

TEST_F(RenderTest, ListedLinesGoAfterTheirDurationAndEveryLineGoesWithItsScene) {
    DebugDraw& d = R().Debug();
    auto lines = [&] {
        size_t n = 0;
        for (const auto& c : Null().Calls())
            n += c.kind == NullRenderBackend::Call::Kind::line;
        return n;
    };
    // A debug view that appends a path every frame for two seconds, each for half a second.
    for (int frame = 0; frame < 120; ++frame) {
        // Half a second is about 30 frames. With one line added and one expiring per frame, the
        // list settles near 30, hence the bounds 29 and 31; without expiry it would reach 120.
        d.AddToList({{0, 0}, {1, 1}, Color::Red(), 0.5f});
        Frames(1);
        EXPECT_LE(d.lines.size(), 31u) << "frame " << frame << ": the list must not grow for ever";
    }
    EXPECT_GE(d.lines.size(), 29u);
    Frames(31);
    EXPECT_TRUE(d.lines.empty());
    EXPECT_EQ(lines(), 0u);

    d.AddToList({{0, 0}, {2, 2}, Color::Blue()});  // until cleared
    // Neither line would end by itself within the next two frames, so the scene change alone
    // explains their going.
    d.DrawLine({0, 0}, {3, 3}, Color::Green(), 60.0f);
    Frames(1);
    EXPECT_EQ(lines(), 2u);
    E().RegisterScene("Next", [](platform::Scene&) {});
    E().LoadScene("Next");
    Frames(1);
    EXPECT_TRUE(d.lines.empty()) << "the list does not outlive its scene";
    EXPECT_EQ(d.TimedCount(), 0u);
    EXPECT_EQ(lines(), 0u);
}

TEST_F(RenderTest, WithoutRecordingNothingIsDrawnAndTimedLinesStillRunOut) {
    Sprite("a");
    // The second argument switches recording off. The backend is still a NullRenderBackend, so
    // Null() stays valid.
    R().SetBackend(std::make_unique<NullRenderBackend>(Int2{640, 360}, false));
    R().Debug().DrawLine({0, 0}, {2, 2}, Color::Green(), 0.5f);
    // Forty frames are about 0.67 seconds, longer than the line's half second.
    Frames(40);
    EXPECT_TRUE(Null().Calls().empty());
    R().SetBackend(std::make_unique<NullRenderBackend>(Int2{640, 360}));
    Frames(1);
    // The recording backend sees just the sprite. Had the line's time stood still while nothing
    // was recorded, there would be a second call here.
    ASSERT_EQ(Null().Calls().size(), 1u);
    EXPECT_EQ(Null().Calls()[0].kind, NullRenderBackend::Call::Kind::quad);
}

TEST(ScreenRectTest, SubtractLeavesTheRestInBands) {
    ScreenRect from{0, 0, 10, 10};
    struct Case {
        ScreenRect cut;
        float area;
        size_t pieces;
    };
    // A hole inside leaves four pieces and 100 - 9 = 91. A cut over everything leaves none, and
    // one that misses leaves the whole. The last two each take half, the final one reaching past
    // the edges, where the part outside must not count.
    for (Case c : {Case{{2, 2, 3, 3}, 91, 4}, Case{{-5, -5, 30, 30}, 0, 0}, Case{{20, 20, 2, 2}, 100, 1},
                   Case{{0, 0, 10, 5}, 50, 1}, Case{{5, -1, 10, 20}, 50, 1}}) {
        auto rest = ScreenRect::Subtract(from, c.cut);
        EXPECT_FLOAT_EQ(Area(rest), c.area);
        EXPECT_EQ(rest.size(), c.pieces);
    }
}

}  // namespace
}  // namespace rv::platform
