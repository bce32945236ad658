// The pause panel. While it shows, the game clock stands still and the open button is
// hidden; hiding it gives back the clock rate that was in force when it was shown. Start
// over reopens the level in its play mode; exit goes to the start screen. The back key,
// Escape and a controller's B or Start open it while the run is under way (`PauseKey`).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace rv {

namespace platform {
class Button;
}

class PauseScreen : public platform::ComponentOf<PauseScreen> {
public:
    static constexpr float CLICK_DELAY = 0.2f;
    static constexpr const char* EXIT_SCENE = "InitialScreen";

    platform::Handle<platform::Button> btnStartOver;
    platform::Handle<platform::Button> btnExitToMenu;
    platform::Handle<platform::Button> btnClose;
    // Lives outside the panel, on the HUD.
    platform::Handle<platform::Button> btnOpen;
    // A component implementing IPauseHost: the level.
    platform::Handle<platform::Component> host;
    // What shows and hides; the component itself stays on an active object so the open button
    // works before the panel was ever shown.
    platform::Handle<platform::GameObject> panel;

    bool IsShown() const { return shown; }
    // Only while the host lets the run pause.
    void Show();
    void Hide();

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Wire();
    platform::Routine StartOver();
    platform::Routine ExitToMenu();
    // Lets the clock run for the click's delay, then stops it for the load.
    platform::Routine ClickDelay();

    bool shown = false;
    bool wired = false;
    bool leaving = false;
    float timeScaleBefore = 1.0f;
};

// Opens and closes the pause screen from the keys; sits on the HUD, so it listens only while
// the HUD shows.
class PauseKey : public platform::ComponentOf<PauseKey> {
public:
    platform::Handle<PauseScreen> pauseScreen;

    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(pauseScreen); }
};

}  // namespace rv
