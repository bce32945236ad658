// The start screen ("InitialScreen"): play and leaderboard buttons and the player summary when
// the profile is loaded, the connection warning when it is not, the once-only update message,
// the music and effects switches and the language switch. The back key quits.
//
// The switches keep their own looks until the music player (fx/) is wired in: MuteMusic and
// MuteEffects are where it plugs in, with `EffectsMuted` giving the effects look at start.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace rv {

namespace platform {
class Scene;
}

class InitialScreen : public platform::ComponentOf<InitialScreen> {
public:
    static constexpr const char* SCENE_NAME = "InitialScreen";
    static constexpr const char* SELECT_LEVEL_SCENE = "SelectLevel";
    static constexpr const char* LEADERBOARD_SCENE = "Leaderboard";
    static constexpr const char* V1_UPDATE_PREF = "ShowV1UpdateMessage";

    platform::Handle<platform::Button> playButton;
    platform::Handle<platform::Button> leaderboardButton;
    platform::Handle<platform::GameObject> warning;
    platform::Handle<platform::GameObject> userInfo;
    platform::Handle<platform::GameObject> loading;
    platform::Handle<platform::GameObject> v1UpdateMessage;
    platform::Handle<platform::Button> musicOn, musicOff, effectsOn, effectsOff;
    platform::Handle<platform::Button> language;

    // The music player's side of the switches; unset until it exists.
    std::function<void(bool)> muteMusic;
    std::function<void(bool)> muteEffects;
    std::function<bool()> effectsMuted;

    void MuteMusic(bool mute);
    void MuteEffects(bool mute);

    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;

    static InitialScreen& BuildScene(platform::Scene& scene);

private:
    void ShowSwitch(platform::Handle<platform::Button>& on, platform::Handle<platform::Button>& off,
                    bool isOn);
};

}  // namespace rv
