// One character on the character selection strip: its look and name, grey when the player may
// not use it, a plus sign while a rewarded video still has to unlock it. Tapping a usable cell
// makes it the current character and opens the chosen level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "profile/CharacterID.h"

namespace rv {

class SelectPlayerScene;

struct PlayerCellData {
    CharacterID characterID = CharacterID::_1;
    std::shared_ptr<platform::Sprite> image;
    // A key of the string tables.
    std::string text;
};

class PlayerCell : public platform::ComponentOf<PlayerCell> {
public:
    static constexpr float CLICK_DELAY = 0.2f;

    CharacterID characterID = CharacterID::_1;
    std::vector<PlayerCellData> data;
    bool useCurrentPlayer = false;
    bool dontChangeTheText = false;
    platform::Handle<platform::GameObject> plusSign;

    bool IsEnabled() const;
    bool RequiresWatchAd() const;
    bool RequiresWatchAdAgain() const;
    // The cell's tap handler.
    void OnSelect();
    void HidePlusSign();

    void Start() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    CharacterID Shown() const;
    SelectPlayerScene* Scene() const;
    platform::Routine Choose();
};

}  // namespace rv
