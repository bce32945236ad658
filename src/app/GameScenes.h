// Registers every scene of the game with the engine.
#pragma once

namespace rv::platform {
class Engine;
}

namespace rv::app {

// What `ravenous` opens without options.
inline constexpr const char* START_SCENE = "LoadingScreen";
// The engine's own demo: a steered body among walls and pads.
inline constexpr const char* DEMO_SCENE = "Demo";
// Every trap on one map (assets/scenes/TrapGallery.json), to see and play each.
inline constexpr const char* TRAP_GALLERY_SCENE = "TrapGallery";

void RegisterGameScenes(platform::Engine& engine);

}  // namespace rv::app
