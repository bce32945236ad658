/*
 * Reads the medal of one level from the profile and shows it on the cell's own Image. Activation,
 * the first frame and outside calls all go through Refresh, which also keeps the result for
 * Shown().
 */
#include "ui/MedalCell.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "profile/PlayerData.h"

namespace rv {

const std::shared_ptr<platform::Sprite>& MedalCell::Blank() {
    // Created on the first call and then shared by all callers, so it must not be modified.
    static const auto blank = std::make_shared<platform::Sprite>(platform::Texture::Solid(1, 1, 0x00000000));
    return blank;
}

void MedalCell::OnEnable() {
    Refresh();
}

void MedalCell::Refresh() {
    const LevelStats* stats = PlayerData::Instance().player.levels.Find(levelID);
    // Set before the image check, so Shown() is right even for a cell without an image.
    shown = stats ? stats->currentState : LevelState::noMedal;
    platform::Image* image = Owner().GetComponent<platform::Image>();
    if (!image) {
        platform::Log::Error("MedalCell: " + Owner().Name() + " has no image to show the medal on");
        return;
    }
    switch (shown) {
        case LevelState::gold:
            image->sprite = gold;
            break;
        case LevelState::silver:
            image->sprite = silver;
            break;
        case LevelState::bronze:
            image->sprite = bronze;
            break;
        default:
            // Any state other than the three medals is reported as noMedal, matching the picture.
            shown = LevelState::noMedal;
            image->sprite = empty ? empty : Blank();
            break;
    }
}

}  // namespace rv
