// The rewarded-video dialogs as the game shows them: the offer to unlock a character or to
// refill energy, their no-connection variants and the loading panel. Built once as a template
// the ad manager copies for each request.
#pragma once

namespace rv {

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

class AdDialogs {
public:
    // Object names a script can click.
    static constexpr const char* WATCH_BUTTON = "AdWatch";
    static constexpr const char* DECLINE_BUTTON = "AdDecline";
    static constexpr const char* CANCEL_BUTTON = "AdCancel";
    static constexpr const char* OK_BUTTON = "AdOk";

    static platform::GameObject& BuildTemplate(platform::Scene& scene);
};

}  // namespace rv
