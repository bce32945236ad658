// The warmth near a fire: anything a creature can see that comes near gets a ten-second speed
// boost, once at a time.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace rv {

class FireplaceArea : public platform::ComponentOf<FireplaceArea> {
public:
    static constexpr float TIME = 10.0f;
    static constexpr float PERCENT = 15.0f;
    static inline const std::string TAG = "fireplace";
    static inline const std::string MESSAGE = "+15% к скорости на 10с";

    void OnTriggerEnter(platform::Collider& other) override { Warm(other); }
    void OnTriggerStay(platform::Collider& other) override { Warm(other); }
    void OnTriggerExit(platform::Collider& other) override { Warm(other); }

private:
    void Warm(platform::Collider& other);
};

}  // namespace rv
