// The map view, on the object that holds the imported map: on its first frame it reads the
// fixed paths, sets up collider switches and the level-locked collision layers, runs the map
// feature setups, builds the small and large walkability grids and maps the obstacles onto
// them on worker threads, then tells the level once that both grids are ready.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/MapFeatureSetup.h"
#include "map/MapGrid.h"
#include "map/PathAlgorithms.h"
#include "npc/NPCPath.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Int2.h"
#include "platform/render/Color.h"

namespace rv {

namespace platform {
class Collider;
class GameObject;
class TiledMapComponent;
}  // namespace platform
class MapLevel;

class GridView : public platform::ComponentOf<GridView> {
public:
    GridView() = default;
    // A copy keeps the settings, not the grids or the state of a run.
    GridView(const GridView& other);

    // A component that is a MapLevel; found in the scene when not set.
    platform::Handle<platform::Component> level;
    // Makes a trigger of the map switch `target` on (or off) when something enters it; the
    // scene decides what a switch is. Without one, switch triggers are only left unmapped.
    std::function<void(platform::GameObject& trigger, platform::Collider& target, bool switchOn)>
        makeColliderSwitch;
    std::vector<NPCPath> pathPoints;
    std::shared_ptr<MapGrid> smallGrid;
    std::shared_ptr<MapGrid> largeGrid;
    float smallGridRadius = 0.0f;
    float largeGridRadius = 0.0f;
    int32_t smallGridScale = 4;
    int32_t largeGridScale = 2;
    bool isDebug = false;
    // Grid mapping runs still going; -1 once the level was told.
    int32_t loadingGroup = 0;
    // Traps, danger zones, parallax and clouds, in order.
    std::vector<std::shared_ptr<MapFeatureSetup>> featureSetups;
    // Empty: the threaded mapping.
    PathAlgorithms::MapObstacles mapObstacles = PathAlgorithms::Default().mapObstacles;

    platform::Int2 MapSize() const;
    platform::Vec2 CellSize() const;
    platform::TiledMapComponent* MapComponent() const { return mapComponent.Get(); }
    // The obstacle colliders the grids were mapped from (switch triggers left out); the
    // fixed paths' colliders among them are gone after the first frame.
    const std::vector<platform::Handle<platform::Collider>>& Obstacles() const { return mappedObstacles; }

    void ChangeDebugMode(bool value);
    // Depth first in child order: a child with a collider gives its first one and hides
    // everything below it.
    static std::vector<platform::Collider*> FindAllCollidersIn(const platform::GameObject& parent);
    platform::GameObject& CreateWordText(const std::string& text, platform::Color color,
                                         platform::GameObject& parent, platform::Vec3 localPosition,
                                         int sortingOrder, const std::string& sortingLayer, int fontSize);
    void DebugDrawLines(const MapGrid& grid, platform::Color color, float duration);

    static constexpr const char* SMALL_GRID_TEXT = "SmallGridDebugText";
    static constexpr const char* LARGE_GRID_TEXT = "LargeGridDebugText";
    static constexpr const char* CELL_TEXT = "Debug_GridView_Text";

    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void ReadFixedPaths();
    void SetUpColliderSwitches();
    void SetUpCollisionLayers();
    void WriteCellTexts(const MapGrid& grid, platform::Color color, const char* holderName);
    // The lock range of a collider: its parent's level_lock_min and level_lock_max.
    static std::optional<platform::Int2> LockOf(const platform::Collider& collider);

    platform::Handle<platform::TiledMapComponent> mapComponent;
    // Only valid during the first frame; kept as handles after it.
    std::vector<platform::Collider*> obstacles;
    std::vector<platform::Handle<platform::Collider>> mappedObstacles;
    platform::Handle<platform::GameObject> smallGridText;
    platform::Handle<platform::GameObject> largeGridText;
};

}  // namespace rv
