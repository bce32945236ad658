#include "app/GameScenes.h"

#include "app/DemoScene.h"
#include "level/Level.h"
#include "levels/LevelSceneLoader.h"
#include "net/DeviceToken.h"
#include "profile/PlayerData.h"
#include "net/LoadingGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rv::app {

namespace {
// Until the menus exist the win screen's continue button lands here: a note and a way back
// into Level1.
void BuildSelectLevelPlaceholder(platform::Scene& scene) {
    using namespace platform;
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(Camera::MAIN_CAMERA_TAG);
    cam.AddComponent<Camera>();
    GameObject& root = scene.CreateObject("SelectLevel");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
    GameObject& note = root.CreateChild("Note");
    note.AddComponent<RectTransform>().AnchorAt({0.5f, 0.5f}, {0.0f, 120.0f}, {1400.0f, 100.0f});
    note.AddComponent<Text>().text = "Level selection comes with the menus";
    GameObject& again = root.CreateChild("Level1");
    again.AddComponent<RectTransform>().AnchorAt({0.5f, 0.5f}, {0.0f, -80.0f}, {360.0f, 110.0f});
    again.AddComponent<Image>().color = {0.2f, 0.45f, 0.25f, 1.0f};
    Engine& engine = scene.GetEngine();
    again.AddComponent<Button>().onClick.Subscribe([&engine] { engine.LoadSceneAsync("Level1"); });
    GameObject& label = again.CreateChild("Label");
    label.AddComponent<RectTransform>().Stretch();
    label.AddComponent<Text>().text = "Level1";
    Log::Info("SelectLevel: no menus yet");
}
}  // namespace

void RegisterGameScenes(platform::Engine& engine) {
    // Logs in, loads the profile and syncs scores, then opens the start screen.
    engine.RegisterScene(START_SCENE, LoadingGame::BuildScene);
    // Until the menus exist the start screen is empty.
    engine.RegisterScene(LoadingGame::NEXT_SCENE,
                         [](platform::Scene&) { platform::Log::Info("InitialScreen: no menus yet"); });
    engine.RegisterScene(DEMO_SCENE, BuildDemoScene);
    engine.RegisterScene(Level::NEXT_SCENE, BuildSelectLevelPlaceholder);
    // Level scenes are data: one file per level under assets/scenes/.
    for (const char* level : LEVEL_SCENES)
        engine.RegisterScene(level, [file = std::string("scenes/") + level + ".json"](platform::Scene& scene) {
            // Opened straight from the command line: play on the profile stored on this device.
            if (!PlayerData::Instance().IsLoaded())
                PlayerData::Instance().LoadFromCache(DeviceToken::Get());
            LevelSceneLoader::Build(scene, file);
        });
}

}  // namespace rv::app
