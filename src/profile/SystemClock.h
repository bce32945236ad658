// The device's clock.
#pragma once

#include "profile/IClock.h"

namespace rv {

class SystemClock : public IClock {
public:
    int64_t UnixSeconds() const override;
};

}  // namespace rv
