/*
 * Puts the sprite and tint for a medal state on the Image of its own object. SetCurrentPlayerState
 * looks the state up in the profile and passes it to SetState, which does all the drawing.
 */
#include "ui/Medal.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "profile/PlayerData.h"
#include "ui/MedalCell.h"

namespace rv {

void Medal::SetState(LevelState state) {
    auto* image = Owner().GetComponent<platform::Image>();
    if (!image) {
        platform::Log::Error("Medal: " + Owner().Name() + " has no image");
        return;
    }
    switch (state) {
        case LevelState::noMedal:
            // The transparent sprite is shared with MedalCell. It replaces the previous medal,
            // which would otherwise remain visible, tinted with DisabledColor.
            image->sprite = MedalCell::Blank();
            image->color = DisabledColor;
            break;
        case LevelState::bronze:
            image->sprite = bronze;
            image->color = EnabledColor;
            break;
        case LevelState::silver:
            image->sprite = silver;
            image->color = EnabledColor;
            break;
        case LevelState::gold:
            image->sprite = gold;
            image->color = EnabledColor;
            break;
    }
}

void Medal::SetCurrentPlayerState() {
    // Looked up on each call, so set `currentLevelID` first and call again after the profile
    // changes.
    const LevelStats* stats = PlayerData::Instance().player.levels.Find(currentLevelID);
    SetState(stats ? stats->currentState : LevelState::noMedal);
}

}  // namespace rv
