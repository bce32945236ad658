#include "levels/LevelHudBuilder.h"

#include <nlohmann/json.hpp>

#include "level/LevelClock.h"
#include "levels/Level.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/AbilityButton.h"
#include "ui/IntroCanvas.h"
#include "ui/MedalCell.h"
#include "ui/ProgressBar.h"
#include "ui/UiFactory.h"
#include "ui/UserInfo.h"

namespace rv {

using namespace platform;
using nlohmann::json;

namespace {

constexpr Vec2 CENTRE{0.5f, 0.5f};
constexpr Vec2 MIDDLE_LEFT{0.0f, 0.5f};
constexpr Color PANEL{0.05f, 0.08f, 0.05f, 0.9f};
constexpr const char* JOYSTICK_RING = "ui/joystick_base.png";
constexpr const char* JOYSTICK_KNOB = "ui/joystick_knob.png";

}  // namespace

LevelHudBuilder::LevelHudBuilder(Scene& scene, Level& level, const json& hud, int energyCost)
    : scene(scene), level(level), energyCost(energyCost) {
    if (hud.contains("referenceResolution"))
        reference = {hud["referenceResolution"][0].get<float>(), hud["referenceResolution"][1].get<float>()};
}

std::shared_ptr<Sprite> LevelHudBuilder::MedalSprite(Color color) {
    const uint32_t rgba = static_cast<uint32_t>(Color::ToByte(color.r)) << 24 |
                          static_cast<uint32_t>(Color::ToByte(color.g)) << 16 |
                          static_cast<uint32_t>(Color::ToByte(color.b)) << 8 | Color::ToByte(color.a);
    return std::make_shared<Sprite>(Texture::Solid(64, 64, rgba));
}

Joystick& LevelHudBuilder::Build() {
    GameObject& ui = UiFactory::Canvas(scene, "UserInterface", reference, 0);
    level.userInterface = ui;
    // Wide enough for the Story clock's "elapsed / target".
    level.timeCounter =
        UiFactory::Label(ui, "TimeCounter", "00:00", {1.0f, 1.0f}, {-40.0f, -60.0f}, {620.0f, 80.0f}, 56);
    Joystick& joystick = Stick(ui);
    ScoreBar(ui);
    AbilityButton::Create(ui);
    DebugToggle(ui);
    WinScreen();
    Intro();
    return joystick;
}

Joystick& LevelHudBuilder::Stick(GameObject& ui) {
    // Bottom left, under the left thumb; the knob follows the deflection.
    Assets& assets = Assets::Of(scene.GetEngine());
    GameObject& stick = UiFactory::Object(ui, "Joystick", {0.0f, 0.0f}, {120.0f, 100.0f}, {360.0f, 360.0f});
    auto& ring = stick.AddComponent<Image>();
    ring.sprite = assets.Load<Sprite>(JOYSTICK_RING);
    if (!ring.sprite)
        ring.color = {1.0f, 1.0f, 1.0f, 0.25f};
    GameObject& knob = UiFactory::Object(stick, "Knob", CENTRE, {0.0f, 0.0f}, {150.0f, 150.0f});
    auto& knobImage = knob.AddComponent<Image>();
    knobImage.sprite = assets.Load<Sprite>(JOYSTICK_KNOB);
    knobImage.raycastTarget = false;
    Joystick& joystick = stick.AddComponent<Joystick>();
    joystick.handle = *knob.GetComponent<RectTransform>();
    return joystick;
}

void LevelHudBuilder::ScoreBar(GameObject& ui) {
    // The score bar lives on the level's object, where the player reports to it.
    auto& bar = level.Owner().AddComponent<ProgressBar>();
    bar.level = level;
    GameObject& barRoot =
        UiFactory::Object(ui, "ProgressBar", {0.0f, 1.0f}, {100.0f, -60.0f}, {700.0f, 60.0f});
    Handle<Slider>* segments[] = {&bar.level1, &bar.level2, &bar.level3, &bar.level4, &bar.level5};
    // Five segments side by side across the bar, the score just right of it.
    constexpr float pitch = 140.0f;
    for (int i = 0; i < ProgressBar::SEGMENTS; ++i) {
        GameObject& s =
            UiFactory::Object(barRoot, "Level" + std::to_string(i + 1), MIDDLE_LEFT,
                              {4.0f + pitch * static_cast<float>(i), 0.0f}, {pitch - 8.0f, 40.0f});
        s.AddComponent<Image>().color = {0.1f, 0.1f, 0.1f, 0.6f};
        GameObject& fill = s.CreateChild("Fill");
        auto& fillRect = fill.AddComponent<RectTransform>();
        fillRect.Stretch();
        fill.AddComponent<Image>().color = {0.95f, 0.8f, 0.2f, 1.0f};
        auto& slider = s.AddComponent<Slider>();
        slider.fillRect = fillRect;
        *segments[i] = slider;
    }
    Text& score = UiFactory::Label(barRoot, "Score", "0", {1.0f, 0.5f}, {260.0f, 0.0f}, {240.0f, 60.0f}, 40);
    score.alignment = TextAnchor::middleLeft;
    bar.scoreText = score;
}

void LevelHudBuilder::DebugToggle(GameObject& ui) {
    // Under the clock; the level connects it to its debug drawing at scene start.
    GameObject& box = UiFactory::Object(ui, "DebugMode", {1.0f, 1.0f}, {-60.0f, -170.0f}, {80.0f, 80.0f});
    box.AddComponent<Image>().color = {1.0f, 1.0f, 1.0f, 0.6f};
    auto& toggle = box.AddComponent<Toggle>();
    GameObject& mark = UiFactory::Object(box, "Checkmark", CENTRE, {0.0f, 0.0f}, {48.0f, 48.0f});
    auto& markImage = mark.AddComponent<Image>();
    markImage.color = {0.1f, 0.1f, 0.1f, 1.0f};
    markImage.raycastTarget = false;
    toggle.graphic = markImage;
    UiFactory::Localize(UiFactory::Label(box, "Label", "", {0.5f, 0.0f}, {0.0f, -50.0f}, {160.0f, 40.0f}, 24),
                        "DEBUG");
    level.debugMode = toggle;
}

void LevelHudBuilder::WinScreen() {
    GameObject& win = UiFactory::Canvas(scene, "WinScreen", reference, 10);
    win.SetActive(false);
    GameObject& backdrop = win.CreateChild("Backdrop");
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>().color = PANEL;
    UiFactory::Localize(UiFactory::Label(win, "Title", "", CENTRE, {0.0f, 380.0f}, {900.0f, 120.0f}, 72),
                        "LEVEL_COMPLETE");
    Medal(win);
    UiFactory::Localize(
        UiFactory::Label(win, "BestTimeLabel", "", CENTRE, {150.0f, 220.0f}, {500.0f, 60.0f}, 40),
        "BEST_TIME");
    UiFactory::Label(win, "BestTime", "", CENTRE, {150.0f, 150.0f}, {500.0f, 90.0f}, 64)
        .Owner()
        .SetTag(Level::BEST_TIME_TAG);
    PlayerSummary(win);
    level.winScreen = win;
    level.nextLevel =
        UiFactory::Localize(UiFactory::Button(win, "Continue", "", CENTRE, {0.0f, -330.0f}), "CONTINUE");
}

void LevelHudBuilder::Medal(GameObject& win) {
    GameObject& o = UiFactory::Object(win, "Medal", CENTRE, {-300.0f, 180.0f}, {200.0f, 200.0f});
    o.AddComponent<Image>();
    auto& medal = o.AddComponent<MedalCell>();
    medal.levelID = level.LevelID();
    medal.gold = MedalSprite(LevelClock::GOLD);
    medal.silver = MedalSprite(LevelClock::SILVER);
    medal.bronze = MedalSprite(LevelClock::BRONZE);
    // No `empty` art: a run slower than bronze shows no medal at all.
}

void LevelHudBuilder::PlayerSummary(GameObject& win) {
    GameObject& panel = UiFactory::Object(win, "UserInfo", CENTRE, {0.0f, -90.0f}, {1000.0f, 220.0f});
    panel.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.35f};
    auto& info = panel.AddComponent<UserInfo>();
    // Grey until the profile's picture is given.
    GameObject& pic = UiFactory::Object(panel, "Userpic", MIDDLE_LEFT, {20.0f, 0.0f}, {180.0f, 180.0f});
    pic.AddComponent<Image>().color = {0.6f, 0.6f, 0.6f, 1.0f};
    info.userpic = *pic.GetComponent<Image>();
    auto line = [&](const char* name, float y, Vec2 size, int fontSize) -> Handle<Text> {
        Text& t = UiFactory::Label(panel, name, "", MIDDLE_LEFT, {240.0f, y}, size, fontSize);
        t.alignment = TextAnchor::middleLeft;
        return t;
    };
    info.userName = line("UserName", 60.0f, {720.0f, 70.0f}, 52);
    info.bestTime = line("UserBestTime", -10.0f, {720.0f, 60.0f}, 40);
    info.rank = line("Rank", -75.0f, {720.0f, 60.0f}, 40);
}

void LevelHudBuilder::Intro() {
    GameObject& introObject = UiFactory::Canvas(scene, "IntroCanvas", reference, 20);
    introObject.SetActive(false);
    GameObject& backdrop = introObject.CreateChild("Backdrop");
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>().color = PANEL;
    auto& intro = introObject.AddComponent<IntroCanvas>();
    intro.nextSceneEnergyCost = energyCost;
    intro.loading = UiFactory::Localize(UiFactory::Label(introObject, "Loading", "", CENTRE, {0.0f, 0.0f},
                                                         {600.0f, 90.0f}, 56),
                                        "LOADING")
                        .Owner();
    intro.goNext =
        UiFactory::Localize(UiFactory::Button(introObject, "Confirm", "", CENTRE, {0.0f, -200.0f}), "PLAY");
    level.loadingScreen = intro;
}

}  // namespace rv
