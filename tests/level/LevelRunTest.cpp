/*
 * Drives a level through its phases on the scene that LevelScene builds: waiting for pre-computed
 * paths, closing the intro and a tutorial, counting time, and ending on the win screen. Tests put
 * a start record in CrossSceneParameters when they need a mode, call Build or StartRun, then write
 * the level's public fields and step frames so that its per-frame code reacts. Build already runs
 * one frame, so checks right after it see the scene start done. LevelClock's formatting is tested
 * without a scene, and a second fixture covers the progress bar's pulse.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelScene.h"
#include "level/CrossSceneParameters.h"
#include "level/LevelClock.h"
#include "level/LevelCompletedFirstTime.h"
#include "level/LevelStart.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"
#include "support/Creatures.h"
#include "ui/ProgressBar.h"

using namespace rv;
using rv::platform::Log;

namespace rv::test {
namespace {

class LevelRunTest : public LevelScene {};

TEST_F(LevelRunTest, SceneStartTakesThePlayModeAndHidesTheHud) {
    // Has to come before Build, whose first frame reads the record and removes it.
    CrossSceneParameters<LevelStart>::SetParam({PlayMode::Survive, "Level1"});
    // Nothing delivers these two jobs, so the level keeps waiting however many frames pass.
    Build({.preCacheJobs = 2});
    EXPECT_EQ(level->playMode(), PlayMode::Survive);
    LevelStart left;
    EXPECT_FALSE(CrossSceneParameters<LevelStart>::GetParam(left)) << "the record is removed";
    EXPECT_FALSE(hud->ActiveSelf());
    // The panel is created inactive, so being active here proves that the level's start opened it.
    EXPECT_TRUE(intro->Owner().ActiveSelf());
    Frames(30);
    EXPECT_EQ(level->spawnerPreCacheJobs, 2) << "still waiting for its paths";
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_FALSE(level->IsReady());
}

TEST_F(LevelRunTest, ALevelThatPreComputesNothingLeavesLoadingOnTheNextFrame) {
    Build({});
    EXPECT_EQ(level->playMode(), PlayMode::Story) << "no record: Story";
    // -1 means the wait is over. Build sets 0 jobs and its first frame turns that into -1, while a
    // pending count such as 2 stays as it is.
    EXPECT_EQ(level->spawnerPreCacheJobs, -1);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_FALSE(level->IsReady()) << "the player has not closed the intro yet";
    // Two seconds of frames show that the intro does not give way by itself; it takes a Close.
    Frames(120);
    EXPECT_FALSE(level->IsReady());
    EXPECT_EQ(level->timeSpent, 0.0f) << "no clock before the run starts";

    CloseIntro();
    EXPECT_FALSE(intro->Owner().ActiveSelf());
    EXPECT_TRUE(level->IsReady());
    EXPECT_EQ(level->readyCalls, 1);
    EXPECT_EQ(Log::Instance().Count("StartLevel"), 1u);
    EXPECT_TRUE(hud->ActiveSelf());
    EXPECT_EQ(E().Prefs().GetString("LastPlayedLevelID"), "Level1");
    Frames(10);
    EXPECT_GT(level->timeSpent, 0.0f);
}

TEST_F(LevelRunTest, TheRunWaitsForThePlayModesTutorial) {
    struct Case {
        const char* name;
        PlayMode mode;
        bool story, survive;
        bool waitsForTutorial;
    };
    const Case cases[] = {
        {"Story with its tutorial", PlayMode::Story, true, true, true},
        {"Survive with its tutorial", PlayMode::Survive, true, true, true},
        {"Story without one", PlayMode::Story, false, true, false},
        {"Survive without one", PlayMode::Survive, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Build adds its objects to the current scene, so without a restart the previous case's
        // level would go on running beside the new one.
        RestartEngine();
        CrossSceneParameters<LevelStart>::SetParam({c.mode, "Level1"});
        Build({.storyTutorial = c.story, .surviveTutorial = c.survive});
        // Null when the case builds no tutorial for its own mode, hence the guards below; the same
        // goes for the other mode's pointer.
        Tutorial* own = c.mode == PlayMode::Story ? storyTutorial : surviveTutorial;
        Tutorial* other = c.mode == PlayMode::Story ? surviveTutorial : storyTutorial;
        if (own) {
            EXPECT_TRUE(own->Owner().ActiveSelf()) << "shown behind the intro";
        }
        if (other) {
            EXPECT_FALSE(other->Owner().ActiveSelf()) << "the other mode's tutorial is hidden";
        }
        CloseIntro();
        EXPECT_EQ(level->IsReady(), !c.waitsForTutorial);
        if (c.waitsForTutorial) {
            // Closed twice on purpose: the second call must not start the run again, which the
            // counts of 1 below confirm.
            own->Close();
            own->Close();
            Frames(1);
            EXPECT_TRUE(level->IsReady());
        }
        EXPECT_EQ(level->readyCalls, 1);
        EXPECT_EQ(Log::Instance().Count("StartLevel"), 1u);
        // The log is a singleton, so this case's entry would otherwise be added to the next case's
        // count.
        Log::Instance().Clear();
    }
}

TEST_F(LevelRunTest, StartLevelCreatesThePreComputedCreaturesAndEnablesTheSpawners) {
    // One pending job holds the level in its loading phase, which leaves time to fill in the paths
    // by hand.
    Build({.preCacheJobs = 1});
    platform::GameObject& proto = levelObject->CreateChild("SmallBeetle");
    proto.SetTemplate(true);
    AddCreature(proto, "SmallBeetleNPC").level = 1;
    // Switched off on the template, so that finding it enabled on the copies shows that the level
    // turned it on.
    proto.GetComponent<NPC>()->SetEnabled(false);
    level->pathSpawners.emplace_back(NPCInfo{proto, 1, NPCInfo::Size::small}, std::vector<NPCPath>{});
    level->pathSpawners.back().isEnabled = false;
    level->preCachedPaths.push_back({proto, {{3.0f, -3.0f}, {1.0f, -1.0f}}});
    level->preCachedPaths.push_back({proto, {{5.0f, -2.0f}, {2.0f, -2.0f}}});
    level->spawnerPreCacheJobs = 0;  // the last delivery
    Frames(1);
    EXPECT_TRUE(E().FindObjectsOfType<NPC>().empty()) << "nothing before the run starts";

    CloseIntro();
    const std::vector<NPC*> made = E().FindObjectsOfType<NPC>();
    // One creature per entry in preCachedPaths, both made from the same template.
    ASSERT_EQ(made.size(), 2u);
    for (NPC* npc : made) {
        EXPECT_EQ(npc->Owner().Name(), "SmallBeetlepreCalculated");
        EXPECT_EQ(npc->Owner().Parent(), levelObject) << "under the template's own parent";
        EXPECT_TRUE(npc->Enabled());
    }
    // The entries are used up by the start, so the same creatures cannot be created from them
    // again.
    EXPECT_TRUE(level->preCachedPaths.empty());
    EXPECT_TRUE(level->pathSpawners.back().isEnabled);
}

TEST_F(LevelRunTest, SurviveEndsOnlyOnceMoreThan300SecondsAreCounted) {
    // In Survive the win screen's best-time text holds this score, not a time.
    Profile().levels.Find("Level1")->surviveMaxScore = 730;
    StartRun(PlayMode::Survive);
    Frames(5);
    // Only minutes and seconds are compared, because the hundredths depend on how many frames have
    // run since the intro closed.
    EXPECT_EQ(clock->text.substr(0, 6), "00:00:");
    EXPECT_EQ(clock->color, LevelClock::SURVIVE);

    // The limit is exclusive. The first frame starts at exactly 300 s and counts on to about
    // 300.017 s without ending the run; the second finds more than 300 s and ends it.
    level->timeSpent = 300.0f;
    Frames(1);
    EXPECT_FALSE(win->ActiveSelf()) << "exactly 300 s: the run goes on";
    EXPECT_GT(level->timeSpent, 300.0f);
    EXPECT_EQ(clock->text, LevelClock::Format(level->timeSpent));
    Frames(1);
    EXPECT_TRUE(win->ActiveSelf());
    EXPECT_FALSE(hud->ActiveSelf());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(bestTime->text, "730");
    const float ended = level->timeSpent;
    Frames(30);
    EXPECT_EQ(level->timeSpent, ended) << "the clock stops with the run";

    // The finished run left the time scale at 0, which would freeze whatever scene comes next if
    // the level did not restore it.
    E().Destroy(*levelObject);
    Frames(1);
    EXPECT_EQ(TimeScale(), 1.0f) << "leaving the level lets time run again";
}

TEST_F(LevelRunTest, ABossHitEndsASurviveRunOnce) {
    StartRun(PlayMode::Survive);
    // Stands in for the boss's hit: the level polls this flag on its frames.
    level->playerKilledInSurviveMode = true;
    win->SetActive(false);
    level->winScreen.Reset();  // a scene without a win screen still ends only once
    Frames(20);
    EXPECT_EQ(TimeScale(), 0.0f);
    // With the handle reset there is no panel to ask, so the answer has to come from the level's
    // own state.
    EXPECT_TRUE(level->WinScreenShown());
}

TEST_F(LevelRunTest, StoryClockShowsTheTargetWithinReach) {
    StartRun(PlayMode::Story);
    // One frame adds 1/60 s: 100.017 s is 1 min 40 s and 1 hundredth, still within the 6 minute
    // target. 700 s below is past the middle target, so the 15 minute one is shown.
    level->timeSpent = 100.0f;
    Frames(1);
    EXPECT_EQ(clock->text, "01:40:01 / 06:00:00");
    EXPECT_EQ(clock->color, LevelClock::GOLD);
    level->timeSpent = 700.0f;
    Frames(1);
    EXPECT_EQ(clock->text, "11:40:01 / 15:00:00");
    EXPECT_EQ(clock->color, LevelClock::BRONZE);

    // Without medal times the clock text stays, while time is still counted.
    level->id = "NotALevel";
    const std::string shown = clock->text;
    Frames(5);
    EXPECT_EQ(clock->text, shown);
    // Six frames since 700 s add about 0.1 s; the bound of 0.05 s leaves room for rounding.
    EXPECT_GT(level->timeSpent, 700.05f);
}

TEST_F(LevelRunTest, StoryWinScreenShowsTheBestTimeAndStopsTime) {
    // 247.25 s is 4 min 7 s and 25 hundredths. UpdateLevelData is not called here, so this stored
    // time is shown instead of the short run's own.
    Profile().levels.Find("Level1")->bestTime = 247.25f;
    StartRun(PlayMode::Story);
    level->ShowWinScreen();
    EXPECT_TRUE(win->ActiveSelf());
    EXPECT_EQ(bestTime->text, "04:07:25");
    EXPECT_EQ(TimeScale(), 0.0f);
}

// Each target is inclusive: 360 s is still gold, and 360.01 s already moves both the text and the
// colour on to silver. Past the last target the text keeps showing it.
TEST(LevelClockTest, FormatAndColoursAtTheMedalBoundaries) {
    const LevelTime times(360, 600, 900);
    struct Case {
        float seconds;
        const char* text;
        platform::Color color;
    };
    const Case cases[] = {
        {0.0f, "00:00:00 / 06:00:00", LevelClock::GOLD},
        {247.25f, "04:07:25 / 06:00:00", LevelClock::GOLD},
        {247.259f, "04:07:25 / 06:00:00", LevelClock::GOLD},  // hundredths truncated
        {360.0f, "06:00:00 / 06:00:00", LevelClock::GOLD},
        {360.01f, "06:00:01 / 10:00:00", LevelClock::SILVER},
        {600.0f, "10:00:00 / 10:00:00", LevelClock::SILVER},
        {600.5f, "10:00:50 / 15:00:00", LevelClock::BRONZE},
        {900.0f, "15:00:00 / 15:00:00", LevelClock::BRONZE},
        {1000.0f, "16:40:00 / 15:00:00", LevelClock::BRONZE},  // past bronze: still bronze
        {3661.5f, "01:01:50 / 15:00:00", LevelClock::BRONZE},  // whole hours dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelClock::StoryText(c.seconds, times), c.text) << c.seconds;
        EXPECT_EQ(LevelClock::ColorFor(c.seconds, times), c.color) << c.seconds;
    }
    EXPECT_EQ(platform::Color::ToByte(LevelClock::GOLD.r), 201);
    EXPECT_EQ(platform::Color::ToByte(LevelClock::BRONZE.g), 138);
}

TEST_F(LevelRunTest, ContinueGoesToTheLevelSelectionAndMarksTheFirstWin) {
    E().RegisterScene("SelectLevel", [](platform::Scene& scene) { scene.CreateObject("Cells"); });
    // The fixture's constructor clears only the LevelStart record, so a mark left by an earlier
    // test could make this one pass without a win.
    CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam();
    StartRun(PlayMode::Story);
    level->timeSpent = 100.0f;
    // The test forces the win, so it has to record the result itself; showing the screen and
    // recording the run are separate calls.
    level->UpdateLevelData("Level1", level->NextLevelsIDs());
    level->ShowWinScreen();
    next->onClick.Raise();
    // Locked at the first click, so a second one cannot ask for the scene change again.
    EXPECT_FALSE(next->interactable);
    LevelCompletedFirstTime marked;
    EXPECT_TRUE(CrossSceneParameters<LevelCompletedFirstTime>::GetParam(marked));
    // The change comes after a short delay; 20 frames are a third of a second, enough to cover it.
    Frames(20);
    EXPECT_EQ(S().Name(), "SelectLevel");
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
}  // namespace rv::test

namespace rv::test {
namespace {

class LevelPulseTest : public LevelScene {};

TEST_F(LevelPulseTest, TheProgressBarsLastSegmentPulsesWhileTheMaximumIsHeld) {
    // Without an intro there is nothing to close before the level's Story frames run.
    Build({.intro = false});
    auto& bar = levelObject->AddComponent<ProgressBar>();
    platform::GameObject& holder = S().CreateObject("Level5Holder");
    // A minimal controller: the one bool the level sets, and a single state for the animator to be
    // in.
    auto controller = platform::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"parameters": [{"name": "Pulsate", "type": "bool"}],
                                  "states": [{"name": "Idle", "length": 1.0}]})"),
        nullptr);
    ASSERT_TRUE(controller);
    auto& pulse = holder.AddComponent<platform::Animator>(controller);
    // The animator sits on the slider's parent, not on the slider, and the level has to find it
    // there for progressPulse.
    bar.level5 = holder.CreateChild("level5").AddComponent<platform::Slider>();
    level->isMaxScoreReached = true;
    Frames(1);  // the first Story frame only looks the pulse up
    Frames(1);
    EXPECT_TRUE(level->progressPulse.Is(&pulse));
    EXPECT_TRUE(pulse.GetBool("Pulsate"));
    level->isMaxScoreReached = false;
    Frames(1);
    EXPECT_FALSE(pulse.GetBool("Pulsate"));
    // Unlike the pulse, this latch stays set after the player drops below the maximum.
    EXPECT_TRUE(level->maxScoreHasBeenReachedOnce);
}

}  // namespace
}  // namespace rv::test
