#include "ads/AdManager.h"

#include "platform/core/Log.h"

namespace rv {

void AdManager::SetUserId(const std::string& id) {
    userId = id;
    // The ID is the device token: never in the log.
    platform::Log::Info(id.empty() ? "AdManager: no user ID" : "AdManager: user ID set");
}

const std::string& AdManager::UserId() {
    return userId;
}

}  // namespace rv
