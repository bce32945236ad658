// The dialog panel of one rewarded-video request: the offer (unlock a character or refill
// energy), its no-connection variant, and the loading panel with its cancel button. The
// player's answer and a cancel go back through two callbacks; a panel destroyed while they are
// registered answers "no" and cancels, so a requester is never left waiting.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace rv {

class AdManagerDialogs : public platform::ComponentOf<AdManagerDialogs> {
public:
    enum class Type { RestoreEnergy = 0, UnlockCharacter = 1 };

    platform::Handle<platform::GameObject> loadingAd;
    platform::Handle<platform::GameObject> watchAdAlert;
    platform::Handle<platform::GameObject> watchAdNoInternet;
    platform::Handle<platform::GameObject> alertNoEnergy;
    platform::Handle<platform::GameObject> alertNoInternet;
    // The panels' buttons: watch the video; decline, cancel or close (each removes the panel).
    std::vector<platform::Handle<platform::Button>> watchButtons;
    std::vector<platform::Handle<platform::Button>> closeButtons;

    void ShowAd(Type type, std::function<void(bool)> askToWatchAd, std::function<void()> cancelLoading);
    void ShowNoInternet(Type type);
    // The player accepts: the loading panel shows and the answer goes back.
    void OnShowAd();
    // Destroys the panel (at the end of the frame); registered callbacks then hear of it.
    void RemoveDialog();
    // Forgets both callbacks, so removing the panel tells nobody.
    void DetachCallbacks();

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void HideAll();

    std::function<void(bool)> callbackAskToWatchAd;
    std::function<void()> callbackCancelLoading;
};

}  // namespace rv
