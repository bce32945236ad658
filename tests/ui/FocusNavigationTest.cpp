// Menus by keyboard and game controller: arrows or the d-pad move the focus among the widgets
// a press could reach, Enter or A confirms, and B counts as the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/UiTest.h"

namespace rv::platform {
namespace {

class FocusNavigationTest : public test::UiTest {
protected:
    // Three buttons in a row at the top, one below the middle one, one under an overlay.
    void SetUp() override {
        GameObject& root = MakeCanvas().Owner();
        for (const auto& [name, at] : std::vector<std::pair<std::string, Vec2>>{{"left", {200, 600}},
                                                                                {"middle", {640, 600}},
                                                                                {"right", {1080, 600}},
                                                                                {"below", {600, 300}}}) {
            GameObject& o = Place(root, name, at, {200, 100});
            o.AddComponent<Image>();
            auto& b = o.AddComponent<Button>();
            b.onClick.Subscribe([this, name = name] { clicked.push_back(name); });
            buttons.push_back(&b);
        }
        GameObject& hidden = Place(root, "covered", {640, 100}, {200, 100});
        hidden.AddComponent<Image>();
        hidden.AddComponent<Button>();
        Place(root, "overlay", {640, 100}, {400, 200}).AddComponent<Image>();
        Frames(1);
    }
    void Key(SDL_Scancode k) {
        Input::Of(E()).PushKey(k, true);
        Frames(1);
        Input::Of(E()).PushKey(k, false);
        Frames(1);
    }
    void Pad(SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(b);
        Input::Of(E()).Push(e);
        Frames(1);
    }
    std::string Focus() { return Ui().Focused() ? Ui().Focused()->Owner().Name() : ""; }

    std::vector<Button*> buttons;
    std::vector<std::string> clicked;
};

TEST_F(FocusNavigationTest, ArrowsMoveTheFocusAndEnterConfirms) {
    EXPECT_EQ(Focus(), "");
    Key(SDL_SCANCODE_RETURN);  // nothing focused yet: nothing happens
    EXPECT_TRUE(clicked.empty());
    struct Step {
        SDL_Scancode key;
        const char* focus;
    };
    const std::vector<Step> steps{
        {SDL_SCANCODE_RIGHT, "left"},  // the first move focuses the first widget
        {SDL_SCANCODE_RIGHT, "middle"}, {SDL_SCANCODE_RIGHT, "right"}, {SDL_SCANCODE_RIGHT, "right"},
        {SDL_SCANCODE_DOWN, "below"},  // the covered one below it is out of reach
        {SDL_SCANCODE_DOWN, "below"},   {SDL_SCANCODE_UP, "middle"},   {SDL_SCANCODE_LEFT, "left"},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focus(), s.focus) << SDL_GetScancodeName(s.key);
    }
    EXPECT_TRUE(buttons[0]->IsFocused());
    EXPECT_EQ(buttons[0]->CurrentState(), Selectable::State::highlighted);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicked, std::vector<std::string>{"left"});
}

TEST_F(FocusNavigationTest, TheControllerDoesTheSame) {
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focus(), "middle");
    Pad(SDL_CONTROLLER_BUTTON_A);
    Frames(1);
    EXPECT_EQ(clicked, std::vector<std::string>{"middle"});
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    Input::Of(E()).Push(e);
    Frames(1);
    EXPECT_TRUE(Input::Of(E()).BackPressed());
}

TEST_F(FocusNavigationTest, AFocusedWidgetThatGoesAwayLosesTheFocus) {
    Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Focus(), "left");
    buttons[0]->Owner().SetActive(false);
    Frames(1);
    EXPECT_EQ(Focus(), "");
    Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Focus(), "middle");
    // Not interactable: out of reach as well.
    buttons[1]->interactable = false;
    Frames(1);
    EXPECT_EQ(Focus(), "");
}

}  // namespace
}  // namespace rv::platform
