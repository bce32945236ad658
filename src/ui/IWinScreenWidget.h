// A widget inside the win screen that brings itself up to date when the screen opens (the
// player summary, the medal cell).
#pragma once

#include "platform/render/Picture.h"

namespace rv {

class IWinScreenWidget {
public:
    virtual ~IWinScreenWidget() = default;
    virtual void Refresh() = 0;
    // The profile's stored picture, when there is one; only the player summary shows it.
    virtual void SetUserpic(const platform::Picture&) {}
};

}  // namespace rv
