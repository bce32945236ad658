// The bridge to the advertising SDK. Until the SDK is wired in, it only keeps the user ID the
// start-up hands it, so the video requests can use it later.
#pragma once

#include <string>

namespace rv {

class AdManager {
public:
    static void SetUserId(const std::string& id);
    static const std::string& UserId();

private:
    static inline std::string userId;
};

}  // namespace rv
