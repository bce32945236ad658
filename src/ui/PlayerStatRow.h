// One stat of the stats panel: a slider showing the points in it (its maximum is the stat's
// cap) and two buttons that take a point out or put one in.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace rv {

class PlayerStatRow : public platform::ComponentOf<PlayerStatRow> {
public:
    platform::Handle<platform::Slider> slider;
    platform::Handle<platform::Button> min;
    platform::Handle<platform::Button> max;
    // Set by the panel: move a point, report whether it moved.
    std::function<bool()> onMin;
    std::function<bool()> onMax;
    // Whether a free point is there to put in.
    std::function<bool()> hasFreePoints;

    void UpdateButtons();

    void Start() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace rv
