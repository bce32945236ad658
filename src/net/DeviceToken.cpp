#include "net/DeviceToken.h"

#include "net/BaseRequest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "profile/PlayerData.h"

namespace rv {

namespace {

std::string TokenOf(const platform::DeviceInfo::Record& r, const std::string& suffix) {
    return BaseRequest::MD5(r.uniqueIdentifier + r.name + r.model + suffix);
}

}  // namespace

std::string DeviceToken::Get() {
    platform::Engine& engine = platform::Engine::Current();
    const std::string suffix = engine.GetSettings().GetString(SUFFIX_SETTING);
    // Used as it is: changing it would give every player a new identity.
    if (suffix.size() != 1)
        platform::Log::Error(std::string("DeviceToken: the setting \"") + SUFFIX_SETTING +
                             "\" should be one character");
    platform::DeviceInfo& device = platform::DeviceInfo::Of(engine);
    if (const auto& alternative = device.Alternative()) {
        // The two copies of the device record differ: the device is the one whose identity
        // keys a profile here, the file's when both or neither do.
        const bool fileHasProfile = PlayerData::HasStoredProfile(TokenOf(device.Current(), suffix));
        const bool storeHasProfile = PlayerData::HasStoredProfile(TokenOf(*alternative, suffix));
        const bool useStore = storeHasProfile && !fileHasProfile;
        platform::Log::Info(
            std::string("DeviceToken: device.json and the preferences store hold different device "
                        "records; using the one from ") +
            (useStore ? "the preferences store" : "device.json") +
            (useStore || fileHasProfile ? ", which keys the stored profile" : ""));
        device.Settle(useStore);
    }
    return TokenOf(device.Current(), suffix);
}

}  // namespace rv
