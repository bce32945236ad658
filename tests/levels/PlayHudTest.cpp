// Level1's play HUD as loaded from its scene file: Survive's new points pop up once and hide
// again, and the profile's energy shows beside the score bar without covering the other
// controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "levels/Level1.h"
#include "levels/LevelPlayTest.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "profile/EnergyManager.h"
#include "ui/EnergyIndicator.h"

namespace rv::test {
namespace {

using platform::GameObject;

class PlayHudTest : public LevelPlayTest {
protected:
    platform::Text& Points() { return *S().Find("Points")->GetComponent<platform::Text>(); }
    bool Overlap(const std::string& a, const std::string& b) {
        const auto ra = Ui().ScreenRectOf(*S().Find(a));
        const auto rb = Ui().ScreenRectOf(*S().Find(b));
        return ra && rb && ra->x < rb->x + rb->w && rb->x < ra->x + ra->w && ra->y < rb->y + rb->h &&
               rb->y < ra->y + ra->h;
    }
};

TEST_F(PlayHudTest, SurvivePointsPopUpOnceWithTheirSoundThenHide) {
    Level1* level = Play(PlayMode::Survive);
    ASSERT_NE(level, nullptr);
    platform::Text& points = Points();
    auto& animator = *points.Owner().GetComponent<platform::Animator>();
    auto& sound = *points.Owner().GetComponentInChildren<platform::AudioSource>();
    EXPECT_FALSE(points.Enabled()) << "nothing to show before the first step";

    // Past the first free-point step.
    for (int i = 0; i < 30; ++i)
        level->player->Eat(10);
    int shown = 0, sounds = 0;
    bool wasPlaying = sound.IsPlaying(), wasShown = false;
    std::string text;
    float largest = 0.0f;
    // Four seconds: the score bar's wait, the pop, and time for a second pop that must not come.
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        sounds += sound.IsPlaying() && !wasPlaying;
        shown += points.Enabled() && !wasShown;
        wasPlaying = sound.IsPlaying();
        wasShown = points.Enabled();
        if (points.Enabled()) {
            text = points.text;
            largest = std::max(largest, points.Owner().LocalScale().x);
        }
    }
    EXPECT_EQ(shown, 1) << "one pop for one step";
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(text.rfind('+', 0), 0u) << "the new points, not the old blank: \"" << text << "\"";
    EXPECT_GT(largest, 1.0f) << "it grows as it pops";
    EXPECT_FALSE(points.Enabled()) << "hidden once the pop is over";
    EXPECT_TRUE(animator.IsInState("Hidden"));
}

TEST_F(PlayHudTest, TheProfilesEnergyShowsInPlayClearOfTheOtherControls) {
    S().CreateObject("EnergyManager").AddComponent<EnergyManager>();
    Frames(1);
    for (PlayMode mode : {PlayMode::Story, PlayMode::Survive}) {
        SCOPED_TRACE(mode == PlayMode::Story ? "Story" : "Survive");
        EnergyManager::Instance()->SetPlayerEnergy(30);
        Level1* level = Play(mode);
        ASSERT_NE(level, nullptr);
        Frames(30);
        auto* indicator = level->userInterface->GetComponentInChildren<EnergyIndicator>();
        ASSERT_NE(indicator, nullptr);
        const int energy = EnergyManager::Instance()->PlayerEnergy().energy;
        EXPECT_LT(energy, 30) << "the intro paid for the run";
        EXPECT_EQ(indicator->valueText->text, std::to_string(energy));
        const auto* fill = indicator->fillMask->GetComponent<platform::RectTransform>();
        const auto* full = indicator->fillImage->Owner().GetComponent<platform::RectTransform>();
        EXPECT_NEAR(fill->sizeDelta.y / full->sizeDelta.y, energy * EnergyIndicator::PercentPerValue / 100.0f,
                    0.01f);
        EXPECT_FALSE(indicator->fadeMask->ActiveSelf()) << "nothing was spent in play";
        const auto rect = Ui().ScreenRectOf(indicator->Owner());
        ASSERT_TRUE(rect && !rect->Empty());
        for (const char* other : {"ProgressBar", "Score", "Points", "PauseButton", "TimeCounter", "Joystick"})
            EXPECT_FALSE(Overlap(EnergyIndicator::OBJECT_NAME, other)) << other;

        // A regeneration shows at once.
        EnergyManager::Instance()->SetPlayerEnergy(energy + 5);
        Frames(1);
        EXPECT_EQ(indicator->valueText->text, std::to_string(energy + 5));
    }
}

TEST_F(PlayHudTest, WithoutAProfilesEnergyThePlayHudHasNoEnergyBar) {
    Level1* level = Play();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->userInterface->GetComponentInChildren<EnergyIndicator>(), nullptr);
}

}  // namespace
}  // namespace rv::test
