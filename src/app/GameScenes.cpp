#include "app/GameScenes.h"

#include "ads/AdManager.h"
#include "app/DemoScene.h"
#include "app/PlaceholderScenes.h"
#include "level/LevelTable.h"
#include "levels/Level.h"
#include "levels/LevelSceneLoader.h"
#include "net/LoadingGame.h"
#include "platform/core/Engine.h"

namespace rv::app {

void RegisterGameScenes(platform::Engine& engine) {
    // Logs in, loads the profile and syncs scores, then opens the start screen.
    engine.RegisterScene(START_SCENE, [](platform::Scene& scene) {
        // The ad network learns who watches once the login has named the player.
        LoadingGame::BuildScene(scene).setAdUserId = &AdManager::SetUserId;
    });
    engine.RegisterScene(LoadingGame::NEXT_SCENE, BuildInitialScreenPlaceholder);
    engine.RegisterScene(DEMO_SCENE, BuildDemoScene);
    engine.RegisterScene(Level::NEXT_SCENE, BuildSelectLevelPlaceholder);
    // Level scenes are data: one file per level under assets/scenes/.
    for (const LevelRow& level : LevelTable::All())
        LevelSceneLoader::Register(engine, level.levelID);
}

}  // namespace rv::app
