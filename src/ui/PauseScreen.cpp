#include "ui/PauseScreen.h"

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "ui/IPauseHost.h"

namespace rv {

using namespace platform;

namespace {

void SetShown(Handle<Button>& button, bool value) {
    if (Button* b = button.Get())
        b->Owner().SetActive(value);
}

}  // namespace

void PauseScreen::Start() {
    Wire();
    if (GameObject* p = panel.Get())
        p->SetActive(shown);
}

void PauseScreen::Wire() {
    if (wired)
        return;
    wired = true;
    Handle<PauseScreen> self(this);
    auto on = [self](Handle<Button>& button, auto action) {
        if (Button* b = button.Get())
            b->onClick.Subscribe([self, action] {
                if (PauseScreen* screen = self.Get())
                    action(*screen);
            });
    };
    on(btnOpen, [](PauseScreen& s) { s.Show(); });
    on(btnClose, [](PauseScreen& s) { s.Hide(); });
    on(btnStartOver, [](PauseScreen& s) { s.StartRoutine(s.StartOver()); });
    on(btnExitToMenu, [](PauseScreen& s) { s.StartRoutine(s.ExitToMenu()); });
}

void PauseScreen::Show() {
    if (shown || leaving)
        return;
    const auto* pauseHost = dynamic_cast<const IPauseHost*>(host.Get());
    if (pauseHost && !pauseHost->CanPause())
        return;
    shown = true;
    Time& time = GetEngine().GetTime();
    timeScaleBefore = time.TimeScale();
    time.SetTimeScale(0.0f);
    SetShown(btnOpen, false);
    if (GameObject* p = panel.Get())
        p->SetActive(true);
}

void PauseScreen::Hide() {
    if (!shown || leaving)
        return;
    shown = false;
    GetEngine().GetTime().SetTimeScale(timeScaleBefore);
    SetShown(btnOpen, true);
    if (GameObject* p = panel.Get())
        p->SetActive(false);
}

void PauseScreen::OnDestroy() {
    // Unloaded while shown: the next scene starts with the clock as it was.
    if (shown)
        GetEngine().GetTime().SetTimeScale(timeScaleBefore);
}

Routine PauseScreen::ClickDelay() {
    leaving = true;
    for (Handle<Button>* b : {&btnStartOver, &btnExitToMenu, &btnClose})
        if (Button* button = b->Get())
            button->interactable = false;
    Time& time = GetEngine().GetTime();
    time.SetTimeScale(1.0f);
    co_await WaitSeconds(CLICK_DELAY);
    time.SetTimeScale(0.0f);
}

Routine PauseScreen::StartOver() {
    if (leaving)
        co_return;
    co_await ClickDelay();
    const auto* pauseHost = dynamic_cast<const IPauseHost*>(host.Get());
    const LevelStart start = pauseHost ? pauseHost->StartOver() : LevelStart{};
    const std::string scene =
        start.nextSceneName.empty() ? GetEngine().ActiveScene().Name() : start.nextSceneName;
    CrossSceneParameters<LevelStart>::SetParam({start.playMode, scene});
    Log::Info("StartOver " + scene);
    GetEngine().LoadSceneAsync(GetEngine().ActiveScene().Name());
}

Routine PauseScreen::ExitToMenu() {
    if (leaving)
        co_return;
    co_await ClickDelay();
    GetEngine().LoadSceneAsync(EXIT_SCENE);
}

void PauseScreen::RemapReferences(const CloneMap& map) {
    map.Remap(btnStartOver);
    map.Remap(btnExitToMenu);
    map.Remap(btnClose);
    map.Remap(btnOpen);
    map.Remap(host);
    map.Remap(panel);
    wired = false;
}

void PauseKey::Update() {
    PauseScreen* screen = pauseScreen.Get();
    if (!screen)
        return;
    const Input& input = Input::Of(GetEngine());
    if (!input.BackPressed() && !input.MenuPressed())
        return;
    if (screen->IsShown())
        screen->Hide();
    else
        screen->Show();
}

}  // namespace rv
