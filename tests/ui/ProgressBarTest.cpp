// The score bar against the default thresholds 0, 80, 300, 700, 1150, 1730.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/HudTest.h"
#include "ui/ProgressBar.h"

namespace rv::test {
namespace {

using platform::Color;
using platform::GameObject;

// Builds a level, a score bar with five sliders and their labels, flash pictures and animators,
// then sets scores or profile values and reads the bar back after a frame. Values, Flashed and
// LabelsLit turn the five segments into vectors that compare with one table row. Build runs the
// first frame itself, so whatever that frame should see, such as the play mode or the survive
// steps reached, must be set before it. The story tests cover ranges, filling, animation and
// flashes; the survive tests cover the next maximum and the step display.
class ProgressBarTest : public HudTest {
protected:
    void Build(PlayMode mode = PlayMode::Story) {
        GameObject& root = MakeCanvas().Owner();
        level = &root.AddComponent<HudLevel>();
        level->SetPlayMode(mode);
        bar = &root.AddComponent<ProgressBar>();
        auto flashes = Triggers({"Flash"});
        // Pointers to the bar's five handle fields let the loop fill them by index, in the order
        // Segment(i) is read later.
        std::array<platform::Handle<platform::Slider>*, 5> slots{&bar->level1, &bar->level2, &bar->level3,
                                                                 &bar->level4, &bar->level5};
        for (int i = 0; i < 5; ++i) {
            GameObject& s = Place(root, "level" + std::to_string(i + 1), {100.0f + 200 * i, 600}, {180, 30});
            auto& slider = s.AddComponent<platform::Slider>();
            slider.interactable = false;
            GameObject& label = Place(s, "label", {90, 40}, {40, 30});
            label.AddComponent<platform::Text>().text = std::to_string(i + 1);
            GameObject& flash = Place(s, "flash", {90, 15}, {180, 30});
            picture[i] = &flash.AddComponent<platform::Image>();
            // The picture starts hidden because a showing one keeps its segment from flashing.
            picture[i]->SetEnabled(false);
            flash.AddComponent<platform::Animator>(flashes);
            *slots[i] = &slider;
        }
        GameObject& score = Place(root, "score", {640, 500}, {300, 40});
        bar->scoreText = &score.AddComponent<platform::Text>();
        GameObject& points = Place(root, "points", {640, 450}, {300, 40});
        bar->pointsText = &points.AddComponent<platform::Text>();
        pointsAnimation = &points.AddComponent<platform::Animator>(Triggers({"Animate"}));
        // After this frame the sliders have their ranges from the thresholds and the texts are
        // written.
        Frames(1);
    }
    std::vector<float> Values() const {
        std::vector<float> v;
        for (int i = 0; i < 5; ++i)
            v.push_back(bar->Segment(i)->Value());
        return v;
    }
    // An animator counts as flashed for as long as it is in the Flash state, so a test that looks
    // for a second flash must first send it back to Idle.
    std::vector<bool> Flashed() const {
        std::vector<bool> v;
        for (int i = 0; i < 5; ++i)
            v.push_back(
                bar->Segment(i)->Owner().GetComponentInChildren<platform::Animator>()->IsInState("Flash"));
        return v;
    }
    // A label is lit when its colour equals activeColor exactly.
    std::vector<bool> LabelsLit() const {
        std::vector<bool> v;
        for (int i = 0; i < 5; ++i)
            v.push_back(bar->Segment(i)->Owner().GetComponentInChildren<platform::Text>()->color ==
                        bar->activeColor);
        return v;
    }

    HudLevel* level = nullptr;
    ProgressBar* bar = nullptr;
    std::array<platform::Image*, 5> picture{};
    platform::Animator* pointsAnimation = nullptr;
};

TEST_F(ProgressBarTest, SegmentsTakeTheirRangesFromTheThresholds) {
    Build();
    const std::array<std::pair<float, float>, 5> ranges{
        {{0, 80}, {80, 300}, {300, 700}, {700, 1150}, {1150, 1730}}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->Segment(i)->MinValue(), ranges[i].first) << i;
        EXPECT_EQ(bar->Segment(i)->MaxValue(), ranges[i].second) << i;
    }
    // The first segment begins at 0, so its label is lit even without a point.
    EXPECT_EQ(LabelsLit(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(bar->scoreText->text, "0/1730");
}

TEST_F(ProgressBarTest, SegmentsFillOneAfterAnotherForScoresAcrossTheThresholds) {
    struct Case {
        int score;
        std::vector<float> values;
        std::vector<bool> lit;
        const char* text;
    };
    // Each segment shows the score clamped to its own range: 699 gives 80 and 300 for the two full
    // ones, 699 in the third, and the minimums 700 and 1150 for the rest. A label lights as soon
    // as the score equals its segment's minimum, so 80 lights the second while its slider has not
    // moved. Above 1730 the bar stays full but the text still shows the real score.
    const std::vector<Case> cases{
        {0, {0, 80, 300, 700, 1150}, {true, false, false, false, false}, "0/1730"},
        {79, {79, 80, 300, 700, 1150}, {true, false, false, false, false}, "79/1730"},
        {80, {80, 80, 300, 700, 1150}, {true, true, false, false, false}, "80/1730"},
        {81, {80, 81, 300, 700, 1150}, {true, true, false, false, false}, "81/1730"},
        {699, {80, 300, 699, 700, 1150}, {true, true, true, false, false}, "699/1730"},
        {1150, {80, 300, 700, 1150, 1150}, {true, true, true, true, true}, "1150/1730"},
        {1730, {80, 300, 700, 1150, 1730}, {true, true, true, true, true}, "1730/1730"},
        {5000, {80, 300, 700, 1150, 1730}, {true, true, true, true, true}, "5000/1730"},
    };
    Build();
    for (const Case& c : cases) {
        // Without animation the bar is at the new score by the next frame, so one bar can serve
        // all rows.
        bar->SetScore(c.score, false);
        Frames(1);
        EXPECT_EQ(Values(), c.values) << c.score;
        EXPECT_EQ(LabelsLit(), c.lit) << c.score;
        EXPECT_EQ(bar->scoreText->text, c.text) << c.score;
    }
}

TEST_F(ProgressBarTest, AJumpAcrossTwoSegmentsRunsThroughThemAtTheBarSpeedAndFlashesBoth) {
    Build();
    bar->SetScore(400, true);
    Frames(1);
    // 400 passes the maximums 80 and 300 but not 700. Both flashes start with the jump, long
    // before the moving score gets there.
    EXPECT_EQ(Flashed(), (std::vector<bool>{true, true, false, false, false}));
    // 150 points a second.
    EXPECT_NEAR(bar->animatedScore, 2.5f, 1e-3f);
    Frames(59);
    EXPECT_NEAR(bar->animatedScore, 150.0f, 0.05f);
    // After one second the score stands at 150: the first segment is full at 80, the second is on
    // its way, and the third waits at its minimum.
    std::vector<float> v = Values();
    EXPECT_EQ(v[0], 80.0f);
    EXPECT_NEAR(v[1], 150.0f, 0.05f);
    EXPECT_EQ(v[2], 300.0f);
    // The text cuts the moving score to a whole number. The expected text is built from the same
    // float, since the sum of 60 steps may end just under 150.
    EXPECT_EQ(bar->scoreText->text, std::to_string(static_cast<int>(bar->animatedScore)) + "/1730");
    Frames(120);  // past the 2.67 s it needs: no overshoot
    EXPECT_EQ(bar->animatedScore, 400.0f);
    EXPECT_EQ(Values(), (std::vector<float>{80, 300, 400, 700, 1150}));
    // Down again, at the same speed.
    bar->SetScore(100, true);
    Frames(60);
    // One second down from 400 is 250, still above the target of 100.
    EXPECT_NEAR(bar->animatedScore, 250.0f, 0.05f);
}

TEST_F(ProgressBarTest, FlashesOnlyASegmentAboutToFillWhosePictureIsNotShowing) {
    struct Case {
        const char* name;
        int start;
        int next;
        int pictureShown;  // -1: none
        std::vector<bool> flashed;
    };
    // A segment flashes when the new score reaches its maximum and the old one had not. From 100
    // to 320 the first is already full at 80, so only the second, with its maximum of 300,
    // flashes. From 0 to 320 both would, but the first one's picture is showing.
    const std::vector<Case> cases{
        {"reaching the first maximum exactly", 0, 80, -1, {true, false, false, false, false}},
        {"just short of it", 0, 79, -1, {false, false, false, false, false}},
        {"an already full segment stays quiet", 100, 320, -1, {false, true, false, false, false}},
        {"a showing picture is left alone", 0, 320, 0, {false, true, false, false, false}},
        {"all five at once", 0, 1730, -1, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        // A fresh engine for each row keeps scores and animator states from carrying over; Build
        // then replaces the fixture's pointers to the old objects.
        RestartEngine();
        SetScreen({1280, 720});
        Build();
        bar->SetScore(c.start, false);
        Frames(1);
        for (int i = 0; i < 5; ++i)  // what the start score flashed is over
            bar->Segment(i)->Owner().GetComponentInChildren<platform::Animator>()->Play("Idle");
        if (c.pictureShown >= 0)
            picture[c.pictureShown]->SetEnabled(true);
        bar->SetScore(c.next, true);
        Frames(1);
        EXPECT_EQ(Flashed(), c.flashed) << c.name;
    }
}

TEST_F(ProgressBarTest, ASetUpBeforeTheBarsFirstFrameFlashesNothingSpurious) {
    // Built by hand because Build would already run the first frame. Only level1 is wired, so the
    // bar also has to cope with four empty slots.
    GameObject& root = MakeCanvas().Owner();
    root.AddComponent<HudLevel>();
    auto& early = root.AddComponent<ProgressBar>();
    GameObject& s = Place(root, "level1", {100, 600}, {180, 30});
    early.level1 = &s.AddComponent<platform::Slider>();
    GameObject& flash = Place(s, "flash", {90, 15}, {180, 30});
    flash.AddComponent<platform::Animator>(Triggers({"Flash"}));
    // The player reports before the bar's first frame: the range is already the level's.
    early.SetScore(5, false);
    Frames(1);
    EXPECT_EQ(early.level1->MaxValue(), 80.0f);
    // With the range taken before the score is judged, 5 is far below 80 and nothing is about to
    // fill.
    EXPECT_FALSE(flash.GetComponent<platform::Animator>()->IsInState("Flash"));
    EXPECT_EQ(early.level1->Value(), 5.0f);
}

TEST_F(ProgressBarTest, SurviveMaximumIsTheNextFreePointStep) {
    struct Case {
        int reached;
        const char* text;
    };
    // The maximums shown fit (reached + 1) * 200: 3 gives 800 and 14 gives 3000. From 15 on there
    // is no further step, and dashes stand in for the number.
    for (const Case& c :
         std::vector<Case>{{0, "50/200"}, {3, "50/800"}, {14, "50/3000"}, {15, "50/---"}, {20, "50/---"}}) {
        RestartEngine();
        SetScreen({1280, 720});
        // The entry is written after the restart and before Build, so that it is in place when the
        // bar's first frame reads it.
        ProfileLevel("Level1").surviveScoreReached = c.reached;
        Build(PlayMode::Survive);
        bar->SetScore(50, false);
        Frames(1);
        EXPECT_EQ(bar->scoreText->text, c.text) << c.reached;
    }
}

TEST_F(ProgressBarTest, SurviveStepsShowAtOnceThenAnimateEachNewOne) {
    ProfileLevel("Level1").surviveScoreReached = 0;
    Build(PlayMode::Survive);
    EXPECT_EQ(bar->surviveScore, 0);
    EXPECT_EQ(bar->pointsText->text, "");
    // The profile changes behind the bar's back; no call tells it, so it has to notice the new
    // step in its own frame.
    ProfileLevel("Level1").surviveScoreReached = 2;
    Frames(1);
    EXPECT_EQ(bar->surviveScore, 2);
    EXPECT_TRUE(pointsAnimation->IsInState("Animate"));
    EXPECT_EQ(bar->pointsText->text, "") << "the number waits for the animation";
    // A little over half a second later the number is there.
    Frames(31);
    EXPECT_EQ(bar->pointsText->text, "+2");
}

TEST_F(ProgressBarTest, SurviveStepsAlreadyReachedShowOnTheFirstFrame) {
    ProfileLevel("Level1").surviveScoreReached = 4;
    Build(PlayMode::Survive);
    EXPECT_EQ(bar->pointsText->text, "+4");
    // Steps from an earlier run are not news, so they appear without the animation.
    EXPECT_FALSE(pointsAnimation->IsInState("Animate"));
}

TEST_F(ProgressBarTest, StoryModeLeavesThePointsAlone) {
    ProfileLevel("Level1").surviveScoreReached = 4;
    Build(PlayMode::Story);
    EXPECT_EQ(bar->pointsText->text, "");
    // In story mode the field stays at -1 although 4 steps are stored; 0 would mean survive mode
    // with no step reached.
    EXPECT_EQ(bar->surviveScore, -1);
}

}  // namespace
}  // namespace rv::test
