// The character selection ("SelectCharacter"), opened by the level selection with a level
// start record: one cell per character of the evolution tree, a stats panel, and the way
// back. Which characters need a video depends on the level to open: the first release's
// levels use one list, every later level the other.
#pragma once

#include <string>

#include "ads/AdManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "profile/CharacterID.h"

namespace rv {

namespace platform {
class Scene;
}

class SelectPlayerScene : public platform::ComponentOf<SelectPlayerScene> {
public:
    static constexpr const char* SCENE_NAME = "SelectCharacter";
    static constexpr float CLICK_DELAY = 0.2f;
    static constexpr float AUTOSELECT_DELAY = 5.0f;
    static constexpr const char* FALLBACK_LOOK = "level1/player1.png";

    std::string prevSceneName;
    platform::Handle<platform::Button> goBack;
    // Shown when a grey cell is tapped; may be absent.
    platform::Handle<platform::GameObject> alert;
    bool autoselect = false;

    // The level start record's scene; empty without one.
    static std::string NextSceneName();
    // A level of the first release ("Level1_intro" is not one).
    static bool IsOldLevel(const std::string& sceneName);
    static bool IsAncestor(CharacterID ancestor, CharacterID of);

    // Asks for a video that unlocks `characterID` (and refills energy).
    void ShowWatchAdAlert(CharacterID characterID, bool again);
    // Opens the level the record names, or goes back when there is none.
    void OpenLevel();

    void Start() override;
    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;

    static SelectPlayerScene& BuildScene(platform::Scene& scene, const std::string& prevScene);

private:
    platform::Routine GoBack();
    platform::Routine Autoselect();
    bool leaving = false;
};

}  // namespace rv
