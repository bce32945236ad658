// What a level built from its scene file shows before play: the intro's goal worded for the
// play mode, the play mode's paged tutorial standing between the intro and the run, and the
// first level's two closing pages on its win panel; each drawn in both languages and compared
// with committed pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "level/LevelTexts.h"
#include "levels/Level1.h"
#include "levels/LevelSceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/locale/Localization.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/ImageCompare.h"
#include "ui/IntroCanvas.h"
#include "ui/Level1FinalTutorial.h"
#include "ui/Tutorial.h"
#include "ui/UiTest.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Localization;

class LevelTutorialTest : public UiTest {
protected:
    LevelTutorialTest() { CrossSceneParameters<LevelStart>::RemoveParam(); }
    ~LevelTutorialTest() override { CrossSceneParameters<LevelStart>::RemoveParam(); }

    void ClickOn(const std::string& name) {
        GameObject* o = S().Find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto rect = Ui().ScreenRectOf(*o);
        ASSERT_TRUE(rect && !rect->Empty()) << name << " is not on screen";
        Click({rect->x + rect->w / 2, rect->y + rect->h / 2});
    }
    // Built in `mode` and run until the intro can be confirmed; null when it gets no further.
    Level1* Prepared(PlayMode mode) {
        CrossSceneParameters<LevelStart>::SetParam({mode, "Level1"});
        if (!LevelSceneLoader::Build(S(), "scenes/Level1.json"))
            return nullptr;
        GameObject* o = S().Find("Level");
        Level1* level = o ? o->GetComponent<Level1>() : nullptr;
        return level && FramesUntil([&] { return level->spawnerPreCacheJobs == -1; }, 600) ? level : nullptr;
    }
    // The intro confirmed and gone: the tutorial shows.
    Tutorial* ToTutorial(Level1& level) {
        ClickOn("Confirm");
        if (!FramesUntil([&] { return !level.loadingScreen->Owner().ActiveSelf(); }, 120))
            return nullptr;
        return level.TutorialScreen();
    }
    // Through the intro and the tutorial into play, then to the end of the run.
    void ToWinPanel(Level1& level) {
        Tutorial* tutorial = ToTutorial(level);
        ASSERT_NE(tutorial, nullptr);
        tutorial->Close();
        Frames(2);
        ASSERT_TRUE(level.IsReady());
        level.winScreen->SetActive(true);
        Frames(1);
    }
    static std::vector<std::string> Shown(const Tutorial& tutorial) {
        std::vector<std::string> shown;
        for (const auto& page : tutorial.texts)
            if (page->ActiveSelf())
                shown.push_back(page->GetComponent<platform::Text>()->text);
        return shown;
    }
    size_t StartLevelLines() {
        const auto lines = platform::Log::Instance().Lines();
        return static_cast<size_t>(std::count_if(
            lines.begin(), lines.end(), [](const std::string& l) { return l.find("StartLevel") != l.npos; }));
    }
    std::string Text(const std::string& key) { return Localization::Of(E()).Get(key); }
};

TEST_F(LevelTutorialTest, TheIntroShowsTheGoalOfThePlayMode) {
    for (PlayMode mode : {PlayMode::Story, PlayMode::Survive}) {
        SCOPED_TRACE(static_cast<int>(mode));
        RestartEngine();
        Level1* level = Prepared(mode);
        ASSERT_NE(level, nullptr);
        const std::string goal = Text(LevelTexts::GoalKey("Level1", mode));
        ASSERT_FALSE(goal.empty());
        EXPECT_EQ(level->introGoal->text, goal);
        EXPECT_TRUE(level->introGoal->Owner().ActiveInHierarchy());
        EXPECT_NE(Text(LevelTexts::GoalKey("Level1", PlayMode::Story)),
                  Text(LevelTexts::GoalKey("Level1", PlayMode::Survive)));
    }
}

TEST_F(LevelTutorialTest, EachModesTutorialPagesThroughItsTextsAndStartsTheRunOnce) {
    for (PlayMode mode : {PlayMode::Story, PlayMode::Survive}) {
        SCOPED_TRACE(static_cast<int>(mode));
        RestartEngine();
        Level1* level = Prepared(mode);
        ASSERT_NE(level, nullptr);
        Tutorial* tutorial = ToTutorial(*level);
        ASSERT_NE(tutorial, nullptr);
        // Only the play mode's own tutorial is up.
        EXPECT_TRUE(tutorial->Owner().ActiveInHierarchy());
        Tutorial* other = (mode == PlayMode::Story ? level->surviveTutorial : level->storyTutorial).Get();
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(other->Owner().ActiveInHierarchy());
        EXPECT_FALSE(level->IsReady());

        ASSERT_EQ(tutorial->texts.size(), 2u);
        ASSERT_EQ(tutorial->screens.size(), 2u);
        EXPECT_EQ(Shown(*tutorial),
                  std::vector<std::string>{Text(LevelTexts::TutorialKey("Level1", mode, 1))});
        EXPECT_FALSE(tutorial->goPrev->Owner().ActiveSelf());
        EXPECT_TRUE(tutorial->goNext->Owner().ActiveSelf());
        ClickOn("Next");
        EXPECT_EQ(Shown(*tutorial),
                  std::vector<std::string>{Text(LevelTexts::TutorialKey("Level1", mode, 2))});
        EXPECT_TRUE(tutorial->goPrev->Owner().ActiveSelf());
        EXPECT_FALSE(tutorial->goNext->Owner().ActiveSelf());
        ClickOn("Prev");
        EXPECT_EQ(Shown(*tutorial),
                  std::vector<std::string>{Text(LevelTexts::TutorialKey("Level1", mode, 1))});

        // Two presses before the tutorial is gone: one run.
        const size_t before = StartLevelLines();
        platform::Button& start = *tutorial->btnClose.Get();
        start.onClick.Raise();
        start.onClick.Raise();
        Frames(2);
        EXPECT_TRUE(level->IsReady());
        EXPECT_EQ(StartLevelLines(), before + 1);
        EXPECT_EQ(level->TutorialScreen(), nullptr) << "the tutorial is removed once closed";
    }
}

TEST_F(LevelTutorialTest, TheFirstLevelsClosingPagesShowOnceOnItsWinPanel) {
    Level1* level = Prepared(PlayMode::Story);
    ASSERT_NE(level, nullptr);
    // On the win panel, hidden with it.
    auto* found = level->winScreen->GetComponentInChildren<Level1FinalTutorial>(true);
    ASSERT_NE(found, nullptr);
    auto& pages = *found;
    auto shown = [&] {
        return std::vector<bool>{pages.back->ActiveSelf(), pages.page1->ActiveSelf(),
                                 pages.page2->ActiveSelf()};
    };
    using V = std::vector<bool>;
    ToWinPanel(*level);
    EXPECT_EQ(shown(), (V{true, true, false}));
    EXPECT_EQ(pages.page1->GetComponentInChildren<platform::Text>()->text,
              Text(LevelTexts::FinalTutorialKey(1)));
    ClickOn("Continue1");
    EXPECT_EQ(shown(), (V{true, false, true}));
    EXPECT_EQ(E().Prefs().GetInt(Level1FinalTutorial::COMPLETED_PREF), 0) << "not before the last page";
    ClickOn("Continue2");
    EXPECT_EQ(shown(), (V{false, false, false}));
    EXPECT_EQ(E().Prefs().GetInt(Level1FinalTutorial::COMPLETED_PREF), 1);

    // Read once: the next win panel shows without them.
    RestartEngine();
    E().Prefs().SetInt(Level1FinalTutorial::COMPLETED_PREF, 1);
    level = Prepared(PlayMode::Story);
    ASSERT_NE(level, nullptr);
    ToWinPanel(*level);
    auto& again = *level->winScreen->GetComponentInChildren<Level1FinalTutorial>(true);
    EXPECT_FALSE(again.back->ActiveSelf());
    EXPECT_FALSE(again.page1->ActiveSelf());
    EXPECT_FALSE(again.page2->ActiveSelf());
}

TEST_F(LevelTutorialTest, AClosingPagesSwitchThatIsNotTrueOrFalseIsLoggedAndLeavesThemOut) {
    std::ifstream file(std::filesystem::path(RAVENOUS_ASSETS_DIR) / "scenes/Level1.json");
    nlohmann::json data = nlohmann::json::parse(file);
    data["hud"]["finalTutorial"] = "yes";
    ASSERT_TRUE(LevelSceneLoader::Build(S(), data, "Level1 with a bad switch"));
    const auto lines = platform::Log::Instance().Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("\"finalTutorial\" is neither true nor false") != l.npos;
    }));
    Level1* level = S().Find("Level")->GetComponent<Level1>();
    EXPECT_EQ(level->winScreen->GetComponentInChildren<Level1FinalTutorial>(true), nullptr);
    // The rest of what comes before play is there.
    EXPECT_NE(level->storyTutorial.Get(), nullptr);
    EXPECT_NE(level->introGoal.Get(), nullptr);
}

TEST_F(LevelTutorialTest, TheIntroAndEveryTutorialPageInBothLanguagesMatchTheirPictures) {
    struct Shot {
        std::string name;
        PlayMode mode;
        // From the prepared level to what is to be drawn.
        std::function<void(Level1&)> reach;
    };
    const auto tutorialPage = [this](int page) {
        return [this, page](Level1& level) {
            ASSERT_NE(ToTutorial(level), nullptr);
            for (int i = 1; i < page; ++i)
                ClickOn("Next");
        };
    };
    const auto finalPage = [this](int page) {
        return [this, page](Level1& level) {
            ToWinPanel(level);
            if (page == 2)
                ClickOn("Continue1");
        };
    };
    const std::vector<Shot> shots{
        {"intro", PlayMode::Story, [](Level1&) {}},
        {"intro_survive", PlayMode::Survive, [](Level1&) {}},
        {"story_1", PlayMode::Story, tutorialPage(1)},
        {"story_2", PlayMode::Story, tutorialPage(2)},
        {"survive_1", PlayMode::Survive, tutorialPage(1)},
        {"survive_2", PlayMode::Survive, tutorialPage(2)},
        {"final_1", PlayMode::Story, finalPage(1)},
        {"final_2", PlayMode::Story, finalPage(2)},
    };
    for (const std::string& language : Localization::Languages()) {
        for (const Shot& shot : shots) {
            const std::string name = "level1_" + shot.name + "_" + language;
            SCOPED_TRACE(name);
            RestartEngine();
            platform::RenderSystem& render = platform::RenderSystem::Of(E());
            render.SetBackend(std::make_unique<platform::SdlRenderBackend>(platform::Int2{640, 360}));
            platform::Input::Of(E()).SetScreenSize(640, 360);
            screen = {640, 360};
            Localization::Of(E()).SetLanguage(language);
            Level1* level = Prepared(shot.mode);
            ASSERT_NE(level, nullptr);
            shot.reach(*level);
            render.CaptureNextFrame();
            Frames(1);
            const auto out = dir.Path() / (name + ".png");
            ASSERT_TRUE(render.SaveCapture(out));
            ExpectMatchesReference(out, name + ".png");
        }
    }
}

}  // namespace
}  // namespace rv::test
