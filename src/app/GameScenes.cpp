#include "app/GameScenes.h"

#include <string>
#include <string_view>

#include "ads/AdManager.h"
#include "app/DemoScene.h"
#include "level/LevelTable.h"
#include "levels/Level.h"
#include "levels/LevelSceneLoader.h"
#include "net/LoadingGame.h"
#include "platform/core/Engine.h"
#include "ui/InitialScreen.h"
#include "ui/IntroScene.h"
#include "ui/LevelCell.h"
#include "ui/SelectLevelScene.h"

namespace rv::app {

void RegisterGameScenes(platform::Engine& engine) {
    // Logs in, loads the profile and syncs scores, then opens the start screen.
    engine.RegisterScene(START_SCENE, [](platform::Scene& scene) {
        // The ad network learns who watches once the login has named the player.
        LoadingGame::BuildScene(scene).setAdUserId = &AdManager::SetUserId;
    });
    static_assert(std::string_view(LoadingGame::NEXT_SCENE) == InitialScreen::SCENE_NAME);
    engine.RegisterScene(InitialScreen::SCENE_NAME, [](platform::Scene& scene) {
        // Opened straight from the command line (no start-up), no profile is loaded: the warning shows.
        InitialScreen::BuildScene(scene);
    });
    engine.RegisterScene(DEMO_SCENE, BuildDemoScene);
    static_assert(std::string_view(Level::NEXT_SCENE) == SelectLevelScene::SCENE_NAME);
    engine.RegisterScene(SelectLevelScene::SCENE_NAME, [&engine](platform::Scene& scene) {
        // Levels whose scene file is not written yet stay shut.
        SelectLevelScene::BuildScene(scene, LoadingGame::NEXT_SCENE, [&engine](const std::string& level) {
            return LevelSceneLoader::HasSceneFile(engine, level);
        });
    });
    engine.RegisterScene(LevelCell::INTRO_SCENE, [](platform::Scene& scene) {
        IntroScene::Build(scene, "INTRO_LEVEL1", "Level1", SelectLevelScene::SCENE_NAME);
    });
    // Level scenes are data: one file per level under assets/scenes/.
    for (const LevelRow& level : LevelTable::All())
        LevelSceneLoader::Register(engine, level.levelID);
}

}  // namespace rv::app
