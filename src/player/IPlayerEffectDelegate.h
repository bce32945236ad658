// What the effects manager needs from the player that owns it.
#pragma once

#include <string>

namespace rv {

class PlayerEffectsPanel;

class IPlayerEffectDelegate {
public:
    virtual ~IPlayerEffectDelegate() = default;
    virtual void ShowTextPopup(const std::string& text) = 0;
    // The scene's effects panel; null when the scene has none.
    virtual PlayerEffectsPanel* GetPlayerEffectsPanel() = 0;
};

}  // namespace rv
