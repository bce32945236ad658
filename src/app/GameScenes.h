// Registers every scene of the game with the engine.
#pragma once

namespace rv::platform {
class Engine;
}

namespace rv::app {

inline constexpr const char* START_SCENE = "LoadingScreen";

void RegisterGameScenes(platform::Engine& engine);

}  // namespace rv::app
