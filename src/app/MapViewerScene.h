// The map viewer: any Tiled map, drawn with its collider outlines under a free camera.
#pragma once

#include <filesystem>

namespace rv::platform {
class Engine;
class Scene;
}  // namespace rv::platform

namespace rv::app {

inline constexpr const char* MAP_VIEWER_SCENE = "MapViewer";

// The viewer scene shows `file`; a file that does not load is logged and leaves the scene empty.
// With `debugGrid` the map view builds both walkability grids and draws them once ready.
void RegisterMapViewerScene(platform::Engine& engine, std::filesystem::path file, bool debugGrid = false);
void BuildMapViewerScene(platform::Scene& scene, const std::filesystem::path& file, bool debugGrid = false);
// Whether the active scene holds a built map.
bool HasLoadedMap(platform::Engine& engine);

}  // namespace rv::app
