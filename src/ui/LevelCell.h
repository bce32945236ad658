// One level on the level selection strip: whether it is open, its medal, its best Story time
// against the medal times, and its Survive button once the level (or its paired level) was
// finished. Tapping it checks the warnings, then stores the level start and opens the next
// scene. The cell's first child holds the cell picture and the Story start button.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "level/GameData.h"
#include "level/PlayMode.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/LevelState.h"

namespace rv {

class SelectLevelScene;

class LevelCell : public platform::ComponentOf<LevelCell> {
public:
    static constexpr float CLICK_DELAY = 0.2f;
    static constexpr float REVEAL_DELAY = 3.0f;
    static constexpr const char* GOLD_COLOR = "#f5f06c";
    static constexpr const char* SILVER_COLOR = "#d1d1d1";
    static constexpr const char* BRONZE_COLOR = "#cf5600";
    static constexpr const char* LEVEL3_WARNING_PREF = "Level3_Warning_Shown";
    static constexpr const char* LAST_PLAYED_PREF = "LastPlayedLevelID";
    static constexpr const char* INTRO_SCENE = "Level1_intro";

    // The scene loaded once a level is chosen; empty: the scene to play itself.
    std::string openScene;
    std::string levelID;
    std::optional<std::string> alterLevelID;
    std::shared_ptr<platform::Sprite> bronze, silver, gold;
    platform::Handle<platform::Text> time;
    platform::Handle<platform::Image> medal;
    platform::Handle<platform::Button> surviveModeButton;
    bool theWarningHasBeenShown = false;

    // The text for a best time against the medal times (colour-tagged).
    static std::string TimeText(float bestTime, const LevelTime& times);
    // The scene a level start opens: "Level1" in Story mode plays its intro first.
    static std::string SceneToPlay(const std::string& levelID, PlayMode mode);
    // The warning due before starting `levelID`: the page to show, or none.
    static std::optional<int> BronzeWarningPage(const std::string& levelID);

    void SetMedal(LevelState state);
    // The picture and Story button of the cell's first child.
    platform::Image* CellPicture() const;
    platform::Button* StoryButton() const;
    // A Survive reveal or "Scale" animation is running.
    bool Animating() const { return animating; }
    bool ScalePlayed() const { return scalePlayed; }
    // Whether the whole cell lies inside the strip's viewport (10 units of slack each side).
    bool WhollyVisible() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetUp();
    void StartLevel(PlayMode mode);
    platform::Routine LevelStartRoutine(PlayMode mode);
    platform::Routine SurviveReveal();
    platform::Routine ScaleAnimation();
    SelectLevelScene* Scene() const;

    int storyListener = 0;
    int surviveListener = 0;
    platform::Vec3 surviveScale{1, 1, 1};
    bool animating = false;
    bool scalePlayed = false;
};

}  // namespace rv
