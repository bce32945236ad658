#include "app/GameScenes.h"

#include <string>
#include <string_view>

#include "ads/AdManager.h"
#include "app/DemoScene.h"
#include "fx/MusicPlayer.h"
#include "fx/PlayOnClick.h"
#include "level/LevelTable.h"
#include "levels/CreatureGallery.h"
#include "levels/FightersScene.h"
#include "levels/Level.h"
#include "levels/Level5Outro.h"
#include "levels/LevelSceneLoader.h"
#include "net/LoadingGame.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "profile/EnergyManager.h"
#include "ui/AdDialogs.h"
#include "ui/InitialScreen.h"
#include "ui/IntroScene.h"
#include "ui/LeaderboardScene.h"
#include "ui/LevelCell.h"
#include "ui/LoadingScreen.h"
#include "ui/SelectLevelScene.h"
#include "ui/SelectPlayerScene.h"

namespace rv::app {

namespace {

constexpr const char* CLICK_SOUND = "ui/click.wav";

// A menu scene: the music carries on into it (or starts, for runs that open there), and every
// button of it clicks.
void AsMenu(platform::Scene& scene) {
    MusicPlayer::AddTo(scene);
    platform::Engine& engine = scene.GetEngine();
    const auto click = platform::Assets::Of(engine).Load<platform::AudioClip>(CLICK_SOUND);
    for (platform::Button* button : scene.FindObjectsOfType<platform::Button>(true))
        if (!button->Owner().GetComponent<PlayOnClick>())
            button->Owner().AddComponent<PlayOnClick>().sound = click;
}

// The ad manager with its dialogs; it stays for the whole run. The consent question comes up
// while the game loads.
void AddAdManager(platform::Scene& scene) {
    platform::GameObject& dialogs = AdDialogs::BuildTemplate(scene);
    auto& ads = scene.CreateObject("AdManager").AddComponent<AdManager>();
    ads.dialogsTemplate = dialogs;
    ads.developmentMode = scene.GetEngine().GetSettings().GetInt("ads_development", 0) != 0;
}

}  // namespace

void RegisterGameScenes(platform::Engine& engine) {
    // Logs in, loads the profile and syncs scores, then opens the start screen. The music
    // starts with the first scene and carries on across the others.
    engine.RegisterScene(START_SCENE, [](platform::Scene& scene) {
        // The ad network learns who watches once the login has named the player.
        LoadingGame& game = LoadingGame::BuildScene(scene);
        game.setAdUserId = &AdManager::SetUserId;
        LoadingScreen::Build(scene, game);
        MusicPlayer::AddTo(scene);
        scene.CreateObject("EnergyManager").AddComponent<EnergyManager>();
        AddAdManager(scene);
    });
    static_assert(std::string_view(LoadingGame::NEXT_SCENE) == InitialScreen::SCENE_NAME);
    engine.RegisterScene(InitialScreen::SCENE_NAME, [](platform::Scene& scene) {
        // Opened straight from the command line (no start-up), no profile is loaded: the warning shows.
        InitialScreen& screen = InitialScreen::BuildScene(scene);
        AsMenu(scene);
        screen.muteMusic = [](bool mute) {
            if (MusicPlayer* player = MusicPlayer::Player())
                player->MuteMusic(mute);
        };
        screen.muteEffects = [](bool mute) {
            if (MusicPlayer* player = MusicPlayer::Player())
                player->MuteEffects(mute);
        };
        screen.effectsMuted = [] {
            const MusicPlayer* player = MusicPlayer::Player();
            return player && player->MutedEffects();
        };
    });
    engine.RegisterScene(DEMO_SCENE, BuildDemoScene);
    // Every species alive on one screen, for looking at the art.
    engine.RegisterScene(CreatureGallery::SCENE_NAME,
                         [](platform::Scene& scene) { CreatureGallery::Build(scene); });
    engine.RegisterScene(FIGHTERS_SCENE, [](platform::Scene& scene) { BuildFightersScene(scene); });
    static_assert(std::string_view(Level::NEXT_SCENE) == SelectLevelScene::SCENE_NAME);
    engine.RegisterScene(SelectLevelScene::SCENE_NAME, [&engine](platform::Scene& scene) {
        // Levels whose scene file is not written yet stay shut.
        SelectLevelScene::BuildScene(scene, LoadingGame::NEXT_SCENE, [&engine](const std::string& level) {
            return LevelSceneLoader::HasSceneFile(engine, level);
        });
        // A chosen level goes by the character selection.
        for (LevelCell* cell : scene.FindObjectsOfType<LevelCell>(true))
            cell->openScene = SelectPlayerScene::SCENE_NAME;
        AsMenu(scene);
    });
    engine.RegisterScene(SelectPlayerScene::SCENE_NAME, [](platform::Scene& scene) {
        SelectPlayerScene::BuildScene(scene, SelectLevelScene::SCENE_NAME);
        AsMenu(scene);
    });
    static_assert(std::string_view(InitialScreen::LEADERBOARD_SCENE) == LeaderboardScene::SCENE_NAME);
    engine.RegisterScene(LeaderboardScene::SCENE_NAME, [](platform::Scene& scene) {
        LeaderboardScene::BuildScene(scene, InitialScreen::SCENE_NAME);
        AsMenu(scene);
    });
    engine.RegisterScene(LevelCell::INTRO_SCENE, [](platform::Scene& scene) {
        IntroScene::Build(scene, "INTRO_LEVEL1", "Level1", SelectLevelScene::SCENE_NAME,
                          "ui/intro_level1.png");
        AsMenu(scene);
    });
    engine.RegisterScene(Level5Outro::SCENE_NAME, [](platform::Scene& scene) {
        Level5Outro::Build(scene);
        AsMenu(scene);
    });
    // Level scenes are data: one file per level under assets/scenes/.
    for (const LevelRow& level : LevelTable::All())
        LevelSceneLoader::Register(engine, level.levelID);
    // Built like a level, from its own scene file.
    LevelSceneLoader::Register(engine, TRAP_GALLERY_SCENE);
}

}  // namespace rv::app
