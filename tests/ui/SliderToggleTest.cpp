// Sliders set from presses and drags, kept in range, showing their fill; toggles flipped by
// clicks. Value events come once per real change.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "ui/UiTest.h"

namespace rv::platform {
namespace {

class SliderToggleTest : public test::UiTest {
protected:
    // A 400 × 40 slider from x = 100 to 500 at y = 300, its fill in a full-size track.
    Slider& MakeSlider(Slider::Direction direction = Slider::Direction::leftToRight, Vec2 size = {400, 40}) {
        Canvas& canvas = MakeCanvas();
        auto& o = Place(canvas.Owner(), "slider", {300, 300}, size);
        o.AddComponent<Image>();
        auto& slider = o.AddComponent<Slider>();
        auto& track = o.CreateChild("track");
        track.AddComponent<RectTransform>().Stretch();
        auto& fill = track.CreateChild("fill");
        fill.AddComponent<RectTransform>().Stretch();
        fill.AddComponent<Image>().color = Color::Green();
        slider.fillRect = fill.GetComponent<RectTransform>();
        slider.direction = direction;
        slider.onValueChanged.Subscribe([this](float v) { events.push_back(v); });
        return slider;
    }
    std::vector<float> events;
};

TEST_F(SliderToggleTest, PressAndDragSetTheValueInsideItsRange) {
    Slider& slider = MakeSlider();
    slider.SetMaxValue(10);
    MouseDown(Px({200, 300}));  // a quarter along
    Frames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    MouseMove(Px({420, 320}));  // off its height still counts while held
    Frames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 8.0f);
    MouseMove(Px({900, 300}));
    Frames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    Frames(1);  // held still: no change, no event
    MouseUp(Px({900, 300}));
    Frames(1);
    EXPECT_EQ(events, (std::vector<float>{2.5f, 8.0f, 10.0f}));

    // The fill covers the value's share of the track.
    slider.SetValue(4);
    Frames(1);
    auto fill = slider.fillRect->CanvasRect();
    EXPECT_FLOAT_EQ(fill.min.x, 100);
    EXPECT_FLOAT_EQ(fill.max.x, 260);

    slider.wholeNumbers = true;
    events.clear();
    MouseDown(Px({239, 300}));  // 3.475 → 3
    Frames(1);
    MouseUp(Px({239, 300}));
    Frames(1);
    EXPECT_EQ(events, (std::vector<float>{3.0f}));

    slider.interactable = false;
    MouseDown(Px({480, 300}));
    Frames(1);
    MouseUp(Px({480, 300}));
    Frames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
}

TEST_F(SliderToggleTest, DirectionDecidesWhereAPointerLands) {
    struct Case {
        Slider::Direction direction;
        Vec2 size;
        Vec2 at;  // on the canvas
        float value;
    };
    const Case cases[] = {
        {Slider::Direction::leftToRight, {400, 40}, {200, 300}, 0.25f},
        {Slider::Direction::rightToLeft, {400, 40}, {200, 300}, 0.75f},
        {Slider::Direction::bottomToTop, {40, 400}, {300, 200}, 0.25f},
        {Slider::Direction::topToBottom, {40, 400}, {300, 200}, 0.75f},
    };
    for (const Case& c : cases) {
        RestartEngine();
        SetScreen({1280, 720});
        events.clear();
        Slider& slider = MakeSlider(c.direction, c.size);
        MouseDown(Px(c.at));
        Frames(1);
        EXPECT_FLOAT_EQ(slider.Value(), c.value) << static_cast<int>(c.direction);
        // The fill grows from the start edge.
        UiRect fill = slider.fillRect->CanvasRect();
        float shown = c.size.x > c.size.y ? fill.Size().x / c.size.x : fill.Size().y / c.size.y;
        EXPECT_NEAR(shown, c.value, 1e-4f);
        bool fromEnd =
            c.direction == Slider::Direction::rightToLeft || c.direction == Slider::Direction::topToBottom;
        UiRect whole = slider.Owner().GetComponent<RectTransform>()->CanvasRect();
        if (fromEnd)
            EXPECT_EQ(c.size.x > c.size.y ? fill.max.x : fill.max.y,
                      c.size.x > c.size.y ? whole.max.x : whole.max.y);
        else
            EXPECT_EQ(c.size.x > c.size.y ? fill.min.x : fill.min.y,
                      c.size.x > c.size.y ? whole.min.x : whole.min.y);
    }
}

TEST_F(SliderToggleTest, ValuesFromCodeAreClampedAndRaiseOnlyOnChange) {
    Slider& slider = MakeSlider();
    slider.SetMinValue(10);  // a score segment from 10 to 20
    slider.SetMaxValue(20);
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    events.clear();
    slider.SetValue(35);
    slider.SetValue(40);  // still the maximum: no second event
    slider.SetValue(15);
    slider.SetValueWithoutNotify(12);
    EXPECT_EQ(events, (std::vector<float>{20, 15}));
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.2f);
    slider.SetMaxValue(11);  // the range shrinks under the value
    EXPECT_FLOAT_EQ(slider.Value(), 11);
    EXPECT_EQ(events.back(), 11);
    slider.SetMinValue(11);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0);  // an empty range is not a division by zero

    // A filled image as the fill takes the share as its fill amount.
    Image& fillImage = *slider.fillRect->Owner().GetComponent<Image>();
    fillImage.type = Image::Type::filled;
    slider.SetMaxValue(21);
    slider.SetValue(16);
    Frames(1);
    EXPECT_FLOAT_EQ(fillImage.fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(slider.fillRect->CanvasRect().Size().x, 400);
}

TEST_F(SliderToggleTest, ACopyDrivesItsOwnFill) {
    Slider& original = MakeSlider();
    GameObject& copyObject = E().Instantiate(original.Owner());
    copyObject.GetComponent<RectTransform>()->anchoredPosition.y -= 100;  // below the original
    Slider& copy = *copyObject.GetComponent<Slider>();
    EXPECT_EQ(&copy.fillRect->Owner(), copyObject.FindDescendant("fill"));
    events.clear();
    copy.SetValue(0.5f);
    EXPECT_TRUE(events.empty());  // the original's listener stays with the original
    Frames(1);
    EXPECT_FLOAT_EQ(copy.fillRect->CanvasRect().Size().x, 200);
    EXPECT_FLOAT_EQ(original.fillRect->CanvasRect().Size().x, 0);
    MouseDown(Px({400, 200}));  // three quarters along the copy
    Frames(1);
    EXPECT_FLOAT_EQ(copy.Value(), 0.75f);
    EXPECT_FLOAT_EQ(original.Value(), 0);
}

TEST_F(SliderToggleTest, ToggleFlipsOnClickAndShowsItsMarkWhileOn) {
    Canvas& canvas = MakeCanvas();
    auto& o = Place(canvas.Owner(), "debugMode", {100, 100}, {60, 60});
    o.AddComponent<Image>();
    auto& toggle = o.AddComponent<Toggle>();
    auto& mark = Place(o, "mark", {30, 30}, {30, 30}).AddComponent<Image>();
    mark.color = Color::Red();
    toggle.graphic = &mark;
    std::vector<bool> changes;
    toggle.onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });

    Frames(1);
    EXPECT_EQ(null->Calls().size(), 1u);  // off: the box only
    Click(Px({100, 100}));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(null->Calls().size(), 2u);
    EXPECT_EQ(null->Calls().back().color, Color::Red());
    Click(Px({110, 90}));  // on the mark: it belongs to the toggle
    EXPECT_FALSE(toggle.IsOn());

    toggle.SetIsOn(false);  // unchanged: no event
    toggle.SetIsOn(true);
    toggle.interactable = false;
    Click(Px({100, 100}));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace rv::platform
