#include "map/GridView.h"

#include <algorithm>
#include <stdexcept>

#include "level/Layers.h"
#include "map/ColliderObstacles.h"
#include "map/MapCollidersToGrid.h"
#include "map/MapLevel.h"
#include "map/TiledProperties.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextRenderer.h"
#include "platform/tiled/TiledMapComponent.h"

namespace rv {

using platform::Collider;
using platform::GameObject;
using platform::Int2;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr platform::Color SMALL_GRID_COLOR = platform::Color::White();
constexpr platform::Color LARGE_GRID_COLOR{0.0f, 0.0f, 1.0f, 1.0f};
constexpr float DEBUG_LINE_SECONDS = 10.0f;
}  // namespace

// Members not listed here start from their defaults, so a copy has loadingGroup 0 and no grids
// until its own Start runs. The two handles are copied as they stand and go through
// RemapReferences when cloned.
GridView::GridView(const GridView& other)
    : ComponentOf(other),
      level(other.level),
      makeColliderSwitch(other.makeColliderSwitch),
      pathPoints(other.pathPoints),
      smallGridScale(other.smallGridScale),
      largeGridScale(other.largeGridScale),
      featureSetups(other.featureSetups),
      mapObstacles(other.mapObstacles),
      mapComponent(other.mapComponent) {}

void GridView::RemapReferences(const platform::CloneMap& map) {
    map.Remap(level);
    map.Remap(mapComponent);
}

// Without a map the size is 0 by 0, while CellSize falls back to 1 by 1 rather than to zero.
Int2 GridView::MapSize() const {
    const platform::TiledMapComponent* map = mapComponent.Get();
    return map ? map->MapSize() : Int2{0, 0};
}

Vec2 GridView::CellSize() const {
    const platform::TiledMapComponent* map = mapComponent.Get();
    return map ? map->CellSize() : Vec2{1.0f, 1.0f};
}

void GridView::Awake() {
    mapComponent = Owner().GetComponentInChildren<platform::TiledMapComponent>(true);
    // Fails here at once because the set-up steps dereference mapComponent without checking it.
    if (!mapComponent)
        throw std::runtime_error(
            "GridView must be attached to an object that contains the map component (or has it below)");
    // A level assigned beforehand is kept. The search is by MapLevel but the handle holds a
    // Component, hence the cast across.
    if (!level)
        if (auto* found = GetEngine().FindObjectOfType<MapLevel>())
            level = dynamic_cast<platform::Component*>(found);
}

void GridView::Start() {
    ReadFixedPaths();
    obstacles = FindAllCollidersIn(mapComponent->Owner());
    SetUpColliderSwitches();
    SetUpCollisionLayers();
    for (const auto& setup : featureSetups)
        if (setup)
            setup->SetUp(*this);

    const Int2 size = MapSize();
    const float cell = CellSize().x;
    const float scaleX = Owner().LossyScale().x;
    auto small =
        MapGrid::CreateGrid(size.x * smallGridScale, size.y * smallGridScale, cell / smallGridScale, scaleX);
    auto large =
        MapGrid::CreateGrid(size.x * largeGridScale, size.y * largeGridScale, cell / largeGridScale, scaleX);
    smallGrid = std::move(small.grid);
    smallGridRadius = small.radius;
    largeGrid = std::move(large.grid);
    largeGridRadius = large.radius;

    mappedObstacles.assign(obstacles.begin(), obstacles.end());
    loadingGroup = 2;
    // The sampled shapes are read before a routine first waits, so they may go with this scope;
    // both grids map the same obstacles.
    ColliderObstacles mapped;
    for (Collider* c : obstacles)
        mapped.Add(*c, LockOf(*c).value_or(Int2{0, 0}));
    for (const auto& grid : {smallGrid, largeGrid})
        StartRoutine(MapCollidersToGrid(
            mapped.Obstacles(), grid.get(), [this] { --loadingGroup; }, mapObstacles));
    obstacles.clear();
}

void GridView::Update() {
    // Positive while mappings run and -1 after the level was told; only 0 passes, once.
    if (loadingGroup != 0)
        return;
    loadingGroup = -1;
    // With no usable level the error is logged a single time, as the count is already -1.
    if (auto* l = dynamic_cast<MapLevel*>(level.Get()))
        l->OnGridViewReady();
    else
        platform::Log::Error("GridView: the grids are ready but the scene has no level to tell");
}

// No parent or no properties gives nullopt, which differs from a lock of 0 and 0: the layer set-up
// skips the first but registers the second as a range, while the grid mapping treats both as 0, 0.
std::optional<Int2> GridView::LockOf(const Collider& collider) {
    const GameObject* parent = collider.Owner().Parent();
    if (!parent)
        return std::nullopt;
    auto props = TiledProperties::Of(*parent);
    if (!props)
        return std::nullopt;
    return Int2{props->level_lock_min, props->level_lock_max};
}

// Starts with the children, so a collider on `parent` itself is not reported.
std::vector<Collider*> GridView::FindAllCollidersIn(const GameObject& parent) {
    std::vector<Collider*> found;
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        const GameObject& child = parent.Child(i);
        if (Collider* c = child.GetComponent<Collider>()) {
            found.push_back(c);
            continue;
        }
        auto below = FindAllCollidersIn(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// A path is an active edge or polygon collider whose parent carries a positive npc_level_path;
// other colliders are left alone. The level comes from the parent, but the direction and the start
// come from the collider's own object.
void GridView::ReadFixedPaths() {
    pathPoints.clear();
    platform::Scene* scene = Owner().GetScene();
    for (Collider* c : scene->FindObjectsOfType<Collider>()) {
        const auto* edge = dynamic_cast<platform::EdgeCollider*>(c);
        const auto* polygon = dynamic_cast<platform::PolygonCollider*>(c);
        if ((!edge && !polygon) || !c->IsActiveAndEnabled())
            continue;
        const GameObject* parent = c->Owner().Parent();
        auto parentProps = parent ? TiledProperties::Of(*parent) : std::nullopt;
        if (!parentProps || parentProps->npc_level_path <= 0)
            continue;

        NPCPath path;
        path.level = parentProps->npc_level_path;
        // A polygon outline is walked as a closed loop, an edge collider as an open line.
        path.isCyclic = polygon != nullptr;
        // The object's position only: the collider's offset, rotation and scale are not applied.
        const Vec2 at = c->Owner().Position().XY();
        // Local points become world points by adding the position: (1, 2) on an object at (10, 5)
        // becomes (11, 7).
        for (Vec2 p : edge ? edge->Points() : polygon->Points())
            path.points.push_back(p + at);
        if (auto own = TiledProperties::Of(c->Owner())) {
            if (own->path_reverse)
                std::reverse(path.points.begin(), path.points.end());
            // Zero or less means no start object. One that can't be found is logged and the path
            // is kept without a start point.
            if (own->path_start > 0) {
                if (GameObject* start = mapComponent->FindMapObject(own->path_start))
                    path.startPoint = start->Position().XY();
                else
                    platform::Log::Error("GridView: path '" + c->Owner().Name() + "' starts at map object " +
                                         std::to_string(own->path_start) + ", which does not exist");
            }
        }
        pathPoints.push_back(std::move(path));
        // Gone at the end of the frame, after the rest of the set-up has seen it.
        GetEngine().Destroy(*c);
    }
}

void GridView::SetUpColliderSwitches() {
    // Returning true drops the trigger from the obstacles. Plain triggers and switches whose
    // target can't be resolved stay in the list.
    std::erase_if(obstacles, [&](Collider* trigger) {
        if (!trigger->IsTrigger())
            return false;
        auto props = TiledProperties::Of(trigger->Owner());
        if (!props)
            return false;
        const int pointer = props->disable_collider > 0 ? props->disable_collider : props->enable_collider;
        if (pointer <= 0)
            return false;
        GameObject* target = mapComponent->FindMapObject(pointer);
        Collider* targetCollider = target ? target->GetComponent<Collider>() : nullptr;
        if (!targetCollider) {
            platform::Log::Error("GridView: collider switch '" + trigger->Owner().Name() +
                                 "' names map object " + std::to_string(pointer) + ", which " +
                                 (target ? "has no collider" : "does not exist"));
            return false;
        }
        if (makeColliderSwitch)
            makeColliderSwitch(trigger->Owner(), *targetCollider, props->enable_collider > 0);
        // Dropped even when no makeColliderSwitch is set.
        return true;
    });
}

void GridView::SetUpCollisionLayers() {
    std::vector<Int2> ranges;
    for (Collider* c : obstacles) {
        auto lock = LockOf(*c);
        // Keeps each distinct range once, in the order first met.
        if (lock && std::find(ranges.begin(), ranges.end(), *lock) == ranges.end())
            ranges.push_back(*lock);
    }
    Layers& layers = Layers::GetInstance();
    layers.SetupLevelLockRanges(ranges);
    layers.SetupMapCollisionLayers(obstacles);
    layers.UpdatePlayerCollisionMask(1);
}

// --- debug drawing ---

void GridView::ChangeDebugMode(bool value) {
    // Must be set before drawing, because DebugDrawLines returns at once while it is false.
    isDebug = value;
    platform::Engine& engine = GetEngine();
    if (value) {
        // A grid is null until Start has built it, so switching on earlier draws nothing for it.
        if (smallGrid) {
            DebugDrawLines(*smallGrid, SMALL_GRID_COLOR, DEBUG_LINE_SECONDS);
            WriteCellTexts(*smallGrid, SMALL_GRID_COLOR, SMALL_GRID_TEXT);
        }
        if (largeGrid) {
            DebugDrawLines(*largeGrid, LARGE_GRID_COLOR, DEBUG_LINE_SECONDS);
            WriteCellTexts(*largeGrid, LARGE_GRID_COLOR, LARGE_GRID_TEXT);
        }
        return;
    }
    platform::RenderSystem::Of(engine).Debug().ClearList();
    // The cell texts are children of these holders. A handle may be empty if the texts were never
    // written or the object is already gone.
    for (auto* holder : {&smallGridText, &largeGridText}) {
        if (GameObject* o = holder->Get())
            engine.Destroy(*o);
        holder->Reset();
    }
}

void GridView::DebugDrawLines(const MapGrid& grid, platform::Color color, float duration) {
    if (!isDebug)
        return;
    platform::DebugDraw& debug = platform::RenderSystem::Of(GetEngine()).Debug();
    auto line = [&](int x0, int y0, int x1, int y1) {
        const Vec3 from = grid.GetWorldPosition(x0, y0);
        const Vec3 to = grid.GetWorldPosition(x1, y1);
        debug.DrawLine(from, to, color, duration);
        debug.AddToList({from, to, color, duration});
    };
    // Each cell draws only its bottom and left sides, which avoids drawing shared sides twice; the
    // two long lines after the loop close the top and right. A 2 by 2 grid takes 8 + 2 lines.
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            line(x, y, x + 1, y);
            line(x, y, x, y + 1);
        }
    }
    line(0, grid.Height(), grid.Width(), grid.Height());
    line(grid.Width(), 0, grid.Width(), grid.Height());
}

void GridView::WriteCellTexts(const MapGrid& grid, platform::Color color, const char* holderName) {
    GameObject& holder = Owner().GetScene()->CreateObject(holderName);
    (holderName == std::string(SMALL_GRID_TEXT) ? smallGridText : largeGridText) = holder;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            const GridCell* cell = grid.GetCell(x, y);
            CreateWordText(cell->ToString(), color, holder, Vec3(cell->center), 100, "layer5", 15);
        }
    }
}

GameObject& GridView::CreateWordText(const std::string& text, platform::Color color, GameObject& parent,
                                     Vec3 localPosition, int sortingOrder, const std::string& sortingLayer,
                                     int fontSize) {
    GameObject& o = parent.CreateChild(CELL_TEXT);
    o.SetLocalPosition(localPosition);
    auto& t = o.AddComponent<platform::TextRenderer>();
    t.text = text;
    t.color = color;
    t.fontSize = fontSize;
    t.characterSize = 0.1f;
    t.anchor = platform::TextAnchor::middleCenter;
    t.alignment = platform::TextAlignment::center;
    t.sortingOrder = sortingOrder;
    t.sortingLayerName = sortingLayer;
    t.font = platform::Assets::Of(GetEngine()).Load<platform::Font>("DejaVuSans.ttf");
    return o;
}

}  // namespace rv
