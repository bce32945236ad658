#include "net/DeviceToken.h"

#include "net/BaseRequest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"

namespace rv {

std::string DeviceToken::Get() {
    platform::Engine& engine = platform::Engine::Current();
    const std::string suffix = engine.GetSettings().GetString(SUFFIX_SETTING);
    // Used as it is: changing it would give every player a new identity.
    if (suffix.size() != 1)
        platform::Log::Error(std::string("DeviceToken: the setting \"") + SUFFIX_SETTING +
                             "\" should be one character");
    const platform::DeviceInfo& device = platform::DeviceInfo::Of(engine);
    return BaseRequest::MD5(device.UniqueIdentifier() + device.Name() + device.Model() + suffix);
}

}  // namespace rv
