// The game's music and its two mute switches. The first one made becomes the live player and
// survives scene loads; a later one destroys itself. On every scene change it re-applies the
// muting, and while a level prepares it keeps the scene's sound effects silent, letting them
// back in once, a frame after the level reports ready.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

namespace platform {
class AudioSource;
class Scene;
}  // namespace platform
class MusicLevel;

class MusicPlayer : public platform::ComponentOf<MusicPlayer> {
public:
    static constexpr const char* OBJECT_NAME = "MusicPlayer";
    static constexpr const char* MENU_MUSIC = "music/menu.wav";
    static constexpr const char* GAME_MUSIC = "music/game.wav";

    // Puts a music player with the game's two loops into a scene; it stays only if no other
    // one is live.
    static void AddTo(platform::Scene& scene);

    std::shared_ptr<platform::AudioClip> menuMusic;
    std::shared_ptr<platform::AudioClip> gameMusic;

    // The live player, or null.
    static MusicPlayer* Player() { return player.Get(); }

    bool MutedEffects() const { return muteEffects; }
    bool MutedMusic() const { return muteMusic; }
    void MuteMusic(bool value);
    void MuteEffects(bool value);

    // The music's own source, on the player's object.
    platform::AudioSource* MusicSource() const { return musicSource.Get(); }
    MusicLevel* CurrentLevel() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnActiveSceneChanged();
    void ApplyMuting();
    // Every source of the active scene, inactive ones too, except the music's.
    void MuteSceneEffects(bool value);

    static platform::Handle<MusicPlayer> player;

    bool muteEffects = false;
    bool muteMusic = false;
    platform::Handle<platform::Component> currentLevel;
    platform::Handle<platform::AudioSource> musicSource;
    bool levelStartSFX = false;
    bool levelReadySFX = false;
    bool levelDoneSFX = false;
    int sceneChangedListener = 0;
};

}  // namespace rv
