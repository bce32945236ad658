// The device's login identity: MD5 text of its identifier, name, model and a one-character
// suffix from the settings, in that order. It is also the profile's Id and the advertising
// user ID, so it must never change for a device; it is never logged.
#pragma once

#include <string>

namespace rv {

class DeviceToken {
public:
    static constexpr const char* SUFFIX_SETTING = "device_token_suffix";

    // The token of the live engine's device.
    static std::string Get();
};

}  // namespace rv
