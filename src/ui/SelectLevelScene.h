// The level selection screen ("SelectLevel"): the twenty level cells on a snapping strip, a
// back button and one warning panel. Built in code by BuildScene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/ScrollSnap.h"

namespace rv {

namespace platform {
class Scene;
}

class LevelCell;

class SelectLevelScene : public platform::ComponentOf<SelectLevelScene> {
public:
    static constexpr const char* SCENE_NAME = "SelectLevel";
    static constexpr float CLICK_DELAY = 0.2f;
    static constexpr const char* BRONZE_WARNING_KEY = "BRONZE_WARNING";
    static constexpr const char* LEVEL3_WARNING_KEY = "LEVEL3_WARNING";
    // The strip's cells in order: the warning pages count in these.
    static const std::vector<std::string>& CellOrder();
    // Levels with a Survive button, and the paired level whose completion also reveals it.
    static const std::vector<std::pair<std::string, std::string>>& SurviveLevels();

    std::string prevSceneName;
    platform::Handle<platform::Button> goBack;
    platform::Handle<platform::GameObject> level3Warning;
    platform::Handle<platform::Text> warningText;
    platform::Handle<ScrollSnap> snap;
    // Whether a level can be opened yet (its scene is built); unset: every level.
    std::function<bool(const std::string&)> isPlayable;

    // Scrolls the strip to page `cellToScroll` and shows the warning with the text `messageKey`.
    void ShowLevelWarning(int cellToScroll, const std::string& messageKey);
    // A level was chosen or the back button used: no other level starts.
    void Leave() { leaving = true; }
    bool IsLeaving() const { return leaving; }
    bool IsPlayable(const std::string& levelID) const { return !isPlayable || isPlayable(levelID); }
    // A cell plus the spacing after it.
    float CellWidth() const;
    void ScrollCellToLeft(const LevelCell& cell);

    void Start() override;
    // The back key (Escape, a controller's B) closes the warning, else goes back.
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // The whole screen; `prevScene` is where the back button goes.
    static SelectLevelScene& BuildScene(platform::Scene& scene, const std::string& prevScene,
                                        std::function<bool(const std::string&)> isPlayable = {});

private:
    platform::Routine GoBack();
    bool leaving = false;
};

}  // namespace rv
