/*
 * Builds two simple menu scenes out of the same few helpers. Each scene starts with a camera, a
 * canvas and a heading, then gets buttons that click audibly and either open another scene by name
 * or flip a sound setting. Level buttons also leave a start record in CrossSceneParameters just
 * before the load, which is how the chosen play mode reaches the next scene.
 */
#include "app/PlaceholderScenes.h"

#include <functional>
#include <string>

#include "fx/MusicPlayer.h"
#include "fx/PlayOnClick.h"
#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "levels/Level.h"
#include "net/LoadingGame.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/SceneButton.h"
#include "ui/UiFactory.h"

namespace rv::app {

namespace {

using namespace platform;

constexpr const char* FIRST_LEVEL = "Level1";

// The returned root is the parent for the scene's buttons, so this has to run before any button
// helper.
GameObject& MenuCanvas(Scene& scene, const std::string& name, const std::string& note, int noteSize) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(Camera::MAIN_CAMERA_TAG);
    cam.AddComponent<Camera>();
    GameObject& root = UiFactory::Canvas(scene, name);
    UiFactory::Label(root, "Note", note, {0.5f, 0.5f}, {0.0f, 240.0f}, {1400.0f, 100.0f}, noteSize);
    return root;
}

constexpr const char* CLICK_SOUND = "ui/click.wav";

Button& ClickingButton(GameObject& root, const std::string& name, const std::string& label, Vec2 position) {
    Button& button = UiFactory::Button(root, name, label, {0.5f, 0.5f}, position, {460.0f, 110.0f}, 48);
    button.Owner().AddComponent<PlayOnClick>().sound =
        Assets::Of(root.GetEngine()).Load<AudioClip>(CLICK_SOUND);
    return button;
}

// Returns the SceneButton so that a caller can still hook into the load, as LevelButton does with
// beforeLoad.
SceneButton& MenuButton(GameObject& root, const std::string& name, const std::string& label, float y,
                        const std::string& scene) {
    Button& button = ClickingButton(root, name, label, {0.0f, y});
    auto& go = button.Owner().AddComponent<SceneButton>();
    go.sceneName = scene;
    return go;
}

// What the level selection hands the level: its play mode and which level to open.
void LevelButton(GameObject& root, const std::string& name, const std::string& label, float y,
                 PlayMode mode) {
    // Both play modes open the same scene and differ only in this record. The mode is captured by
    // value because the callback runs long after this function has returned.
    MenuButton(root, name, label, y, FIRST_LEVEL).beforeLoad = [mode] {
        CrossSceneParameters<LevelStart>::SetParam({mode, FIRST_LEVEL});
    };
}

// One of the start screen's two sound switches; its label shows the music player's state.
void SoundSwitch(GameObject& root, const std::string& name, Vec2 position, bool (MusicPlayer::*muted)() const,
                 void (MusicPlayer::*mute)(bool)) {
    // The name serves both as object name and as label text, which show() then extends with the
    // state. The two member pointers let one function handle music and effects alike.
    Button& button = ClickingButton(root, name, name, position);
    Text* label = button.Owner().GetComponentInChildren<Text>();
    // The player is looked up on each call rather than kept. Without one the label reads "on" and
    // a click changes nothing.
    auto show = [label, name, muted] {
        MusicPlayer* player = MusicPlayer::Player();
        if (label)
            label->text = name + (player && (player->*muted)() ? ": off" : ": on");
    };
    show();
    // Flips first and redraws after, so an unmuted "Music: on" becomes "Music: off" in the same
    // click.
    button.onClick.Subscribe([show, muted, mute] {
        if (MusicPlayer* player = MusicPlayer::Player())
            (player->*mute)(!(player->*muted)());
        show();
    });
}

}  // namespace

void BuildInitialScreenPlaceholder(Scene& scene) {
    GameObject& root = MenuCanvas(scene, LoadingGame::NEXT_SCENE, "Ravenous", 120);
    MenuButton(root, "Play", "Play", 0.0f, Level::NEXT_SCENE);
    // The switches are 500 apart and 460 wide, which leaves a gap of 40 between them.
    SoundSwitch(root, "Music", {-250.0f, -160.0f}, &MusicPlayer::MutedMusic, &MusicPlayer::MuteMusic);
    SoundSwitch(root, "Effects", {250.0f, -160.0f}, &MusicPlayer::MutedEffects, &MusicPlayer::MuteEffects);
    Log::Info("InitialScreen: no menus yet");
}

void BuildSelectLevelPlaceholder(Scene& scene) {
    GameObject& root = MenuCanvas(scene, Level::NEXT_SCENE, "Level selection comes with the menus", 56);
    // Rows are 140 apart (60, -80, -220) for buttons 110 high, so a further row would go at -360.
    LevelButton(root, "Level1", "Level1", 60.0f, PlayMode::Story);
    LevelButton(root, "Level1Survive", "Level1 Survive", -80.0f, PlayMode::Survive);
    MenuButton(root, "Back", "Back", -220.0f, LoadingGame::NEXT_SCENE);
    Log::Info("SelectLevel: no menus yet");
}

}  // namespace rv::app
