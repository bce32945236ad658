/*
 * Chooses between two looping clips and applies two mute switches to the audio sources of the
 * active scene. Awake claims the static handle and subscribes to scene changes; each change looks
 * up the level again, reapplies the muting and clears the three SFX flags. Update then steps
 * through those flags and swaps the clip when a different one is wanted.
 */
#include "fx/MusicPlayer.h"

#include "fx/MusicLevel.h"
#include "fx/PlayOnClick.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace rv {

using platform::AudioSource;

platform::Handle<MusicPlayer> MusicPlayer::player;

void MusicPlayer::AddTo(platform::Scene& scene) {
    platform::GameObject& object = scene.CreateObject(OBJECT_NAME);
    // Clips first: the player takes over at once.
    object.SetActive(false);
    auto& music = object.AddComponent<MusicPlayer>();
    auto& assets = platform::Assets::Of(scene.GetEngine());
    music.menuMusic = assets.Load<platform::AudioClip>(MENU_MUSIC);
    music.gameMusic = assets.Load<platform::AudioClip>(GAME_MUSIC);
    object.SetActive(true);
}

void MusicPlayer::Awake() {
    if (MusicPlayer* live = player.Get(); live && live != this) {
        // The live one keeps playing; this one must not touch the sources before it goes.
        SetEnabled(false);
        GetEngine().Destroy(Owner());
        return;
    }
    player = this;
    GetEngine().DontDestroyOnLoad(Owner());
    AudioSource* source = Owner().GetComponent<AudioSource>();
    if (!source)
        source = &Owner().AddComponent<AudioSource>();
    source->loop = true;
    musicSource = source;
    sceneChangedListener = GetEngine().activeSceneChanged.Subscribe(
        [this](const std::string&, const std::string&) { OnActiveSceneChanged(); });
    // Made inside a scene's builder, before that scene's change notice; made later, the scene is
    // already there.
    OnActiveSceneChanged();
}

void MusicPlayer::OnDestroy() {
    // A duplicate turned away in Awake also ends here, without a subscription of its own. Going on
    // would clear the handle of the live player.
    if (!player.Is(this))
        return;
    GetEngine().activeSceneChanged.Unsubscribe(sceneChangedListener);
    player.Reset();
}

MusicLevel* MusicPlayer::CurrentLevel() const {
    // The handle holds a Component, since MusicLevel is a plain interface, so the level is reached
    // by a cast across. An empty handle gives null.
    return dynamic_cast<MusicLevel*>(currentLevel.Get());
}

void MusicPlayer::OnActiveSceneChanged() {
    currentLevel.Reset();
    if (auto* level = GetEngine().FindObjectOfType<MusicLevel>())
        currentLevel = dynamic_cast<platform::Component*>(level);
    ApplyMuting();
    levelStartSFX = levelReadySFX = levelDoneSFX = false;
}

void MusicPlayer::MuteMusic(bool value) {
    platform::Log::Info(std::string("MusicPlayer: music ") + (value ? "muted" : "on"));
    muteMusic = value;
    ApplyMuting();
}

void MusicPlayer::MuteEffects(bool value) {
    platform::Log::Info(std::string("MusicPlayer: effects ") + (value ? "muted" : "on"));
    muteEffects = value;
    ApplyMuting();
}

void MusicPlayer::ApplyMuting() {
    if (AudioSource* music = musicSource.Get())
        music->mute = muteMusic;
    MuteSceneEffects(muteEffects);
    // These are disabled, not just muted, because a button may get its AudioSource only at its
    // first click, too late for the pass above to mute it.
    for (PlayOnClick* click : GetEngine().ActiveScene().FindObjectsOfType<PlayOnClick>(true))
        click->SetEnabled(!muteEffects);
}

void MusicPlayer::MuteSceneEffects(bool value) {
    for (AudioSource* source : GetEngine().ActiveScene().FindObjectsOfType<AudioSource>(true))
        if (!musicSource.Is(source))
            source->mute = value;
}

void MusicPlayer::Update() {
    MusicLevel* level = CurrentLevel();
    // One step a frame: the first mutes, later ones wait, and the one after a ready reading
    // unmutes and ends the sequence. A level ready from the start is still silent for one frame.
    // While effects are muted the sequence stands still.
    if (level && !muteEffects && !levelDoneSFX) {
        if (!levelStartSFX) {
            if (!levelReadySFX) {
                platform::Log::Info("SFX: mute");
                MuteSceneEffects(true);
            }
        } else if (levelReadySFX) {
            platform::Log::Info("SFX: UNmute");
            levelDoneSFX = true;
            MuteSceneEffects(false);
        }
        levelStartSFX = true;
        levelReadySFX = level->IsReady();
    }

    AudioSource* music = musicSource.Get();
    if (!music)
        return;
    // Menu music also plays inside a level until that level is ready.
    const auto& wanted = level && level->IsReady() ? gameMusic : menuMusic;
    // Comparing the clips first keeps Play from being called again every frame.
    if (music->clip != wanted) {
        music->clip = wanted;
        if (wanted) {
            platform::Log::Info("MusicPlayer: playing " + wanted->Name());
            music->Play();
        } else {
            music->Stop();
        }
    }
}

}  // namespace rv
