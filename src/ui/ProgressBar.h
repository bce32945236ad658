// The score bar: five segments, one per size step, that fill one after another as the shown
// score runs toward the player's score, a flash when a segment is about to fill, the score
// against the bar's maximum, and in Survive mode the free-point steps reached so far.
//
// Each segment is a slider whose children may hold its label (the first text) and its flash
// (the first animator, with a "Flash" trigger, on the picture it shows). `pointsText` may
// carry an animator with an "Animate" trigger and have an audio source below it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/render/Color.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/IProgressBar.h"

namespace rv {

class PlayerLevel;

class ProgressBar : public platform::ComponentOf<ProgressBar>, public IProgressBar {
public:
    static constexpr int SEGMENTS = 5;
    // The shown score runs at this many ScoreMutiplier units per second.
    static constexpr float ANIMATION_SPEED = 15.0f;
    // From the new-point animation's start to the new number.
    static constexpr float POINTS_DELAY = 0.5f;
    static constexpr const char* NO_MAXIMUM = "---";

    // Unset: the level on the bar's own object.
    // A component that is a PlayerLevel.
    platform::Handle<platform::Component> level;
    platform::Handle<platform::Slider> level1, level2, level3, level4, level5;
    platform::Handle<platform::Text> scoreText;
    platform::Handle<platform::Text> pointsText;

    platform::Color activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color inactiveColor{0.46f, 0.46f, 0.46f, 1.0f};

    // The Survive steps already shown; -1 until the first frame.
    int32_t surviveScore = -1;
    // The score last reported and the score the bar shows now.
    float actualScore = 0.0f;
    float animatedScore = 0.0f;

    void SetScore(int32_t score, bool animated) override;

    // Story: the level's maximum; Survive: the score of the next free-point step, or 0 once
    // every step is reached.
    int32_t Maximum() const;
    // Segment i (0 … 4); null when unset.
    platform::Slider* Segment(int i) const;

    void Start() override;
    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    PlayerLevel* GetLevel() const;
    // The segment ranges come from the level's thresholds; done on the first frame, or
    // earlier when the player reports its score before the bar's first frame.
    void SetUp();
    void UpdateLabels();
    void UpdateScoreText();
    void UpdateSurvivePoints();
    int32_t SurviveScoreReached() const;
    platform::Routine NewPoints(int32_t points);

    bool setUp = false;
};

}  // namespace rv
