/*
 * Turns the saved stats of a level into the look of its cell, and presses on the cell into a scene
 * load. Each activation runs SetUp, which reads the profile, paints medal, time and picture, and
 * connects the Story button if the level is playable. Story and Survive presses both go through
 * StartLevel into LevelStartRoutine, which may stop at a warning, and otherwise locks the scene,
 * waits briefly and passes the level start on. A record of a first completion, left by another
 * scene, makes SetUp start the reveal and scale routines. The size stored in Awake is shared by
 * press feedback and reveal.
 */
#include "ui/LevelCell.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "level/CrossSceneParameters.h"
#include "level/LevelClock.h"
#include "level/LevelCompletedFirstTime.h"
#include "level/LevelStart.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "profile/PlayerData.h"
#include "ui/SelectLevelScene.h"

namespace rv {

namespace {

std::string Colored(const char* color, float seconds) {
    return std::string("<color=") + color + ">" + LevelClock::Format(seconds) + "</color>";
}

}  // namespace

// A best time of 0 means no time yet and lists the three targets instead. With targets 30, 45 and
// 60, a best of 40 is shown in silver with "-(" and the 10 seconds missing to gold. A best of 50
// is shown in bronze with the 5 missing to silver, and 70 with the 10 missing to bronze. Limits
// are inclusive: exactly 30 is gold with a margin of 0.
std::string LevelCell::TimeText(float bestTime, const LevelTime& t) {
    const auto gold = static_cast<float>(t.gold), silver = static_cast<float>(t.silver),
               bronze = static_cast<float>(t.bronze);
    if (bestTime == 0.0f)
        return Colored(BRONZE_COLOR, bronze) + "  " + Colored(SILVER_COLOR, silver) + "  " +
               Colored(GOLD_COLOR, gold);
    // The sign is literal text, so each branch subtracts in the order that keeps the difference at
    // zero or above.
    if (bestTime <= gold)
        return Colored(GOLD_COLOR, bestTime) + "  +(" + Colored(GOLD_COLOR, gold - bestTime) + ")";
    if (bestTime <= silver)
        return Colored(SILVER_COLOR, bestTime) + "  -(" + Colored(GOLD_COLOR, bestTime - gold) + ")";
    if (bestTime <= bronze)
        return Colored(BRONZE_COLOR, bestTime) + "  -(" + Colored(SILVER_COLOR, bestTime - silver) + ")";
    return Colored(BRONZE_COLOR, bestTime) + "  -(" + Colored(BRONZE_COLOR, bestTime - bronze) + ")";
}

std::string LevelCell::SceneToPlay(const std::string& levelID, PlayMode mode) {
    return levelID == "Level1" && mode == PlayMode::Story ? INTRO_SCENE : levelID;
}

// A warning is due when at least one of the listed earlier levels stands at exactly bronze. For
// "Level3", silver in "Level2" and bronze in "Level2-1" give page 1. A listed level with no medal,
// or one absent from the profile, does not warn.
std::optional<int> LevelCell::BronzeWarningPage(const std::string& levelID) {
    struct Rule {
        std::vector<std::string> warnWhenBronze;
        int page;
    };
    static const std::map<std::string, Rule> RULES{
        {"Level2", {{"Level1"}, 0}},
        {"Level2-1", {{"Level1"}, 0}},
        {"Level3", {{"Level2", "Level2-1"}, 1}},
        {"Level3-1", {{"Level2", "Level2-1"}, 1}},
        {"Level4", {{"Level3", "Level3-1"}, 3}},
        {"Level4-1", {{"Level3", "Level3-1"}, 3}},
        {"Level5", {{"Level4", "Level4-1"}, 5}},
        {"Level5-1", {{"Level4", "Level4-1"}, 5}},
        {"Level6", {{"Level5", "Level5-1"}, 7}},
    };
    auto rule = RULES.find(levelID);
    if (rule == RULES.end())
        return std::nullopt;
    const LevelsDictionary& levels = PlayerData::Instance().player.levels;
    for (const std::string& other : rule->second.warnWhenBronze)
        if (const LevelStats* s = levels.Find(other); s && s->currentState == LevelState::bronze)
            return rule->second.page;
    return std::nullopt;
}

// Child(0) is asked for only after the count shows there is a child, so callers must expect null
// both for an empty cell and for a first child without the component.
platform::Image* LevelCell::CellPicture() const {
    return Owner().ChildCount() ? Owner().Child(0).GetComponent<platform::Image>() : nullptr;
}

platform::Button* LevelCell::StoryButton() const {
    return Owner().ChildCount() ? Owner().Child(0).GetComponent<platform::Button>() : nullptr;
}

SelectLevelScene* LevelCell::Scene() const {
    return GetEngine().FindObjectOfType<SelectLevelScene>();
}

void LevelCell::Awake() {
    if (platform::Button* survive = surviveModeButton.Get()) {
        // Taken before a press or the reveal changes the scale, since both compute their sizes
        // from it.
        surviveScale = survive->Owner().LocalScale();
        // The callback holds a handle instead of `this`, so a press arriving after the cell is
        // gone finds null and does nothing.
        const platform::Handle<LevelCell> self(*this);
        surviveListener = survive->onClick.Subscribe([self] {
            LevelCell* me = self.Get();
            if (!me)
                return;
            // StartLevel makes the same check, but here it also keeps the button from shrinking
            // for a press that will be ignored.
            if (SelectLevelScene* scene = me->Scene(); scene && scene->IsLeaving())
                return;
            // Press feedback from the original size, so repeated presses do not shrink it further.
            if (platform::Button* b = me->surviveModeButton.Get())
                b->Owner().SetLocalScale(me->surviveScale * 0.9f);
            me->StartLevel(PlayMode::Survive);
        });
    }
}

void LevelCell::OnEnable() {
    SetUp();
}

void LevelCell::OnDisable() {
    if (platform::Button* story = StoryButton()) {
        story->onClick.Unsubscribe(storyListener);
        // Zero stands for "not subscribed". SetUp tests it, so enabling the cell again connects
        // the button once more, and only once.
        storyListener = 0;
    }
}

void LevelCell::SetMedal(LevelState state) {
    platform::Image* image = medal.Get();
    if (!image)
        return;
    switch (state) {
        case LevelState::noMedal:
            // Hidden through zero alpha, with the old sprite left in place. The other cases
            // therefore have to restore white as well as set their sprite.
            image->color = {1, 1, 1, 0};
            break;
        case LevelState::bronze:
            image->color = platform::Color::White();
            image->sprite = bronze;
            break;
        case LevelState::silver:
            image->color = platform::Color::White();
            image->sprite = silver;
            break;
        case LevelState::gold:
            image->color = platform::Color::White();
            image->sprite = gold;
            break;
    }
}

void LevelCell::SetUp() {
    const LevelsDictionary& levels = PlayerData::Instance().player.levels;
    const LevelStats* stats = levels.Find(levelID);
    // A level missing from the profile leaves the cell as it was, with no Story listener
    // connected.
    if (!stats)
        return;
    const LevelStats* alter = alterLevelID ? levels.Find(*alterLevelID) : nullptr;
    // Stands in for a paired level that is not set or not in the profile, so the playedTimes test
    // at the end needs no null check. It must live as long as `alter`, which may point to it.
    const LevelStats none;
    if (!alter)
        alter = &none;
    // Medal and time are filled in before the playable check, so closed levels show them too.
    SetMedal(stats->currentState);
    if (const LevelTime* times = GameData::Instance().Find(levelID))
        if (platform::Text* text = time.Get())
            text->text = TimeText(stats->bestTime, *times);

    platform::Image* picture = CellPicture();
    SelectLevelScene* scene = Scene();
    // Without a SelectLevelScene nothing restricts the cell, and only the profile's `enabled`
    // decides.
    const bool playable = !scene || scene->IsPlayable(levelID);
    // A closed level is greyed and left before the subscription below, so its picture does not
    // start a level.
    if (!stats->enabled || !playable) {
        if (picture)
            picture->color = {0.5f, 0.5f, 0.5f, 0.5f};
        return;
    }
    if (platform::Button* story = StoryButton(); story && storyListener == 0) {
        const platform::Handle<LevelCell> self(*this);
        storyListener = story->onClick.Subscribe([self] {
            if (LevelCell* me = self.Get())
                me->StartLevel(PlayMode::Story);
        });
    }
    if (picture)
        picture->color = platform::Color::White();
    if (GetEngine().Prefs().GetString(LAST_PLAYED_PREF) == levelID && scene)
        scene->ScrollCellToLeft(*this);

    LevelCompletedFirstTime record;
    if (CrossSceneParameters<LevelCompletedFirstTime>::GetParam(record)) {
        const auto& scale = record.showScaleLevelID;
        if (std::find(scale.begin(), scale.end(), levelID) != scale.end())
            StartRoutine(ScaleAnimation());
        // The return leaves the Survive button to SurviveReveal, which hides it and shows it
        // later. Falling through could activate it at once and spoil the reveal. A level may be in
        // the scale list too, and then both routines run.
        if (record.showSuviveModeLevelID == levelID) {
            StartRoutine(SurviveReveal());
            return;
        }
    }
    // A finished run of either level in the pair is enough to show the button.
    if ((stats->playedTimes > 0 || alter->playedTimes > 0) && surviveModeButton)
        surviveModeButton->Owner().SetActive(true);
}

void LevelCell::StartLevel(PlayMode mode) {
    // Story presses are checked only here, as their listener calls straight in.
    if (SelectLevelScene* scene = Scene(); scene && scene->IsLeaving())
        return;
    StartRoutine(LevelStartRoutine(mode));
}

// A warning ends the routine without starting the level, so the player has to press again. On
// "Level3" the first press shows page 1 and stores the preference; the second finds the preference
// at 1 and the flag set, skips both warnings and starts the level.
platform::Routine LevelCell::LevelStartRoutine(PlayMode mode) {
    SelectLevelScene* scene = Scene();
    platform::PreferencesStore& prefs = GetEngine().Prefs();
    if (levelID == "Level3" && prefs.GetInt(LEVEL3_WARNING_PREF) != 1) {
        if (scene)
            scene->ShowLevelWarning(1, SelectLevelScene::LEVEL3_WARNING_KEY);
        prefs.SetInt(LEVEL3_WARNING_PREF, 1);
        prefs.Flush();
        // Also skips the bronze warning for this cell, so one visit does not show two warnings in
        // a row.
        theWarningHasBeenShown = true;
        co_return;
    }
    // The flag lives in the cell and not in the preferences, so the bronze warning can come back
    // with a newly built cell.
    if (!theWarningHasBeenShown) {
        if (std::optional<int> page = BronzeWarningPage(levelID)) {
            if (scene)
                scene->ShowLevelWarning(*page, SelectLevelScene::BRONZE_WARNING_KEY);
            theWarningHasBeenShown = true;
            co_return;
        }
    }
    const std::string sceneToPlay = SceneToPlay(levelID, mode);
    // One level start per visit: the other level buttons stop taking presses now.
    if (scene)
        scene->Leave();
    if (platform::Button* story = StoryButton())
        story->interactable = false;
    // The scene is already marked as leaving, so presses made during this wait are dropped.
    co_await platform::WaitSeconds(CLICK_DELAY);
    // Stored before the load begins, so the next scene can read it. When `openScene` is set, that
    // scene is loaded instead and the level to play is known only from this parameter.
    CrossSceneParameters<LevelStart>::SetParam({mode, sceneToPlay});
    GetEngine().LoadSceneAsync(openScene.empty() ? sceneToPlay : openScene);
}

// Works from layout numbers: cells of equal width in a row, starting at the content's left edge.
// With width 300, two active cells before this one, content at x = -400 and a viewport of 1000,
// the left edge is 600: 610 >= 400 and 490 <= 1000, so it is in view. At x = -620 the left test,
// 610 >= 620, fails.
bool LevelCell::WhollyVisible() const {
    const platform::GameObject* content = Owner().Parent();
    if (!content)
        return false;
    const platform::GameObject* viewport = content->Parent();
    const auto* contentRect = content->GetComponent<platform::RectTransform>();
    const auto* viewRect = viewport ? viewport->GetComponent<platform::RectTransform>() : nullptr;
    const auto* ownRect = Owner().GetComponent<platform::RectTransform>();
    if (!contentRect || !viewRect || !ownRect)
        return false;
    int index = 0;
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        const platform::GameObject& sibling = content->Child(i);
        if (&sibling == &Owner())
            break;
        // Inactive cells take no place in the row, so they must not shift the index.
        if (sibling.ActiveSelf() && sibling.GetComponent<LevelCell>())
            ++index;
    }
    const SelectLevelScene* scene = Scene();
    const float w = scene ? scene->CellWidth() : ownRect->sizeDelta.x;
    const float x = contentRect->anchoredPosition.x, v = viewRect->sizeDelta.x;
    const float left = w * static_cast<float>(index);
    return left + 10.0f >= -x && x + left + w - 10.0f <= v;
}

platform::Routine LevelCell::SurviveReveal() {
    platform::Button* button = surviveModeButton.Get();
    if (!button)
        co_return;
    animating = true;
    button->Owner().SetActive(false);
    co_await platform::WaitSeconds(REVEAL_DELAY);
    // The button may have been destroyed during the wait, so the handle is read again instead of
    // reusing the pointer from above.
    if (!surviveModeButton)
        co_return;
    platform::GameObject& o = surviveModeButton->Owner();
    o.SetActive(true);
    // "Appear": grows from nothing to its size with a small overshoot.
    for (float t = 0.0f; t < 0.4f; t += GetEngine().GetTime().DeltaTime()) {
        const float k = t / 0.4f;
        // The first 0.3 seconds grow from 0 to 1.15 times the size and the last 0.1 shrink back to
        // 1. At t = 0.35, k is 0.875 and the factor 1.075.
        o.SetLocalScale(surviveScale * (k < 0.75f ? k / 0.75f * 1.15f : 1.15f - (k - 0.75f) / 0.25f * 0.15f));
        co_await platform::NextFrame();
    }
    // Frame steps rarely land on the end of the curve, so the exact size is set afterwards.
    o.SetLocalScale(surviveScale);
    auto* picture = o.GetComponent<platform::Image>();
    // Checked again each second for four seconds, because the strip may be scrolled meanwhile.
    // Afterwards masking is switched back on in either case.
    for (int i = 0; i < 4; ++i) {
        // Drawn over the strip's edge only while the whole cell is in view.
        if (picture)
            picture->maskable = !WhollyVisible();
        co_await platform::WaitSeconds(1.0f);
    }
    if (picture)
        picture->maskable = true;
    animating = false;
}

platform::Routine LevelCell::ScaleAnimation() {
    // "Scale": the newly opened cell swells and settles.
    scalePlayed = true;
    // The factors apply to the scale the cell had at the start, and the last line restores it
    // exactly. The factor is 1.075 at 0.15 seconds, peaks at 1.15 at 0.3 and is back to 1.075 at
    // 0.45.
    const platform::Vec3 base = Owner().LocalScale();
    for (float t = 0.0f; t < 0.6f; t += GetEngine().GetTime().DeltaTime()) {
        const float k = t / 0.6f;
        const float s = k < 0.5f ? 1.0f + 0.15f * (k / 0.5f) : 1.15f - 0.15f * ((k - 0.5f) / 0.5f);
        Owner().SetLocalScale(base * s);
        co_await platform::NextFrame();
    }
    Owner().SetLocalScale(base);
}

void LevelCell::RemapReferences(const platform::CloneMap& map) {
    map.Remap(time);
    map.Remap(medal);
    map.Remap(surviveModeButton);
}

}  // namespace rv
