// The panel that opens a level scene: it shows `loading` while the level prepares; once the
// level has hidden it, confirming pays the level's energy cost, closes the panel and runs the
// registered close callbacks. Short of energy, it offers a rewarded video that refills it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/EnergyIndicator.h"

namespace rv {

class IntroCanvas : public platform::ComponentOf<IntroCanvas> {
public:
    static constexpr float CLICK_DELAY = 0.2f;
    static constexpr float CLOSE_DELAY = 1.0f;

    // A scene to load instead of starting the level; empty: start the level.
    std::string nextScene;
    int nextSceneEnergyCost = 0;
    std::string prevScene;
    platform::Handle<platform::Button> goNext;
    platform::Handle<platform::Button> goBack;
    // Shown while the level prepares.
    platform::Handle<platform::GameObject> loading;
    // May be absent; without it (or without an energy manager) starting costs nothing.
    platform::Handle<EnergyIndicator> energyIndicator;
    // Waited after paying, so the player sees the bar drop.
    static constexpr float PAID_DELAY = 0.5f;

    // Run once, in registration order, when the panel closes.
    void OnClose(std::function<void()> callback);
    // Waits a second, runs the close callbacks and hides the panel. Later calls do nothing.
    void Close();
    bool IsClosing() const { return closing; }

    void Start() override;
    // The back key works as the back button, where there is one.
    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Routine Confirm();
    platform::Routine GoBack();
    platform::Routine Closing();
    platform::Routine PayAndClose(EnergyIndicator& indicator);
    void OfferVideo(EnergyIndicator& indicator);

    std::vector<std::function<void()>> onCloseCallbacks;
    bool closing = false;
};

}  // namespace rv
