// The medal earned in one level, as a picture on the cell's own image: gold, silver or
// bronze, else the `empty` sprite, else nothing visible.
#pragma once

#include "ui/IWinScreenWidget.h"

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "profile/LevelState.h"

namespace rv {

class MedalCell : public platform::ComponentOf<MedalCell>, public IWinScreenWidget {
public:
    std::string levelID;
    std::shared_ptr<platform::Sprite> bronze, silver, gold;
    // May be absent.
    std::shared_ptr<platform::Sprite> empty;

    // Re-reads the profile; also done on every activation. A level the profile does not
    // hold shows no medal.
    void Refresh() override;
    // The medal shown since the last refresh.
    LevelState Shown() const { return shown; }

    // A 1 × 1 fully transparent picture.
    static const std::shared_ptr<platform::Sprite>& Blank();

    void OnEnable() override;
    // Again on the first frame: the scene may set the references after the object is enabled.
    void Start() override { Refresh(); }

private:
    LevelState shown = LevelState::noMedal;
};

}  // namespace rv
