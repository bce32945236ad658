/*
 * Shows the score on five sliders that cover consecutive score ranges, with a score text and, in
 * Survive mode, a points label. SetScore stores the target and triggers flashes and label colours
 * at once, while Update moves `animatedScore` towards it and writes it to the sliders. The ranges
 * come from the PlayerLevel's thresholds, read once by SetUp, which Start, SetScore and Update all
 * call first. Survive points are not passed in; Update polls the profile for them.
 */
#include "ui/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "level/Scoring.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "player/PlayerLevel.h"
#include "profile/PlayerData.h"

namespace rv {

using platform::Animator;
using platform::Slider;

namespace {

platform::Text* LabelOf(const Slider& slider) {
    return slider.Owner().GetComponentInChildren<platform::Text>(true);
}

// The flash is left alone while its picture is still showing from the last one.
bool FlashShowing(const Animator& flash) {
    const auto* picture = flash.Owner().GetComponent<platform::Image>();
    return picture && picture->IsActiveAndEnabled();
}

std::string Points(int32_t points) {
    return points == 0 ? std::string() : "+" + std::to_string(points);
}

}  // namespace

// Falls back to a PlayerLevel on this object when the handle is empty or refers to something else.
// Callers must handle null.
PlayerLevel* ProgressBar::GetLevel() const {
    if (auto* l = dynamic_cast<PlayerLevel*>(level.Get()))
        return l;
    return Owner().GetComponent<PlayerLevel>();
}

// Counts from 0, so index 0 is `level1`; an index out of range gives null, like an unset slider.
Slider* ProgressBar::Segment(int i) const {
    const std::array<const platform::Handle<Slider>*, SEGMENTS> all{&level1, &level2, &level3, &level4,
                                                                    &level5};
    return i >= 0 && i < SEGMENTS ? all[static_cast<size_t>(i)]->Get() : nullptr;
}

void ProgressBar::SetUp() {
    if (setUp)
        return;
    // Set before the level is looked up, so a missing level is logged once and not on every frame.
    setUp = true;
    const PlayerLevel* l = GetLevel();
    if (!l) {
        platform::Log::Error("ProgressBar: no level to read the score thresholds from");
        return;
    }
    const std::vector<int32_t> thresholds = l->LevelScore();
    // Five segments need six thresholds, as each one ends where the next begins.
    if (thresholds.size() < SEGMENTS + 1)
        platform::Log::Error("ProgressBar: the level " + l->LevelID() + " has " +
                             std::to_string(thresholds.size()) + " score thresholds, fewer than " +
                             std::to_string(SEGMENTS + 1));
    for (int i = 0; i < SEGMENTS; ++i) {
        Slider* s = Segment(i);
        if (!s)
            continue;
        // A segment without both thresholds keeps the range it already has. With thresholds 0, 10
        // and 25, segment 1 runs from 10 to 25, each times ScoreMutiplier.
        if (static_cast<size_t>(i) + 1 < thresholds.size()) {
            // The animated score passes through fractions, which whole-number sliders could not
            // follow.
            s->wholeNumbers = false;
            s->SetMinValue(static_cast<float>(thresholds[i] * Scoring::ScoreMutiplier));
            s->SetMaxValue(static_cast<float>(thresholds[i + 1] * Scoring::ScoreMutiplier));
        }
        if (platform::Text* label = LabelOf(*s))
            label->color = i == 0 ? activeColor : inactiveColor;
    }
}

void ProgressBar::SetScore(int32_t score, bool animated) {
    SetUp();
    actualScore = static_cast<float>(score);
    if (!animated)
        animatedScore = actualScore;
    for (int i = 0; i < SEGMENTS; ++i) {
        Slider* s = Segment(i);
        // Flashes a segment whose end the new score reaches while its slider still stands below
        // it. With an end of 100 and the slider at 80, a score of 120 flashes and 90 does not.
        // Another call while the slider is catching up passes this test again, which is why
        // FlashShowing is asked too.
        if (!s || !(s->MaxValue() > s->Value() && s->MaxValue() <= actualScore))
            continue;
        if (Animator* flash = s->Owner().GetComponentInChildren<Animator>(true);
            flash && !FlashShowing(*flash))
            flash->SetTrigger("Flash");
    }
    UpdateLabels();
}

void ProgressBar::UpdateLabels() {
    // Starts at 1 because the first label has no previous segment and stays in the active colour
    // given by SetUp. The target score is compared, so a label lights up before the bar gets
    // there.
    for (int i = 1; i < SEGMENTS; ++i) {
        Slider* s = Segment(i);
        const Slider* previous = Segment(i - 1);
        platform::Text* label = s ? LabelOf(*s) : nullptr;
        if (label && previous)
            label->color = actualScore >= previous->MaxValue() ? activeColor : inactiveColor;
    }
}

int32_t ProgressBar::SurviveScoreReached() const {
    const PlayerLevel* l = GetLevel();
    if (!l)
        return 0;
    const LevelStats* stats = PlayerData::Instance().player.levels.Find(l->LevelID());
    return stats ? stats->surviveScoreReached : 0;
}

int32_t ProgressBar::Maximum() const {
    const PlayerLevel* l = GetLevel();
    if (!l)
        return 0;
    if (l->playMode() == PlayMode::Story)
        return l->MaxScore();
    // In Survive mode the goal is the next step: with 2 reached it is 3 * SurviveScoreValue. At
    // the limit the result is 0, which the score text shows as NO_MAXIMUM.
    const int32_t reached = SurviveScoreReached();
    return reached < Scoring::SurviveScoreLimit ? Scoring::SurviveScoreValue * (reached + 1) : 0;
}

void ProgressBar::Start() {
    SetUp();
}

void ProgressBar::Update() {
    SetUp();
    // Scaled by frame time, so the speed does not depend on the frame rate. The min and max below
    // stop at the target: from 98 towards 100 with a step of 5 gives 100, not 103.
    const float step = GetEngine().GetTime().DeltaTime() * Scoring::ScoreMutiplier * ANIMATION_SPEED;
    if (animatedScore < actualScore)
        animatedScore = std::min(actualScore, animatedScore + step);
    else if (animatedScore > actualScore)
        animatedScore = std::max(actualScore, animatedScore - step);
    for (int i = 0; i < SEGMENTS; ++i)
        if (Slider* s = Segment(i))
            s->SetValue(animatedScore);
    UpdateScoreText();
    UpdateSurvivePoints();
}

void ProgressBar::UpdateScoreText() {
    platform::Text* text = scoreText.Get();
    if (!text)
        return;
    const int32_t maximum = Maximum();
    // Cut off, not rounded, so 99.7 reads as 99 and a score is not shown before the animation
    // reaches it.
    text->text = std::to_string(static_cast<long long>(std::trunc(animatedScore))) + "/" +
                 (maximum == 0 ? std::string(NO_MAXIMUM) : std::to_string(maximum));
}

void ProgressBar::UpdateSurvivePoints() {
    const PlayerLevel* l = GetLevel();
    if (!l || l->playMode() != PlayMode::Survive)
        return;
    const int32_t reached = SurviveScoreReached();
    // A negative value means the profile has not been read yet. Points earned earlier then appear
    // without sound or animation; only a later rise is celebrated.
    if (surviveScore < 0) {
        surviveScore = reached;
        if (platform::Text* text = pointsText.Get())
            text->text = Points(reached);
    } else if (reached > surviveScore) {
        // Updated before the routine starts, otherwise each following frame would start it again.
        surviveScore = reached;
        StartRoutine(NewPoints(reached));
    }
}

platform::Routine ProgressBar::NewPoints(int32_t points) {
    if (platform::Text* text = pointsText.Get()) {
        if (auto* sound = text->Owner().GetComponentInChildren<platform::AudioSource>())
            sound->Play();
        if (auto* animation = text->Owner().GetComponentInChildren<Animator>())
            animation->SetTrigger("Animate");
    }
    co_await platform::WaitSeconds(POINTS_DELAY);
    // The new number appears only after the delay, and the label is fetched again because it may
    // be gone by then.
    if (platform::Text* text = pointsText.Get())
        text->text = Points(points);
}

void ProgressBar::RemapReferences(const platform::CloneMap& map) {
    map.Remap(level);
    for (auto* h : {&level1, &level2, &level3, &level4, &level5})
        map.Remap(*h);
    map.Remap(scoreText);
    map.Remap(pointsText);
}

}  // namespace rv
