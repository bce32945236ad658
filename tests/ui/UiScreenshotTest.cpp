// A small HUD drawn offscreen over a world sprite and compared with a committed picture.
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/ImageCompare.h"
#include "ui/UiTest.h"

namespace rv::platform {
namespace {

// Draws one small HUD with a real renderer and compares the frame with a stored picture. The test
// sets the output size, places a world sprite, then builds a panel, bars, a button, a toggle and a
// joystick through the Corner and Label helpers. The joystick is then dragged with the mouse, and
// the frame drawn while it is held is captured, saved and compared. Changing a size, colour or
// position here changes the picture, so the reference has to change with it.
class UiScreenshotTest : public test::UiTest {
protected:
    // The position is an offset from the given corner in canvas units with y upwards, so it is
    // negative when going inwards from the right or the top: {10, -10} from {0, 1} lies 10 right
    // and 10 down.
    static GameObject& Corner(GameObject& parent, const std::string& name, Vec2 corner, Vec2 position,
                              Vec2 size, Color color) {
        auto& o = parent.CreateChild(name);
        o.AddComponent<RectTransform>().AnchorAt(corner, position, size);
        o.AddComponent<Image>().color = color;
        return o;
    }
    // The text area stretches over the parent, so the alignment alone decides where the words sit
    // in it. The text is returned for the caller to colour.
    static Text& Label(GameObject& parent, const std::string& text, int size, TextAnchor alignment) {
        auto& o = parent.CreateChild("label");
        o.AddComponent<RectTransform>().Stretch(4);
        auto& t = o.AddComponent<Text>();
        t.text = text;
        t.fontSize = size;
        t.alignment = alignment;
        return t;
    }
};

TEST_F(UiScreenshotTest, SmallHudMatchesItsReference) {
    RenderSystem& render = RenderSystem::Of(E());
    render.SetBackend(std::make_unique<SdlRenderBackend>(Int2{320, 180}));
    // The backend, the fixture's screen and the input must agree on one size, or the pointer would
    // miss what is drawn.
    screen = {320, 180};
    Input::Of(E()).SetScreenSize(320, 180);

    auto& cam = S().CreateObject("cam").AddComponent<Camera>();
    cam.orthographicSize = 3;
    cam.backgroundColor = {0.1f, 0.1f, 0.3f, 1};
    auto& world = S().CreateObject("world").AddComponent<SpriteRenderer>();
    world.color = Color::Red();
    world.size = {3, 3};
    world.Owner().SetPosition(Vec2{-2, 1.5f});  // partly under the panel

    // With half the scale, the 300 by 70 panel covers 150 by 35 pixels.
    Canvas& canvas = MakeCanvas({640, 360});  // drawn at half size
    GameObject& root = canvas.Owner();
    // Top left: a translucent panel over the world with a Cyrillic and Latin title.
    auto& panel = Corner(root, "panel", {0, 1}, {10, -10}, {300, 70}, {0, 0, 0, 0.6f});
    Label(panel, "Уровень 1\nLevel 1", 26, TextAnchor::middleLeft).color = Color::Yellow();
    // Top right: a score bar at 60 % with its handle, and a vertical energy gauge at 30 %.
    auto& bar = Corner(root, "bar", {1, 1}, {-60, -20}, {240, 24}, {0.2f, 0.2f, 0.2f, 1});
    auto& slider = bar.AddComponent<Slider>();
    auto& fill = bar.CreateChild("fill");
    fill.AddComponent<RectTransform>().Stretch();
    fill.AddComponent<Image>().color = Color::Green();
    auto& knob = bar.CreateChild("handle");
    knob.AddComponent<RectTransform>().sizeDelta = {12, 36};
    knob.AddComponent<Image>();
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = knob.GetComponent<RectTransform>();
    // Set once both parts are attached: 0.6 of the 240 wide bar gives a fill of 144 units, or 72
    // pixels.
    slider.SetValue(0.6f);
    auto& gauge = Corner(root, "gauge", {1, 1}, {-20, -20}, {24, 160}, Color::Blue());
    // A filled image draws part of itself and needs no slider: 0.3 of 160 is 48 units, or 24
    // pixels.
    gauge.GetComponent<Image>()->type = Image::Type::filled;
    gauge.GetComponent<Image>()->fillMethod = Image::FillMethod::vertical;
    gauge.GetComponent<Image>()->fillAmount = 0.3f;
    // Bottom right: a button with a label and the hero's picture; a toggle that is on.
    auto& play = Corner(root, "play", {1, 0}, {-20, 20}, {180, 70}, {1, 0.55f, 0.1f, 1});
    play.AddComponent<Button>();
    Label(play, "Играть", 30, TextAnchor::middleRight).color = Color::Black();
    auto& hero = Corner(play, "hero", {0, 0.5f}, {8, 0}, {54, 54}, Color::White());
    hero.GetComponent<Image>()->sprite = Assets::Of(E()).Load<Sprite>("demo/hero_idle0.png");
    // Stops here if the picture did not load, which is clearer than a mismatch in the final
    // comparison.
    ASSERT_TRUE(hero.GetComponent<Image>()->sprite);
    auto& box = Corner(root, "debugMode", {1, 0}, {-220, 20}, {40, 40}, Color::White());
    auto& toggle = box.AddComponent<Toggle>();
    auto& mark = Corner(box, "mark", {0.5f, 0.5f}, {0, 0}, {24, 24}, Color::Black());
    toggle.graphic = mark.GetComponent<Image>();
    // The mark is attached first, so switching on makes it visible.
    toggle.SetIsOn(true);
    // Bottom left: the joystick, held to the upper right.
    auto& pad = Corner(root, "joystick", {0, 0}, {20, 20}, {140, 140}, {1, 1, 1, 0.3f});
    auto& stick = pad.AddComponent<Joystick>();
    auto& nub = pad.CreateChild("knob");
    nub.AddComponent<RectTransform>().sizeDelta = {60, 60};
    nub.AddComponent<Image>().color = {1, 1, 1, 0.8f};
    stick.handle = nub.GetComponent<RectTransform>();
    // The pad needs one layout pass before its place on the screen can be read.
    Frames(1);
    auto padRect = Ui().ScreenRectOf(pad);
    ASSERT_TRUE(padRect);
    Vec2 centre{padRect->x + padRect->w / 2, padRect->y + padRect->h / 2};
    // The press has to begin on the pad; the move may then leave it and still steer the stick.
    MouseDown(centre);
    Frames(1);
    // Screen y grows downwards, so a negative y moves up. The pad's half width is 35 pixels, far
    // less than the drag.
    MouseMove(centre + Vec2{100, -100});  // far out: the knob stops at the rim
    // Requested before the frame it is meant to record, and after the move, so the picture shows
    // the knob at the rim.
    render.CaptureNextFrame();
    Frames(1);
    // Equal shares to the right and up on a unit circle give 1/√2, about 0.7071, on each axis.
    EXPECT_NEAR(stick.Horizontal(), 0.7071f, 1e-3f);

    const auto out = dir.Path() / "hud.png";
    ASSERT_TRUE(render.SaveCapture(out));
    test::ExpectMatchesReference(out, "small_hud.png");
}

}  // namespace
}  // namespace rv::platform
