#include "app/GameScenes.h"

#include "ads/AdManager.h"
#include "app/DemoScene.h"
#include "app/PlaceholderScenes.h"
#include "fx/MusicPlayer.h"
#include "level/LevelTable.h"
#include "levels/Level.h"
#include "levels/LevelSceneLoader.h"
#include "net/LoadingGame.h"
#include "platform/core/Engine.h"

namespace rv::app {

void RegisterGameScenes(platform::Engine& engine) {
    // Logs in, loads the profile and syncs scores, then opens the start screen.
    // The music starts with the first scene and carries on across the others; the menus hold
    // one too, for runs that open there.
    engine.RegisterScene(START_SCENE, [](platform::Scene& scene) {
        // The ad network learns who watches once the login has named the player.
        LoadingGame::BuildScene(scene).setAdUserId = &AdManager::SetUserId;
        MusicPlayer::AddTo(scene);
    });
    engine.RegisterScene(LoadingGame::NEXT_SCENE, [](platform::Scene& scene) {
        BuildInitialScreenPlaceholder(scene);
        MusicPlayer::AddTo(scene);
    });
    engine.RegisterScene(DEMO_SCENE, BuildDemoScene);
    engine.RegisterScene(Level::NEXT_SCENE, [](platform::Scene& scene) {
        BuildSelectLevelPlaceholder(scene);
        MusicPlayer::AddTo(scene);
    });
    // Level scenes are data: one file per level under assets/scenes/.
    for (const LevelRow& level : LevelTable::All())
        LevelSceneLoader::Register(engine, level.levelID);
}

}  // namespace rv::app
