#include "ui/SelectLevelScene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "level/CrossSceneParameters.h"
#include "level/LevelCompletedFirstTime.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/LevelCell.h"
#include "ui/UiFactory.h"

namespace rv {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

// Side stages take places of their own, so an index here is not a level number minus one: Level2-1
// sits at 2 and Level3 at 3.
const std::vector<std::string>& SelectLevelScene::CellOrder() {
    static const std::vector<std::string> ORDER{"Level1",  "Level2",    "Level2-1", "Level3",    "Level3-1",
                                                "Level4",  "Level4-1",  "Level5",   "Level5-1",  "Level6",
                                                "Level7",  "Level8",    "Level8-1", "Level9",    "Level9-1",
                                                "Level10", "Level10-1", "Level11",  "Level11-1", "Level12"};
    return ORDER;
}

// An empty second name means there is no paired level; `Cell` then leaves `alterLevelID`
// untouched.
const std::vector<std::pair<std::string, std::string>>& SelectLevelScene::SurviveLevels() {
    static const std::vector<std::pair<std::string, std::string>> LEVELS{{"Level1", ""},
                                                                         {"Level2", "Level2-1"},
                                                                         {"Level3", "Level3-1"},
                                                                         {"Level4", "Level4-1"},
                                                                         {"Level5", "Level5-1"}};
    return LEVELS;
}

float SelectLevelScene::CellWidth() const {
    const ScrollSnap* s = snap.Get();
    return s ? s->CellSizeWidth() : 0.0f;
}

// Counts the active cells before this one and moves the content by that many widths: with two
// ahead and a width of 550, x becomes -1100. The jump is immediate, and `currentPage` isn't set
// because `ScrollSnap` finds the nearest page from the new position unless `manualChange` is on.
void SelectLevelScene::ScrollCellToLeft(const LevelCell& cell) {
    const GameObject* content = cell.Owner().Parent();
    auto* rect = content ? content->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect)
        return;
    int index = 0;
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        const GameObject& sibling = content->Child(i);
        if (&sibling == &cell.Owner())
            break;
        if (sibling.ActiveSelf() && sibling.GetComponent<LevelCell>())
            ++index;
    }
    rect->anchoredPosition.x = -(CellWidth() * static_cast<float>(index));
}

void SelectLevelScene::ShowLevelWarning(int cellToScroll, const std::string& messageKey) {
    if (ScrollSnap* s = snap.Get()) {
        s->currentPage = cellToScroll;
        // Without this flag the strip's next update would replace the page just set with the one
        // nearest to where the content stands now.
        s->manualChange = true;
    }
    // One panel serves all the warnings, so its text is replaced before it is shown.
    if (platform::Text* text = warningText.Get())
        UiFactory::Localize(*text, messageKey);
    if (GameObject* panel = level3Warning.Get())
        panel->SetActive(true);
}

void SelectLevelScene::Start() {
    if (platform::Button* back = goBack.Get()) {
        const platform::Handle<SelectLevelScene> self(*this);
        back->onClick.Subscribe([self] {
            SelectLevelScene* me = self.Get();
            // Choosing a level also sets `leaving` through `Leave`, so a back press during that
            // wait can't start a second scene change.
            if (!me || me->leaving)
                return;
            me->StartRoutine(me->GoBack());
        });
    }
}

void SelectLevelScene::Update() {
    if (leaving || !platform::Input::Of(GetEngine()).BackPressed())
        return;
    // An open warning uses up the key press, so it takes a second press to leave the screen.
    if (GameObject* panel = level3Warning.Get(); panel && panel->ActiveSelf())
        panel->SetActive(false);
    else
        StartRoutine(GoBack());
}

platform::Routine SelectLevelScene::GoBack() {
    // Set before the wait, since the button and the back key both test it and either could
    // otherwise start this routine again during the delay.
    leaving = true;
    if (platform::Button* back = goBack.Get())
        back->interactable = false;
    co_await platform::WaitSeconds(CLICK_DELAY);
    if (!prevSceneName.empty())
        GetEngine().LoadSceneAsync(prevSceneName);
}

void SelectLevelScene::OnDestroy() {
    // The first-completion reveal plays on one visit only.
    CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam();
}

void SelectLevelScene::RemapReferences(const platform::CloneMap& map) {
    map.Remap(goBack);
    map.Remap(level3Warning);
    map.Remap(warningText);
    map.Remap(snap);
}

namespace {

constexpr Vec2 CENTRE{0.5f, 0.5f};
constexpr Vec2 CELL_SIZE{530.0f, 640.0f};
constexpr float CELL_SPACING = 20.0f;
constexpr int CELLS_PER_PAGE = 3;

// A colour per world, so neighbouring stages read as one chapter.
Color CellColor(const std::string& levelID) {
    // Level IDs must be "Level" followed by a number, because `std::stoi` throws when it finds no
    // digits. For "Level8-1" this leaves "8-1", which parses as 8, so a side stage gets the hue of
    // its main stage.
    const std::string number = levelID.substr(std::string("Level").size());
    const int world = std::stoi(number);
    // Wraps the hue into 0 to 1: world 3 gives 0.39, and world 8 gives 1.04, which becomes 0.04.
    const float hue = std::fmod(static_cast<float>(world) * 0.13f, 1.0f);
    // A side stage keeps the hue but is darkened to three quarters of the brightness.
    const float side = number.find('-') != std::string::npos ? 0.75f : 1.0f;
    // The sine's absolute value bounds each channel, red to 0.35 to 0.65 for example, so no colour
    // gets close to black or white. The different phase offsets keep the channels from peaking
    // together.
    const float r = 0.35f + 0.3f * std::abs(std::sin(hue * 6.283f));
    const float g = 0.45f + 0.25f * std::abs(std::sin(hue * 6.283f + 2.1f));
    const float b = 0.3f + 0.3f * std::abs(std::sin(hue * 6.283f + 4.2f));
    return {r * side, g * side, b * side, 1.0f};
}

void Cell(GameObject& content, const std::string& levelID, const std::string& alter, bool survive,
          platform::Assets& assets) {
    // Unique names: scripted input clicks by name ("Level1", "Level1Survive").
    GameObject& root = content.CreateChild(levelID + "Cell");
    root.AddComponent<platform::RectTransform>().sizeDelta = CELL_SIZE;
    auto& cell = root.AddComponent<LevelCell>();
    cell.levelID = levelID;
    if (!alter.empty())
        cell.alterLevelID = alter;
    cell.gold = assets.Load<platform::Sprite>("ui/medal_gold.png");
    cell.silver = assets.Load<platform::Sprite>("ui/medal_silver.png");
    cell.bronze = assets.Load<platform::Sprite>("ui/medal_bronze.png");

    // The face takes the top 510 of the cell's 640 height. That leaves 130 below it for the
    // Survive button, which is 100 high.
    GameObject& face = UiFactory::Object(root, levelID, {0.5f, 1.0f}, {0.0f, 0.0f}, {CELL_SIZE.x, 510.0f});
    // The picture carries the colour, so the cell's tint (grey when shut) multiplies it.
    const Color c = CellColor(levelID);
    // Packs the colour with red in the highest byte and a fully opaque alpha in the lowest.
    const uint32_t rgba = static_cast<uint32_t>(Color::ToByte(c.r)) << 24 |
                          static_cast<uint32_t>(Color::ToByte(c.g)) << 16 |
                          static_cast<uint32_t>(Color::ToByte(c.b)) << 8 | 0xffu;
    face.AddComponent<platform::Image>().sprite =
        std::make_shared<platform::Sprite>(platform::Texture::Solid(8, 8, rgba));
    face.AddComponent<platform::Button>();
    // The text key reuses the part after "Level", so "Level2-1" looks up "STAGE_2-1". A new level
    // needs a matching key.
    UiFactory::Localize(
        UiFactory::Label(face, "Title", "", {0.5f, 1.0f}, {0.0f, -20.0f}, {500.0f, 80.0f}, 56),
        "STAGE_" + levelID.substr(std::string("Level").size()));
    GameObject& slot = UiFactory::Object(face, "MedalSlot", CENTRE, {0.0f, 10.0f}, {200.0f, 200.0f});
    auto& slotImage = slot.AddComponent<platform::Image>();
    slotImage.sprite = assets.Load<platform::Sprite>("ui/medal_empty.png");
    // The slot and the medal lie over the face, so they ignore pointer hits and leave presses to
    // the face's button.
    slotImage.raycastTarget = false;
    GameObject& medal = UiFactory::Object(slot, "Medal", CENTRE, {0.0f, 0.0f}, {200.0f, 200.0f});
    auto& medalImage = medal.AddComponent<platform::Image>();
    medalImage.raycastTarget = false;
    cell.medal = medalImage;
    cell.time = UiFactory::Label(face, "Time", "", {0.5f, 0.0f}, {0.0f, 30.0f}, {510.0f, 60.0f}, 26);

    if (survive) {
        // A child of the cell's root, not of the face, so it stays separate from the button that
        // opens the normal stage.
        platform::Button& button = UiFactory::Button(root, levelID + "Survive", "", {0.5f, 0.0f},
                                                     {0.0f, 0.0f}, {CELL_SIZE.x - 80.0f, 100.0f}, 40);
        button.Owner().GetComponent<platform::Image>()->color = {0.55f, 0.2f, 0.15f, 1.0f};
        UiFactory::Localize(button, "SURVIVE");
        // Starts hidden; the cell gets a handle to it below so that it can still be reached while
        // inactive.
        button.Owner().SetActive(false);
        cell.surviveModeButton = button;
    }
}

}  // namespace

SelectLevelScene& SelectLevelScene::BuildScene(platform::Scene& scene, const std::string& prevScene,
                                               std::function<bool(const std::string&)> isPlayable) {
    // Everything is wired before the cells first read the profile.
    GameObject& root = UiFactory::MenuScreen(scene, SCENE_NAME, "SELECT_LEVEL", {0.09f, 0.14f, 0.1f, 1.0f});
    platform::Assets& assets = platform::Assets::Of(scene.GetEngine());

    auto& self = root.AddComponent<SelectLevelScene>();
    self.prevSceneName = prevScene;
    self.isPlayable = std::move(isPlayable);
    self.goBack = UiFactory::BackButton(root);

    const float viewWidth = CELL_SIZE.x * CELLS_PER_PAGE + CELL_SPACING * (CELLS_PER_PAGE - 1);
    GameObject& view = UiFactory::Object(root, "Strip", CENTRE, {0.0f, -40.0f}, {viewWidth, CELL_SIZE.y});
    view.AddComponent<platform::RectMask2D>();
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    GameObject& content = view.CreateChild("Content");
    auto& contentRect = content.AddComponent<platform::RectTransform>();
    contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = {0.0f, 0.5f};
    contentRect.sizeDelta = {0.0f, CELL_SIZE.y};
    content.AddComponent<platform::HorizontalLayoutGroup>().spacing = CELL_SPACING;
    scroll.content = contentRect;
    for (const std::string& levelID : CellOrder()) {
        std::string alter;
        bool survive = false;
        for (const auto& [id, pair] : SurviveLevels())
            if (id == levelID) {
                survive = true;
                alter = pair;
            }
        Cell(content, levelID, alter, survive, assets);
    }
    content.GetComponent<platform::HorizontalLayoutGroup>()->Layout();

    auto& strip = view.AddComponent<ScrollSnap>();
    strip.scrollRect = scroll;
    strip.cellsPerPage = CELLS_PER_PAGE;
    strip.cellsPerScroll = 1;
    strip.prevButton =
        UiFactory::Button(root, "Prev", "<", CENTRE, {-viewWidth / 2 - 80.0f, -40.0f}, {110.0f, 200.0f}, 72);
    strip.nextButton =
        UiFactory::Button(root, "Next", ">", CENTRE, {viewWidth / 2 + 80.0f, -40.0f}, {110.0f, 200.0f}, 72);
    self.snap = strip;

    GameObject& warning = root.CreateChild("LevelWarning");
    warning.AddComponent<platform::RectTransform>().Stretch();
    warning.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    GameObject& panel = UiFactory::Object(warning, "Panel", CENTRE, {0.0f, 0.0f}, {1200.0f, 460.0f});
    panel.AddComponent<platform::Image>().color = {0.16f, 0.2f, 0.17f, 1.0f};
    self.warningText = UiFactory::Label(panel, "Message", "", CENTRE, {0.0f, 60.0f}, {1100.0f, 260.0f}, 40);
    self.warningText->wrap = true;
    platform::Button& ok = UiFactory::Localize(
        UiFactory::Button(panel, "WarningOK", "", {0.5f, 0.0f}, {0.0f, 40.0f}, {300.0f, 100.0f}, 44),
        "OK_BUTTON");
    const platform::Handle<GameObject> warningHandle(warning);
    ok.onClick.Subscribe([warningHandle] {
        if (GameObject* w = warningHandle.Get())
            w->SetActive(false);
    });
    UiFactory::Localize(*self.warningText, BRONZE_WARNING_KEY);
    warning.SetActive(false);
    self.level3Warning = warning;

    root.SetActive(true);
    platform::Log::Info("SelectLevel: " + std::to_string(CellOrder().size()) + " level cells");
    return self;
}

}  // namespace rv
