#include "app/GameScenes.h"

#include "app/DemoScene.h"
#include "platform/core/Engine.h"

namespace rv::app {

void RegisterGameScenes(platform::Engine& engine) {
    // Until the start-up screens exist the first scene is empty.
    engine.RegisterScene(START_SCENE, [](platform::Scene&) {});
    engine.RegisterScene(DEMO_SCENE, BuildDemoScene);
}

}  // namespace rv::app
