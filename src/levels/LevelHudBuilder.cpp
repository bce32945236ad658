#include "levels/LevelHudBuilder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "fx/PopInState.h"
#include "fx/ShowInState.h"
#include "level/LevelClock.h"
#include "level/LevelTexts.h"
#include "level/SortingLayer.h"
#include "levels/Level.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/locale/Localization.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "profile/EnergyManager.h"
#include "ui/AbilityButton.h"
#include "ui/EnergyIndicator.h"
#include "ui/IntroCanvas.h"
#include "ui/Level1FinalTutorial.h"
#include "ui/MedalCell.h"
#include "ui/PauseScreen.h"
#include "ui/PlayerEffectsPanelView.h"
#include "ui/ProgressBar.h"
#include "ui/Tutorial.h"
#include "ui/UiFactory.h"
#include "ui/UserInfo.h"

namespace rv {

using namespace platform;
using nlohmann::json;

namespace {

constexpr Vec2 CENTRE{0.5f, 0.5f};
constexpr Vec2 MIDDLE_LEFT{0.0f, 0.5f};
constexpr Color PANEL{0.05f, 0.08f, 0.05f, 0.9f};
constexpr Color INTRO_BACKDROP{0.05f, 0.08f, 0.05f, 1.0f};
constexpr const char* JOYSTICK_RING = "ui/joystick_base.png";
constexpr const char* JOYSTICK_KNOB = "ui/joystick_knob.png";
constexpr int EFFECTS_ORDER = 100;
// How long an effect's name stays up over the player.
constexpr float EFFECT_LABEL_SECONDS = 2.0f;
// Behind every HUD text: dark enough that the texts keep a 4.5:1 contrast over any ground.
constexpr Color TEXT_BACKING{0.04f, 0.05f, 0.04f, 0.82f};
constexpr const char* POINTS_SOUND = "level1/effect.wav";
// How long Survive's new points stay up once written.
constexpr float POINTS_POP_SECONDS = 1.0f;
// The play HUD's energy bar, smaller than the intro's.
constexpr float HUD_ENERGY_SCALE = 0.7f;
constexpr const char* MEDAL_GOLD = "ui/medal_gold.png";
constexpr const char* MEDAL_SILVER = "ui/medal_silver.png";
constexpr const char* MEDAL_BRONZE = "ui/medal_bronze.png";
constexpr const char* TUTORIAL_STORY_ART = "ui/tutorial_story.png";
constexpr const char* TUTORIAL_SURVIVE_ART = "ui/tutorial_survive.png";
const std::string STAGE_KEY_PREFIX = "STAGE_";
const std::string LEVEL_PREFIX = "Level";

}  // namespace

LevelHudBuilder::LevelHudBuilder(Scene& scene, Level& level, const json& hud, int energyCost)
    : scene(scene), level(level), energyCost(energyCost) {
    if (hud.contains("finalTutorial")) {
        if (hud["finalTutorial"].is_boolean())
            finalTutorial = hud["finalTutorial"].get<bool>();
        else
            Log::Error("LevelHudBuilder: \"finalTutorial\" is neither true nor false; no closing pages");
    }
    if (hud.contains("referenceResolution"))
        reference = {hud["referenceResolution"][0].get<float>(), hud["referenceResolution"][1].get<float>()};
}

Joystick& LevelHudBuilder::Build() {
    GameObject& ui = UiFactory::Canvas(scene, "UserInterface", reference, 0);
    level.userInterface = ui;
    // Wide enough for the Story clock's "elapsed / target".
    Text& clock =
        UiFactory::Label(ui, "TimeCounter", "00:00", {1.0f, 1.0f}, {-40.0f, -60.0f}, {620.0f, 80.0f}, 56);
    clock.alignment = TextAnchor::middleRight;
    clock.backing = TEXT_BACKING;
    level.timeCounter = clock;
    Joystick& joystick = Stick(ui);
    ScoreBar(ui);
    AbilityButton::Create(ui);
    Pause(ui);
    if (scene.GetEngine().Config().debugTools)
        DebugToggle(ui);
    Energy(ui);
    EffectsPanel();
    WinScreen();
    Tutorials();
    Intro();
    return joystick;
}

Joystick& LevelHudBuilder::Stick(GameObject& ui) {
    // Bottom left, under the left thumb; the knob follows the deflection.
    Assets& assets = Assets::Of(scene.GetEngine());
    GameObject& stick = UiFactory::Object(ui, "Joystick", {0.0f, 0.0f}, {120.0f, 100.0f}, {360.0f, 360.0f});
    auto& ring = stick.AddComponent<Image>();
    ring.sprite = assets.Load<Sprite>(JOYSTICK_RING);
    // If the ring art cannot be loaded, a faint white square at quarter opacity still shows where
    // the stick is.
    if (!ring.sprite)
        ring.color = {1.0f, 1.0f, 1.0f, 0.25f};
    GameObject& knob = UiFactory::Object(stick, "Knob", CENTRE, {0.0f, 0.0f}, {150.0f, 150.0f});
    auto& knobImage = knob.AddComponent<Image>();
    knobImage.sprite = assets.Load<Sprite>(JOYSTICK_KNOB);
    // The knob lies over the ring, so it must not catch touches meant for the ring, whose object
    // carries the Joystick component.
    knobImage.raycastTarget = false;
    Joystick& joystick = stick.AddComponent<Joystick>();
    joystick.handle = *knob.GetComponent<RectTransform>();
    return joystick;
}

namespace {

using Controller = AnimatorController;

// A segment's flash: a white band over it for a quarter second on "Flash".
std::shared_ptr<Controller> FlashController() {
    auto c = std::make_shared<Controller>();
    c->name = "SegmentFlash";
    c->parameters = {{"Flash", Controller::ParameterType::trigger, 0.0f}};
    c->states = {{"Idle", 1.0f, true, 1.0f, {}}, {"Flash", 0.25f, false, 1.0f, {}}};
    c->transitions = {{Controller::ANY_STATE, "Flash", {{"Flash"}}, std::nullopt, true},
                      {"Flash", "Idle", {}, 1.0f, false}};
    c->defaultState = "Idle";
    return c;
}

// The whole bar's glow blinks while "Pulsate" holds (the maximum score is held).
std::shared_ptr<Controller> PulseController() {
    using Mode = Controller::Condition::Mode;
    auto c = std::make_shared<Controller>();
    c->name = "BarPulse";
    c->parameters = {{"Pulsate", Controller::ParameterType::boolean, 0.0f}};
    c->states = {{"Idle", 1.0f, true, 1.0f, {}},
                 {"PulseOn", 0.3f, false, 1.0f, {}},
                 {"PulseOff", 0.3f, false, 1.0f, {}}};
    c->transitions = {{"Idle", "PulseOn", {{"Pulsate"}}, std::nullopt, false},
                      {"PulseOn", "PulseOff", {}, 1.0f, false},
                      {"PulseOff", "PulseOn", {{"Pulsate"}}, 1.0f, false},
                      {"PulseOff", "Idle", {{"Pulsate", Mode::isFalse}}, 1.0f, false}};
    c->defaultState = "Idle";
    return c;
}

// The effect's name over the player on "Show": up for a moment, then only the icon stays, so a
// lasting effect (Level5-1's slow) does not cover the player for the whole run.
std::shared_ptr<Controller> EffectLabelController() {
    auto c = std::make_shared<Controller>();
    c->name = "EffectLabel";
    c->parameters = {{"Show", Controller::ParameterType::trigger, 0.0f}};
    c->states = {{"Hidden", 1.0f, true, 1.0f, {}}, {"Shown", EFFECT_LABEL_SECONDS, false, 1.0f, {}}};
    c->transitions = {{Controller::ANY_STATE, "Shown", {{"Show"}}, std::nullopt, true},
                      {"Shown", "Hidden", {}, 1.0f, false}};
    c->defaultState = "Hidden";
    return c;
}

// Survive's new points on "Animate": hidden while the score bar waits to write the new number,
// then popped in for a moment and hidden again.
std::shared_ptr<Controller> PointsController() {
    auto c = std::make_shared<Controller>();
    c->name = "SurvivePoints";
    c->parameters = {{"Animate", Controller::ParameterType::trigger, 0.0f}};
    c->states = {{"Hidden", 1.0f, true, 1.0f, {}},
                 {"Wait", ProgressBar::POINTS_DELAY, false, 1.0f, {}},
                 {"Pop", POINTS_POP_SECONDS, false, 1.0f, {}}};
    c->transitions = {{Controller::ANY_STATE, "Wait", {{"Animate"}}, std::nullopt, true},
                      {"Wait", "Pop", {}, 1.0f, false},
                      {"Pop", "Hidden", {}, 1.0f, false}};
    c->defaultState = "Hidden";
    return c;
}

}  // namespace

void LevelHudBuilder::ScoreBar(GameObject& ui) {
    // The score bar lives on the level's object, where the player reports to it.
    auto& bar = level.Owner().AddComponent<ProgressBar>();
    bar.level = level;
    GameObject& barRoot =
        UiFactory::Object(ui, "ProgressBar", {0.0f, 1.0f}, {100.0f, -60.0f}, {700.0f, 60.0f});
    // Behind the segments, lit by the pulse.
    GameObject& glow = UiFactory::Object(barRoot, "Glow", CENTRE, {0.0f, 0.0f}, {716.0f, 60.0f});
    auto& glowImage = glow.AddComponent<Image>();
    glowImage.color = {1.0f, 0.9f, 0.35f, 0.85f};
    glowImage.raycastTarget = false;
    glowImage.SetEnabled(false);
    barRoot.AddComponent<Animator>(PulseController()).AddStateHook<ShowInState>("PulseOn", "Glow");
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
        GameObject& flash = s.CreateChild("Flash");
        flash.AddComponent<RectTransform>().Stretch();
        auto& flashImage = flash.AddComponent<Image>();
        flashImage.color = {1.0f, 1.0f, 1.0f, 0.8f};
        flashImage.raycastTarget = false;
        flashImage.SetEnabled(false);
        flash.AddComponent<Animator>(FlashController()).AddStateHook<ShowInState>("Flash");
        auto& slider = s.AddComponent<Slider>();
        slider.fillRect = fillRect;
        *segments[i] = slider;
        // The size step's number, lit once the step before it is full.
        // At the segment's left end, so the fill shows beside it.
        Text& label = UiFactory::Label(s, "Label", std::to_string(i + 1), MIDDLE_LEFT, {24.0f, 0.0f},
                                       {40.0f, 40.0f}, 28);
        label.backing = TEXT_BACKING;
        label.backingPadding = 3.0f;
    }
    // Lighter than the bar's default grey, to stay readable on its backing.
    bar.inactiveColor = {0.62f, 0.62f, 0.62f, 1.0f};
    Text& score = UiFactory::Label(barRoot, "Score", "0", {1.0f, 0.5f}, {260.0f, 0.0f}, {240.0f, 60.0f}, 40);
    score.alignment = TextAnchor::middleLeft;
    score.backing = TEXT_BACKING;
    bar.scoreText = score;
    // Survive's free points, under the score; the level's pick-up sound marks a new one. They
    // pop about their top edge and rise onto their place, so they never reach over the score.
    Text& points =
        UiFactory::Label(barRoot, "Points", "", {1.0f, 0.5f}, {260.0f, -40.0f}, {240.0f, 60.0f}, 40);
    points.Owner().GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    points.alignment = TextAnchor::middleLeft;
    points.color = {0.55f, 0.95f, 0.55f, 1.0f};
    points.backing = TEXT_BACKING;
    points.SetEnabled(false);
    points.Owner().AddComponent<Animator>(PointsController()).AddStateHook<ShowInState>("Pop");
    points.Owner().AddComponent<PopInState>("Pop");
    auto& sound = points.Owner().CreateChild("Sound").AddComponent<AudioSource>();
    sound.clip = Assets::Of(scene.GetEngine()).Load<AudioClip>(POINTS_SOUND);
    sound.playOnAwake = false;
    bar.pointsText = points;
}

void LevelHudBuilder::Energy(GameObject& ui) {
    // Only a run through the menus has the profile's energy to show.
    if (!EnergyManager::Instance())
        return;
    // Top left under the score bar, clear of the Survive points.
    EnergyIndicator& energy = EnergyIndicator::Build(ui, {0.0f, 1.0f}, {110.0f, -150.0f});
    energy.Owner().SetLocalScale({HUD_ENERGY_SCALE, HUD_ENERGY_SCALE, 1.0f});
    if (Text* value = energy.valueText.Get())
        value->backing = TEXT_BACKING;
}

void LevelHudBuilder::DebugToggle(GameObject& ui) {
    // Under the clock; the level connects it to its debug drawing at scene start.
    GameObject& box = UiFactory::Object(ui, "DebugMode", {1.0f, 1.0f}, {-60.0f, -170.0f}, {80.0f, 80.0f});
    box.AddComponent<Image>().color = {1.0f, 1.0f, 1.0f, 0.6f};
    auto& toggle = box.AddComponent<Toggle>();
    GameObject& mark = UiFactory::Object(box, "Checkmark", CENTRE, {0.0f, 0.0f}, {48.0f, 48.0f});
    auto& markImage = mark.AddComponent<Image>();
    markImage.color = {0.1f, 0.1f, 0.1f, 1.0f};
    // The mark covers the middle of the box, so it has to let clicks through to the Toggle on the
    // box.
    markImage.raycastTarget = false;
    toggle.graphic = markImage;
    // The label is created without text because Localize ties it to a text key; the other
    // localized labels follow the same pattern.
    UiFactory::Localize(UiFactory::Label(box, "Label", "", {0.5f, 0.0f}, {0.0f, -50.0f}, {160.0f, 40.0f}, 24),
                        "DEBUG");
    level.debugMode = toggle;
}

void LevelHudBuilder::Pause(GameObject& ui) {
    // Top right under the clock, out of the thumbs' way. The bottom right stays free for the
    // ability button, the top left under the score bar for the energy bar.
    Button& open =
        UiFactory::Button(ui, "PauseButton", "II", {1.0f, 1.0f}, {-70.0f, -170.0f}, {110.0f, 110.0f}, 48);
    GameObject& root = UiFactory::Canvas(scene, "PauseScreen", reference, 15);
    auto& screen = root.AddComponent<PauseScreen>();
    GameObject& panel = root.CreateChild("Panel");
    panel.AddComponent<RectTransform>().Stretch();
    // The backdrop takes every press, so only the panel's buttons can be reached.
    panel.AddComponent<Image>().color = PANEL;
    UiFactory::Localize(UiFactory::Label(panel, "Title", "", CENTRE, {0.0f, 300.0f}, {900.0f, 120.0f}, 72),
                        "PAUSE");
    screen.btnClose =
        UiFactory::Localize(UiFactory::Button(panel, "Resume", "", CENTRE, {0.0f, 120.0f}), "RESUME");
    screen.btnStartOver =
        UiFactory::Localize(UiFactory::Button(panel, "StartOver", "", CENTRE, {0.0f, -20.0f}), "START_OVER");
    screen.btnExitToMenu = UiFactory::Localize(
        UiFactory::Button(panel, "ExitToMenu", "", CENTRE, {0.0f, -160.0f}), "EXIT_TO_MENU");
    screen.btnOpen = open;
    screen.panel = panel;
    screen.host = level;
    panel.SetActive(false);
    ui.AddComponent<PauseKey>().pauseScreen = screen;
}

void LevelHudBuilder::EffectsPanel() {
    using Type = PlayerEffectsPanel::EffectType;
    Assets& assets = Assets::Of(scene.GetEngine());
    GameObject& root = scene.CreateObject("PlayerEffectsPanel");
    // Over every creature, whatever the player's size step.
    auto onTop = [](Renderer& r) {
        r.sortingLayerName = SortingLayer::Layer6;
        r.sortingOrder = EFFECTS_ORDER;
    };
    GameObject& labelObject = root.CreateChild("label");
    auto& label = labelObject.AddComponent<TextRenderer>();
    label.font = assets.Load<Font>(Text::DEFAULT_FONT);
    label.SetEnabled(false);
    onTop(label);
    labelObject.AddComponent<Animator>(EffectLabelController()).AddStateHook<ShowInState>("Shown");
    onTop(root.CreateChild("icons").CreateChild("icon").AddComponent<SpriteRenderer>());
    auto& view = root.AddComponent<PlayerEffectsPanelView>();
    view.effects = {{Type::shield, assets.Load<Sprite>("ui/effect_shield.png"), "EFFECT_SHIELD"},
                    {Type::slowdown, assets.Load<Sprite>("ui/effect_slowdown.png"), "EFFECT_SLOWDOWN"},
                    {Type::speedup, assets.Load<Sprite>("ui/effect_speedup.png"), "EFFECT_SPEEDUP"}};
}

void LevelHudBuilder::WinScreen() {
    GameObject& win = UiFactory::Canvas(scene, "WinScreen", reference, 10);
    win.SetActive(false);
    GameObject& backdrop = win.CreateChild("Backdrop");
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>().color = PANEL;
    // Worded for the play mode when it shows.
    level.winTitle =
        UiFactory::Localize(UiFactory::Label(win, "Title", "", CENTRE, {0.0f, 380.0f}, {900.0f, 120.0f}, 72),
                            Level::STORY_TITLE_KEY);
    Medal(win);
    Text& runScore = UiFactory::Label(win, "RunScore", "", CENTRE, {150.0f, 290.0f}, {500.0f, 60.0f}, 40);
    runScore.Owner().SetActive(false);
    level.runScore = runScore;
    level.bestLabel = UiFactory::Localize(
        UiFactory::Label(win, "BestTimeLabel", "", CENTRE, {150.0f, 220.0f}, {500.0f, 60.0f}, 40),
        Level::STORY_BEST_KEY);
    UiFactory::Label(win, "BestTime", "", CENTRE, {150.0f, 150.0f}, {500.0f, 90.0f}, 64)
        .Owner()
        .SetTag(Level::BEST_TIME_TAG);
    PlayerSummary(win);
    level.winScreen = win;
    level.nextLevel =
        UiFactory::Localize(UiFactory::Button(win, "Continue", "", CENTRE, {0.0f, -330.0f}), "CONTINUE");
    if (finalTutorial)
        FinalTutorial(win);
}

void LevelHudBuilder::FinalTutorial(GameObject& win) {
    // Over the win panel, so the pages are read before continuing.
    GameObject& root = win.CreateChild("Level1FinalTutorial");
    root.AddComponent<RectTransform>().Stretch();
    auto& tutorial = root.AddComponent<Level1FinalTutorial>();
    GameObject& back = root.CreateChild("Back");
    back.AddComponent<RectTransform>().Stretch();
    back.AddComponent<Image>().color = {0.03f, 0.05f, 0.03f, 0.96f};
    tutorial.back = back;
    Handle<GameObject>* pages[] = {&tutorial.page1, &tutorial.page2};
    Handle<Button>* buttons[] = {&tutorial.continue1, &tutorial.continue2};
    for (int i = 0; i < 2; ++i) {
        GameObject& page =
            UiFactory::Object(root, "Page" + std::to_string(i + 1), CENTRE, {}, {1920.0f, 1080.0f});
        Text& text = UiFactory::Localize(
            UiFactory::Label(page, "Text", "", CENTRE, {0.0f, 80.0f}, {1500.0f, 560.0f}, 56),
            LevelTexts::FinalTutorialKey(i + 1));
        text.wrap = true;
        *buttons[i] = UiFactory::Localize(
            UiFactory::Button(page, "Continue" + std::to_string(i + 1), "", CENTRE, {0.0f, -330.0f}),
            i == 0 ? "NEXT" : "CONTINUE");
        *pages[i] = page;
    }
}

void LevelHudBuilder::Medal(GameObject& win) {
    GameObject& o = UiFactory::Object(win, "Medal", CENTRE, {-300.0f, 180.0f}, {200.0f, 200.0f});
    o.AddComponent<Image>();
    auto& medal = o.AddComponent<MedalCell>();
    medal.levelID = level.LevelID();
    // The level selection's medal art.
    Assets& assets = Assets::Of(scene.GetEngine());
    medal.gold = assets.Load<Sprite>(MEDAL_GOLD);
    medal.silver = assets.Load<Sprite>(MEDAL_SILVER);
    medal.bronze = assets.Load<Sprite>(MEDAL_BRONZE);
    // No `empty` art: a run slower than bronze shows no medal at all.
}

// Builds the picture and three text rows, and stores a handle to each in the UserInfo component.
// The texts start empty.
void LevelHudBuilder::PlayerSummary(GameObject& win) {
    GameObject& panel = UiFactory::Object(win, "UserInfo", CENTRE, {0.0f, -90.0f}, {1000.0f, 220.0f});
    panel.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.35f};
    auto& info = panel.AddComponent<UserInfo>();
    // Grey until the profile's picture is given.
    GameObject& pic = UiFactory::Object(panel, "Userpic", MIDDLE_LEFT, {20.0f, 0.0f}, {180.0f, 180.0f});
    pic.AddComponent<Image>().color = {0.6f, 0.6f, 0.6f, 1.0f};
    // The Image was added on the line before, so the lookup cannot come back null.
    info.userpic = *pic.GetComponent<Image>();
    // Creates one left-aligned row and turns the Text reference into a handle on return. Rows
    // start at 240, clear of the picture, which is 180 wide at offset 20.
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
    // Opaque: the tutorial waits behind it.
    backdrop.AddComponent<Image>().color = INTRO_BACKDROP;
    auto& intro = introObject.AddComponent<IntroCanvas>();
    intro.nextSceneEnergyCost = energyCost;
    const std::string id = level.LevelID();
    UiFactory::Localize(
        UiFactory::Label(introObject, "Title", "", CENTRE, {0.0f, 330.0f}, {1200.0f, 110.0f}, 80),
        STAGE_KEY_PREFIX + id.substr(std::min(id.size(), LEVEL_PREFIX.size())));
    // Worded for the play mode when the level starts.
    Text& goal = UiFactory::Localize(
        UiFactory::Label(introObject, "Goal", "", CENTRE, {0.0f, 130.0f}, GOAL_SIZE, GOAL_FONT_SIZE),
        LevelTexts::GoalKey(id, PlayMode::Story));
    goal.wrap = true;
    level.introGoal = goal;
    intro.loading = UiFactory::Localize(UiFactory::Label(introObject, "Loading", "", CENTRE, {0.0f, -60.0f},
                                                         {600.0f, 90.0f}, 56),
                                        "LOADING")
                        .Owner();
    intro.goNext =
        UiFactory::Localize(UiFactory::Button(introObject, "Confirm", "", CENTRE, {0.0f, -200.0f}), "PLAY");
    intro.energyIndicator = EnergyIndicator::Build(introObject, {1.0f, 1.0f}, {-110.0f, -300.0f});
    level.loadingScreen = intro;
}

void LevelHudBuilder::Tutorials() {
    if (GameObject* story = Tutorial(PlayMode::Story))
        level.storyTutorial = *story->GetComponent<rv::Tutorial>();
    if (GameObject* survive = Tutorial(PlayMode::Survive))
        level.surviveTutorial = *survive->GetComponent<rv::Tutorial>();
}

GameObject* LevelHudBuilder::Tutorial(PlayMode mode) {
    // As many pages as the English table has in a row; the key test holds the other languages to it.
    const Localization& strings = Localization::Of(scene.GetEngine());
    const std::string id = level.LevelID();
    int pages = 0;
    while (pages < LevelTexts::MAX_TUTORIAL_PAGES &&
           strings.Has(Localization::FALLBACK_LANGUAGE, LevelTexts::TutorialKey(id, mode, pages + 1)))
        ++pages;
    if (pages == 0)
        return nullptr;
    const bool survive = mode == PlayMode::Survive;
    // Under the intro panel, which it waits behind until that closes.
    GameObject& root = UiFactory::Canvas(scene, survive ? "SurviveTutorial" : "StoryTutorial", reference, 18);
    GameObject& backdrop = root.CreateChild("Backdrop");
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>().color = PANEL;
    auto& tutorial = root.AddComponent<rv::Tutorial>();
    UiFactory::Localize(UiFactory::Label(root, "Title", "", CENTRE, {0.0f, 400.0f}, {1200.0f, 110.0f}, 72),
                        survive ? "SURVIVE" : "STORY");
    GameObject& picture = UiFactory::Object(root, "Image", CENTRE, {-560.0f, 40.0f}, {480.0f, 480.0f});
    auto& image = picture.AddComponent<Image>();
    image.raycastTarget = false;
    tutorial.image = image;
    const auto art =
        Assets::Of(scene.GetEngine()).Load<Sprite>(survive ? TUTORIAL_SURVIVE_ART : TUTORIAL_STORY_ART);
    if (!art)
        image.color = {1.0f, 1.0f, 1.0f, 0.0f};
    for (int page = 1; page <= pages; ++page) {
        Text& text =
            UiFactory::Localize(UiFactory::Label(root, "Page" + std::to_string(page), "", CENTRE,
                                                 {260.0f, 40.0f}, TUTORIAL_PAGE_SIZE, TUTORIAL_FONT_SIZE),
                                LevelTexts::TutorialKey(id, mode, page));
        text.wrap = true;
        text.alignment = TextAnchor::middleLeft;
        // Only the page shown is active; paging switches them.
        text.Owner().SetActive(page == 1);
        tutorial.texts.push_back(text.Owner());
        tutorial.screens.push_back(art);
    }
    // First, so a keyboard's or controller's first move lands on it.
    tutorial.btnClose =
        UiFactory::Localize(UiFactory::Button(root, "TutorialClose", "", CENTRE, {0.0f, -390.0f}),
                            LevelTexts::TUTORIAL_START_KEY);
    tutorial.goPrev = UiFactory::Button(root, "Prev", "<", CENTRE, {-420.0f, -390.0f}, {160.0f, 110.0f}, 56);
    tutorial.goNext = UiFactory::Button(root, "Next", ">", CENTRE, {420.0f, -390.0f}, {160.0f, 110.0f}, 56);
    root.SetActive(false);
    return &root;
}

}  // namespace rv
