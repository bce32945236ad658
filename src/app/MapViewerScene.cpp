#include "app/MapViewerScene.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <SDL.h>
#include "app/MapViewerCamera.h"

#include "fx/GizmoManager.h"
#include "fx/Shake.h"
#include "level/SortingLayer.h"
#include "levels/Level.h"
#include "map/CloudsSetup.h"
#include "map/GridView.h"
#include "map/ParallaxSetup.h"
#include "map/TiledProperties.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/tiled/TiledLayerComponent.h"
#include "platform/tiled/TiledMapBuilder.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/tiled/TiledObjectComponent.h"
#include "platform/tiled/TiledTileLayerRenderer.h"
#include "traps/ColliderSwitcher.h"

namespace rv::app {

using namespace platform;

namespace {

constexpr int CIRCLE_SEGMENTS = 24;
const Color SOLID{1.0f, 0.35f, 0.3f, 1.0f};
const Color TRIGGER{1.0f, 0.9f, 0.2f, 1.0f};
const Color PATH{0.3f, 0.85f, 1.0f, 1.0f};

// "#rrggbb" or "#aarrggbb", as the map's background colour is written.
bool ParseColor(const std::string& text, Color& out) {
    unsigned a = 255, r = 0, g = 0, b = 0;
    bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
              (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &a, &r, &g, &b) == 4);
    if (ok)
        out = {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
    return ok;
}

void Outline(DebugDraw& debug, const std::vector<Vec2>& world, bool closed, Color color) {
    for (size_t i = 0; i + 1 < world.size(); ++i)
        debug.AddToList({Vec3(world[i]), Vec3(world[i + 1]), color});
    if (closed && world.size() > 2)
        debug.AddToList({Vec3(world.back()), Vec3(world.front()), color});
}

// Map objects have no pictures of their own; their colliders are what the game sees of them.
// Tile colliders are left out: their tiles show them.
void OutlineCollider(DebugDraw& debug, const Collider& c) {
    const GameObject& o = c.Owner();
    if (!o.GetComponent<TiledObjectComponent>())
        return;
    auto parent = o.Parent() ? TiledProperties::Of(*o.Parent()) : std::nullopt;
    bool path = parent && parent->npc_level_path > 0;
    Color color = c.IsTrigger() ? TRIGGER : path ? PATH : SOLID;
    std::vector<Vec2> world;
    auto add = [&](Vec2 local) { world.push_back(o.TransformPoint(local + c.Offset())); };
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vec2 h = box->Size() * 0.5f;
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
            add(corner);
        Outline(debug, world, true, color);
    } else if (auto* circle = dynamic_cast<const CircleCollider*>(&c)) {
        for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
            float t = 6.2831853f * float(i) / CIRCLE_SEGMENTS;
            add(Vec2{std::cos(t), std::sin(t)} * circle->Radius());
        }
        Outline(debug, world, true, color);
    } else if (auto* polygon = dynamic_cast<const PolygonCollider*>(&c)) {
        for (size_t p = 0; p < polygon->PathCount(); ++p) {
            world.clear();
            for (Vec2 q : polygon->GetPath(p))
                add(q);
            Outline(debug, world, true, color);
        }
    } else if (auto* edge = dynamic_cast<const EdgeCollider*>(&c)) {
        for (Vec2 q : edge->Points())
            add(q);
        Outline(debug, world, false, color);
    }
}

// Stands in for a level so the map view can set up the map's features and report its grids,
// then shows them when asked to.
class GridDebugLevel : public ComponentOf<GridDebugLevel, Level> {
public:
    std::string LevelID() const override { return "MapViewer"; }
    void OnGridViewReady() override {
        Level::OnGridViewReady();
        if (GridView* view = gridView.Get(); view && showGrids)
            view->ChangeDebugMode(true);
    }
    bool showGrids = false;
};

// K bumps every group that shakes when the player hits it, as the player would.
class BumpShaker : public ComponentOf<BumpShaker> {
public:
    void Update() override {
        if (!Input::Of(GetEngine()).GetKeyDown(SDL_SCANCODE_K))
            return;
        for (Properties* holder : Owner().GetComponentsInChildren<Properties>(true)) {
            const auto props = TiledProperties::Of(holder->Owner());
            const GameObject* group = holder->Owner().Parent();
            if (!props || !props->shakeSiblingsOnCollide || !group)
                continue;
            for (size_t i = 0; i < group->ChildCount(); ++i) {
                GameObject& layer = group->Child(i);
                const auto* kind = layer.GetComponent<TiledLayerComponent>();
                if (!kind || kind->Kind() != TiledLayerKind::Tile)
                    continue;
                Shake* shake = layer.GetComponent<Shake>();
                (shake ? *shake : layer.AddComponent<Shake>()).DoShake();
            }
        }
    }
};

}  // namespace

void RegisterMapViewerScene(Engine& engine, std::filesystem::path file, bool debugGrid) {
    engine.RegisterScene(MAP_VIEWER_SCENE, [file = std::move(file), debugGrid](Scene& scene) {
        BuildMapViewerScene(scene, file, debugGrid);
    });
}

void BuildMapViewerScene(Scene& scene, const std::filesystem::path& file, bool debugGrid) {
    RenderSystem& render = RenderSystem::Of(scene.GetEngine());
    // The game's order: layers without a sorting property draw on "Default", below "layer1".
    std::vector<std::string> layers{SortingLayers::DEFAULT};
    for (int n = 1; n <= 6; ++n)
        layers.push_back(SortingLayer::Name(n));
    render.Layers().Set(layers);
    render.Debug().ClearList();

    GameObject* map = TiledMapBuilder::Load(scene, file);
    if (!map)
        return;
    auto* component = map->GetComponent<TiledMapComponent>();
    // Sorting layers only this map names go on top rather than falling back to "Default".
    for (TiledTileLayerRenderer* r : map->GetComponentsInChildren<TiledTileLayerRenderer>(true))
        render.Layers().Add(r->sortingLayerName);
    for (Collider* c : map->GetComponentsInChildren<Collider>(true))
        OutlineCollider(render.Debug(), *c);

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(Camera::MAIN_CAMERA_TAG);
    auto& camera = cam.AddComponent<Camera>();
    cam.AddComponent<GizmoManager>();
    camera.backgroundColor = {0.08f, 0.09f, 0.12f, 1.0f};
    if (component->Map())
        ParseColor(component->Map()->backgroundColor, camera.backgroundColor);
    // The map plays as in a level: parallax and clouds move; the grids show with --debug-grid.
    auto& level = scene.CreateObject("GridDebugLevel").AddComponent<GridDebugLevel>();
    level.showGrids = debugGrid;
    auto& view = map->AddComponent<GridView>();
    view.level = level;
    view.makeColliderSwitch = ColliderSwitcher::Make;
    view.featureSetups.push_back(std::make_shared<ParallaxSetup>());
    view.featureSetups.push_back(std::make_shared<CloudsSetup>());
    level.gridView = view;
    map->AddComponent<BumpShaker>();
    Int2 size = component->MapSize();
    // One tile is one world unit; the top-left corner is the origin and y grows upward.
    cam.AddComponent<MapViewerCamera>(Vec2{0.0f, -float(size.y)}, Vec2{float(size.x), 0.0f});
    Log::Info("MapViewer: " + file.string() + ", " + std::to_string(size.x) + " x " + std::to_string(size.y) +
              " tiles");
}

bool HasLoadedMap(Engine& engine) {
    return engine.ActiveScene().FindObjectOfType<TiledMapComponent>() != nullptr;
}

}  // namespace rv::app
