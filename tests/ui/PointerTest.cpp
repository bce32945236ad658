// Presses routed front to back: the topmost object hit decides, widgets not interactable
// swallow presses, inactive, disabled and template objects are neither hit nor drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiTest.h"

namespace rv::platform {
namespace {

// Sends mouse and finger input at canvas points converted by Px, steps frames so that the UI
// handles it, and judges the routing by click counters, by HitAt and PressTargetAt, and by the
// draw calls the null backend recorded. Input takes effect in the next frame, so a state or a draw
// is checked after Frames. The tests go from one button to overlapping siblings, stacked canvases,
// hidden widgets and several pointers at once, then to tinting, draw order and listeners that
// change the scene.
class PointerTest : public test::UiTest {
protected:
    // The listener holds a reference to clicks, so the counter must outlive the button. The Image
    // is the graphic that is hit, drawn and tinted; a Button on its own draws nothing.
    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, int& clicks) {
        auto& o = Place(parent, name, center, size);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        b.onClick.Subscribe([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(PointerTest, ButtonClicksOnlyWhenPressAndReleaseAreOnIt) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas.Owner(), "play", {200, 200}, {100, 60}, clicks);
    // The button is 100 wide around x 200, so it spans 150 to 250: edge at 240 is still on it, off
    // at 400 is well clear.
    const Vec2 on = Px({200, 200}), off = Px({400, 400}), edge = Px({240, 200});
    struct Case {
        const char* name;
        Vec2 down, drag, up;
        bool oneFrame;
        int clicks;
    };
    // The places of press and release decide, not the way between them: leaving the button and
    // coming back still clicks, while arriving with the press made elsewhere does not.
    const Case cases[] = {
        {"press and release on it", on, on, edge, false, 1},
        {"both in one frame", on, on, on, true, 1},
        {"released elsewhere", on, off, off, false, 0},
        {"dragged out and back", on, off, on, false, 1},
        {"pressed elsewhere, released on it", off, on, on, false, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        MouseDown(c.down);
        // In the one-frame case press and release are both waiting when the single frame runs, so
        // neither may be lost; its drag position is not used.
        if (!c.oneFrame) {
            Frames(1);
            MouseMove(c.drag);
            Frames(1);
        }
        MouseUp(c.up);
        Frames(1);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(PointerTest, TopmostHitTakesThePressAndNonInteractableWidgetsSwallowIt) {
    Canvas& canvas = MakeCanvas();
    int backClicks = 0, frontClicks = 0;
    Button& back = MakeButton(canvas.Owner(), "back", {200, 200}, {200, 100}, backClicks);
    Button& front = MakeButton(canvas.Owner(), "front", {280, 200}, {200, 100}, frontClicks);
    // back spans x 100 to 300 and front 180 to 380, so 250 lies on both and 120 on back alone.
    const Vec2 overlap = Px({250, 200}), backOnly = Px({120, 200});

    Click(overlap);
    EXPECT_EQ(frontClicks, 1);  // the later sibling is drawn on top
    EXPECT_EQ(backClicks, 0);

    front.interactable = false;
    Click(overlap);
    Click(backOnly);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);  // the press on the overlap went nowhere
    // PressTargetAt names the widget that would get the press, and is null here although front
    // lies under the point. HitAt, used below, names the topmost object hit instead.
    EXPECT_EQ(Ui().PressTargetAt(overlap), nullptr);

    // An inactive object drops out of the hit test altogether, unlike one that is merely not
    // interactable, so the same point now reaches back.
    front.Owner().SetActive(false);
    Click(overlap);
    EXPECT_EQ(backClicks, 2);
    EXPECT_EQ(Ui().HitAt(overlap), &back.Owner());

    // A panel above both blocks them; one that is not a raycast target lets presses through.
    auto& panel = Place(canvas.Owner(), "panel", {250, 200}, {600, 400});
    // The panel has no button, yet its image alone is enough to stop the press.
    auto& image = panel.AddComponent<Image>();
    Click(overlap);
    EXPECT_EQ(backClicks, 2);
    image.raycastTarget = false;
    Click(overlap);
    EXPECT_EQ(backClicks, 3);
}

TEST_F(PointerTest, ChildrenRouteToTheirButtonAndCanvasesStackBySortingOrder) {
    // The overlay canvas is made first but sorts above.
    Canvas& overlay = MakeCanvas({1280, 720}, "overlay");
    overlay.sortingOrder = 5;
    Canvas& hud = MakeCanvas({1280, 720}, "hud");
    int hudClicks = 0, overlayClicks = 0;
    Button& hudButton = MakeButton(hud.Owner(), "hudButton", {200, 200}, {200, 100}, hudClicks);
    // Children are placed in their parent's rectangle.
    auto& icon = Place(hudButton.Owner(), "icon", {100, 50}, {40, 40});
    icon.AddComponent<Image>();
    auto& label = Place(hudButton.Owner(), "label", {100, 50}, {200, 100});
    label.AddComponent<Text>().text = "Go";

    Click(Px({200, 200}));  // on the icon and under the label
    EXPECT_EQ(hudClicks, 1);
    // The label fills the button and is the later sibling, but its Text does not take the hit, so
    // the icon's Image does. The icon has no button of its own, which is why the click went up to
    // hudButton.
    EXPECT_EQ(Ui().HitAt(Px({200, 200})), &icon);

    // The small overlay button covers x 175 to 225, so it takes the press at 200 although the hud
    // canvas was made later.
    MakeButton(overlay.Owner(), "overlayButton", {200, 200}, {50, 50}, overlayClicks);
    Click(Px({200, 200}));
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(hudClicks, 1);

    // Disabling the canvas component is enough to take its widgets out of the routing; their
    // objects stay active.
    overlay.SetEnabled(false);
    Click(Px({200, 200}));
    EXPECT_EQ(hudClicks, 2);
}

TEST_F(PointerTest, InactiveDisabledAndTemplateWidgetsAreNeitherHitNorDrawn) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    Button& inactive = MakeButton(canvas.Owner(), "inactive", {100, 100}, {80, 80}, clicks);
    inactive.Owner().SetActive(false);
    auto& group = Place(canvas.Owner(), "template", {300, 100}, {80, 80});
    // Its centre of (40, 40) inside the 80 by 80 group puts it at (300, 100) on the canvas, the
    // second point clicked below.
    Button& inTemplate = MakeButton(group, "inTemplate", {40, 40}, {80, 80}, clicks);
    group.SetTemplate(true);
    Button& disabled = MakeButton(canvas.Owner(), "disabled", {500, 100}, {80, 80}, clicks);
    disabled.SetEnabled(false);
    // The image is switched off along with the button, so that nothing is left to hit or draw at
    // this point.
    disabled.Owner().GetComponent<Image>()->SetEnabled(false);

    for (Vec2 at : {Vec2{100, 100}, Vec2{300, 100}, Vec2{500, 100}}) {
        Click(Px(at));
        EXPECT_EQ(Ui().HitAt(Px(at)), nullptr) << at.x;
    }
    // The three buttons share one counter, so a single check covers them.
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_TRUE(null->Calls().empty());
    (void)inTemplate;

    // A copy of the template is in play, and does not call the original's listeners.
    GameObject& copy = E().Instantiate(group);
    Frames(1);
    EXPECT_EQ(null->Calls().size(), 1u);  // the copy's button image; the group has no graphic
    int copyClicks = 0;
    // The copy keeps the template's place and child order, so its button is child 0 and answers at
    // (300, 100).
    copy.Child(0).GetComponent<Button>()->onClick.Subscribe([&] { ++copyClicks; });
    Click(Px({300, 100}));
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, EachFingerAndTheMouseIsAPointerOfItsOwn) {
    Canvas& canvas = MakeCanvas();
    int left = 0, right = 0;
    MakeButton(canvas.Owner(), "left", {200, 200}, {100, 100}, left);
    MakeButton(canvas.Owner(), "right", {600, 200}, {100, 100}, right);
    // Finger 1 and the mouse go down in the same frame on different buttons, and each press must
    // be remembered for its own pointer.
    Finger(SDL_FINGERDOWN, 1, Px({200, 200}));
    MouseDown(Px({600, 200}));
    Frames(1);
    Finger(SDL_FINGERDOWN, 2, Px({600, 200}));  // the mouse holds this one already
    // Released 10 px off in both directions, still on the left button, so it counts.
    Finger(SDL_FINGERUP, 1, Px({210, 190}));
    Frames(1);
    EXPECT_EQ(left, 1);
    Finger(SDL_FINGERUP, 2, Px({600, 200}));
    MouseUp(Px({900, 200}));  // the mouse lets go elsewhere
    Frames(1);
    // The mouse's press ends at x 900, off the button, and adds nothing. A count of 2 or 0 would
    // mean that the two pointers had been mixed up.
    EXPECT_EQ(right, 1);  // the second finger's own press and release
}

TEST_F(PointerTest, StateTintsTheTargetGraphic) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    Button& b = MakeButton(canvas.Owner(), "b", {200, 200}, {100, 100}, clicks);
    Image& image = *b.Owner().GetComponent<Image>();
    // The pointer is parked off the button first, so that the normal state does not depend on
    // where it was before.
    MouseMove(Px({600, 600}));
    Frames(1);
    EXPECT_EQ(b.CurrentState(), Selectable::State::normal);
    MouseMove(Px({200, 200}));
    Frames(1);
    EXPECT_EQ(b.CurrentState(), Selectable::State::highlighted);
    MouseDown(Px({200, 200}));
    Frames(1);
    EXPECT_EQ(b.CurrentState(), Selectable::State::pressed);
    // The state colour goes into tint, apart from the image's own color.
    EXPECT_EQ(image.tint, b.pressedColor);
    MouseMove(Px({600, 600}));  // held, but no longer over it
    Frames(1);
    EXPECT_FALSE(b.IsPressed());
    MouseUp(Px({600, 600}));
    b.interactable = false;
    Frames(1);
    EXPECT_EQ(image.tint, b.disabledColor);
    // The tint also reaches the backend, not just the widget's field.
    EXPECT_EQ(null->Calls().at(0).color, b.disabledColor);
}

TEST_F(PointerTest, UiIsDrawnAfterTheWorldAndTheDebugLines) {
    auto& world = S().CreateObject("world").AddComponent<SpriteRenderer>();
    world.color = Color::Red();
    // The line is queued before the canvas exists, and the sprite, the line and the image make one
    // call each, so the order of the three calls is the drawing order.
    RenderSystem::Of(E()).Debug().DrawLine({0, 0}, {1, 1}, Color::White());
    Canvas& canvas = MakeCanvas();
    auto& ui = Place(canvas.Owner(), "ui", {100, 100}, {10, 10}).AddComponent<Image>();
    ui.color = Color::Blue();
    Frames(1);
    const auto& calls = null->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].color, Color::Red());
    EXPECT_EQ(calls[1].kind, NullRenderBackend::Call::Kind::line);
    EXPECT_EQ(calls[2].color, Color::Blue());
}

TEST_F(PointerTest, ListenersRunInTheUpdatePhaseAndMayLoadScenes) {
    // Records its frame updates beside the clicks: made before the canvas, it updates first.
    struct Recorder : ComponentOf<Recorder> {
        std::vector<std::string>* log = nullptr;
        void Update() override { log->push_back("update"); }
    };
    std::vector<std::string> log;
    // The component writes through this pointer every frame, so log has to live as long as the
    // scene does.
    S().CreateObject("recorder").AddComponent<Recorder>().log = &log;
    E().RegisterScene("Next", [](Scene& s) { s.CreateObject("next"); });
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    Button& b = MakeButton(canvas.Owner(), "b", {200, 200}, {100, 100}, clicks);
    b.onClick.Subscribe([&] {
        log.push_back("click");
        // The load is asked for while the button is still running its listeners, so the scene that
        // owns the button must survive until they return.
        E().LoadScene("Next");
    });
    // Press and release share one frame, so exactly one update and one click are logged. A
    // listener run as soon as the input arrives would put the click first.
    MouseDown(Px({200, 200}));
    MouseUp(Px({200, 200}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "click"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(S().Find("next"), nullptr);
    Frames(2);  // the old scene's widgets are gone without trouble
    EXPECT_EQ(Ui().HitAt(Px({200, 200})), nullptr);
}

}  // namespace
}  // namespace rv::platform
