/*
 * Builds a tree of scene objects from a map: a root, an object for each layer, and below these the
 * map objects and the tiles that have collision shapes. BuildLayers walks the layers recursively
 * and hands visibility, opacity and sorting down from group to child, while positions stay
 * relative to the parent object. TiledGeometry supplies places and shapes in world units, and
 * AddCollider turns the shapes into components. A Context carries the scene, map, images and
 * options through the calls of one build. Hidden content is still built, with its colliders;
 * visibility only switches renderers.
 */
#include "platform/tiled/TiledMapBuilder.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tiled/TiledGeometry.h"
#include "platform/tiled/TiledLayerComponent.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/tiled/TiledMapLoader.h"
#include "platform/tiled/TiledObjectComponent.h"
#include "platform/tiled/TiledTileImages.h"
#include "platform/tiled/TiledTileLayerRenderer.h"

namespace rv::platform {

namespace {

// Without properties no component is added, so code looking for Properties on a built object must
// expect none.
void AddProperties(GameObject& o, const TiledPropertyList& props) {
    if (!props.Empty())
        o.AddComponent<Properties>(props.ToMap());
}

// Twice the signed area; near zero for outlines that enclose nothing.
float Area2(const std::vector<Vec2>& pts) {
    float a = 0.0f;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2& p = pts[i];
        // The index wraps so that the last point joins the first. A unit square listed
        // counter-clockwise sums to 2.
        const Vec2& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// Shapes that cannot collide are dropped without a message: points, boxes and circles without
// size, polygons with under three points or next to no area, and polylines with under two points.
void AddCollider(GameObject& o, const TiledShape& s, bool trigger) {
    Collider* c = nullptr;
    switch (s.kind) {
        case TiledShapeKind::Point:
            return;
        case TiledShapeKind::Box:
            if (s.size.x <= 0.0f || s.size.y <= 0.0f)
                return;
            c = &o.AddComponent<BoxCollider>(s.size);
            // Box and circle colliders are given by size alone, so their place goes into the
            // offset; polygon and edge points already contain it.
            c->SetOffset(s.center);
            break;
        case TiledShapeKind::Circle:
            if (s.radius <= 0.0f)
                return;
            c = &o.AddComponent<CircleCollider>(s.radius);
            c->SetOffset(s.center);
            break;
        case TiledShapeKind::Polygon:
            if (s.points.size() < 3 || std::fabs(Area2(s.points)) < 1e-6f)
                return;
            c = &o.AddComponent<PolygonCollider>(s.points);
            break;
        case TiledShapeKind::Polyline:
            if (s.points.size() < 2)
                return;
            c = &o.AddComponent<EdgeCollider>(s.points);
            break;
    }
    if (trigger)
        c->SetTrigger(true);
}

struct Sorting {
    std::string layer;
    int order = 0;
};

// A layer's "sortingLayer"/"sortingOrder" properties, else the parent's, else the default.
Sorting SortingOf(const TiledLayer& l, const Sorting& inherited) {
    // The two values are inherited separately: a layer that sets just "sortingOrder" keeps its
    // parent's sorting layer.
    Sorting s = inherited;
    Properties p(l.properties.ToMap());
    if (p.Has("sortingLayer"))
        s.layer = p.GetString("sortingLayer");
    if (p.Has("sortingOrder"))
        s.order = p.GetInt("sortingOrder");
    return s;
}

// Lives for one Build call, as it refers to the caller's scene and options. The geometry refers to
// the map, which the shared pointer here keeps alive. Build fills it by position, so the order of
// the members matters.
struct Context {
    Scene& scene;
    std::shared_ptr<const TiledMap> map;
    std::shared_ptr<const TiledTileImages> images;
    TiledGeometry geometry;
    const TiledBuildOptions& options;
    // The top-level tile layer the map's "surround" property names, drawn around the map.
    const GameObject* root = nullptr;
    std::string surround;
};

void TileObjectSprite(Context& ctx, GameObject& o, const TiledObject& obj, const Sorting& sorting,
                      bool visible, float opacity) {
    // The images are null when the build options turn image loading off; the object then keeps its
    // colliders and goes without a sprite.
    if (!ctx.images)
        return;
    TiledTileImages::Source src = ctx.images->Find(*ctx.map, obj.gid);
    const TiledTileset* ts = ctx.map->TilesetFor(obj.gid);
    if (!src.texture || !ts || src.w <= 0 || src.h <= 0)
        return;
    Vec2 size{obj.width > 0 ? obj.width : float(src.w), obj.height > 0 ? obj.height : float(src.h)};
    // The origin's place in the image, from its bottom-left, by the tile set's alignment.
    const std::string& a = ts->objectAlignment;
    // Here y runs up from the image's bottom edge, so "top" is 1, the reverse of the pixel offsets
    // in AlignedTopLeft. An alignment that is not listed means bottom-left in both.
    Vec2 pivot{0.0f, 0.0f};
    if (a == "top" || a == "center" || a == "bottom")
        pivot.x = 0.5f;
    else if (a == "topright" || a == "right" || a == "bottomright")
        pivot.x = 1.0f;
    if (a == "topleft" || a == "top" || a == "topright")
        pivot.y = 1.0f;
    else if (a == "left" || a == "center" || a == "right")
        pivot.y = 0.5f;
    Vec2 world{size.x / float(ctx.map->tileWidth), size.y / float(ctx.map->tileHeight)};
    // Chosen from the width, which therefore comes out exact; any error in height is left to the
    // holder's scale. A 16 x 16 image drawn 32 x 16 on 16-pixel tiles is 2 x 1 units, so ppu is 8,
    // the sprite would be 2 units high, aspect is 2 and the holder gets a y scale of 0.5.
    float ppu = float(src.w) / world.x;
    auto sprite =
        std::make_shared<Sprite>(src.texture, Sprite::PixelRect{src.x, src.y, src.w, src.h}, pivot, ppu);
    // A tile drawn out of its own proportions or moved by its tile set's offset needs a holder
    // of its own; the object keeps scale 1 so its colliders are not scaled with it.
    GameObject* holder = &o;
    float aspect = (float(src.h) / ppu) / world.y;
    // The tile offset is in pixels with y down, hence the minus sign for world units.
    Vec2 offset{ts->tileOffset.x / float(ctx.map->tileWidth), -ts->tileOffset.y / float(ctx.map->tileHeight)};
    if (std::fabs(aspect - 1.0f) > 1e-4f || offset.x != 0.0f || offset.y != 0.0f) {
        holder = &o.CreateChild("Image");
        holder->SetLocalPosition({offset.x, offset.y, 0.0f});
        holder->SetLocalScale({1.0f, 1.0f / aspect, 1.0f});
    }
    auto& r = holder->AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    TiledGid gid = TiledGid::Decode(obj.gid);
    r.flipX = gid.flipHorizontally;
    r.flipY = gid.flipVertically;
    r.color = Color::White().WithAlpha(opacity);
    r.sortingLayerName = sorting.layer;
    r.sortingOrder = sorting.order;
    // Visibility switches the renderer and not the object, so colliders and scripts' access to the
    // object are unaffected.
    r.SetEnabled(visible);
}

void BuildObject(Context& ctx, GameObject& parent, const TiledObject& obj, const Sorting& sorting,
                 bool visible, float opacity) {
    GameObject& o =
        ctx.scene.CreateObject(obj.name.empty() ? "Object " + std::to_string(obj.id) : obj.name, &parent);
    // Position and rotation go on the scene object, so the colliders below use ObjectShapes, whose
    // result has neither; ObjectShapesInLayer would apply both twice.
    Vec2 p = ctx.geometry.ObjectPosition(obj);
    o.SetLocalPosition({p.x, p.y, 0.0f});
    o.SetLocalRotation(TiledGeometry::ObjectRotation(obj));
    o.AddComponent<TiledObjectComponent>(obj.id, ctx.map->ObjectType(obj), obj.shape, obj.gid);
    // For a tile object this includes what its tile defines, so "isTrigger" set on a tile in the
    // tile set reaches each object that uses it, unless the object sets its own.
    TiledPropertyList props = ctx.map->ObjectProperties(obj);
    AddProperties(o, props);
    // A temporary used to read typed values; it also serves when the list is empty and the object
    // got no Properties component.
    Properties flags(props.ToMap());
    // Applies to all shapes of the object, as a tile can bring several.
    bool trigger = flags.GetBool("isTrigger");
    for (const TiledShape& s : ctx.geometry.ObjectShapes(obj))
        AddCollider(o, s, trigger);
    if (obj.shape == TiledObjectShape::Tile)
        TileObjectSprite(ctx, o, obj, sorting, visible && obj.visible, opacity);
}

// Makes a child object only for cells whose tile yields shapes, so a large layer without collision
// adds none. Cells are not joined: each keeps its own colliders and its tile's properties.
void BuildTileColliders(Context& ctx, GameObject& layerObject, const TiledLayer& l) {
    for (int row = 0; row < l.height; ++row) {
        for (int col = 0; col < l.width; ++col) {
            uint32_t raw = l.RawGid(col, row);
            std::vector<TiledShape> shapes = ctx.geometry.TileShapes(raw);
            if (shapes.empty())
                continue;
            GameObject& cell = ctx.scene.CreateObject(
                "Tile (" + std::to_string(col) + ", " + std::to_string(row) + ")", &layerObject);
            // TileShapes are relative to the cell's top-left corner, so the cell object stands
            // there: column 3, row 2 is at (3, -2).
            Vec2 at = TiledGeometry::CellPosition(col, row);
            cell.SetLocalPosition({at.x, at.y, 0.0f});
            if (const TiledTile* tile = ctx.map->TileFor(raw))
                AddProperties(cell, tile->properties);
            // Tile colliders are solid; "isTrigger" is read for map objects and not for cells.
            for (const TiledShape& s : shapes)
                AddCollider(cell, s, false);
        }
    }
}

// The inherited values are those already combined for all groups above, so each level adds its own
// once.
void BuildLayers(Context& ctx, GameObject& parent, const std::vector<TiledLayer>& layers,
                 const Sorting& inherited, bool parentVisible, float parentOpacity) {
    for (const TiledLayer& l : layers) {
        GameObject& o = ctx.scene.CreateObject(l.name, &parent);
        Vec2 offset = ctx.geometry.LayerOffset(l);
        o.SetLocalPosition({offset.x, offset.y, 0.0f});
        o.AddComponent<TiledLayerComponent>(l.kind, l.id);
        AddProperties(o, l.properties);
        // A hidden group hides everything below it, and opacities multiply: a layer at 0.5 in a
        // group at 0.5 is drawn at 0.25.
        bool visible = parentVisible && l.visible;
        float opacity = parentOpacity * l.opacity;
        Sorting sorting = SortingOf(l, inherited);
        switch (l.kind) {
            case TiledLayerKind::Tile: {
                auto& r = o.AddComponent<TiledTileLayerRenderer>(ctx.map, l, ctx.images);
                r.color = Color::White().WithAlpha(opacity);
                r.sortingLayerName = sorting.layer;
                r.sortingOrder = sorting.order;
                // Without images the renderer is still added but stays disabled.
                r.SetEnabled(visible && ctx.images != nullptr);
                // The surround is scenery past the edge: nothing in it can be touched.
                if (&parent == ctx.root && !ctx.surround.empty() && l.name == ctx.surround) {
                    // Reached only for a direct child of the root, so a layer of the same name
                    // inside a group is built as usual.
                    if (!r.MakeSurround())
                        Log::Warning("Tiled: " + ctx.map->file.string() + ": surround layer '" + l.name +
                                     "'" + " has no tiles");
                    // Leaves before the tile colliders are built.
                    break;
                }
                BuildTileColliders(ctx, o, l);
                break;
            }
            case TiledLayerKind::Object:
                for (const TiledObject& obj : l.objects)
                    BuildObject(ctx, o, obj, sorting, visible && obj.visible, opacity);
                break;
            case TiledLayerKind::Image:
                if (ctx.options.loadImages && !l.image.Empty()) {
                    std::shared_ptr<Texture> t = Texture::Load(l.image.path);
                    if (!t) {
                        // A missing picture does not stop the build: the layer object remains,
                        // with its properties but no renderer.
                        Log::Error("Tiled: image '" + l.image.path.string() + "' cannot be loaded");
                        break;
                    }
                    auto& r = o.AddComponent<SpriteRenderer>();
                    // The pivot is the image's top-left corner, which puts that corner on the
                    // layer's origin. Using the tile width as pixels per unit makes one tile's
                    // width of image one world unit.
                    r.sprite = std::make_shared<Sprite>(t, Sprite::PixelRect{0, 0, t->Width(), t->Height()},
                                                        Vec2{0.0f, 1.0f}, float(ctx.map->tileWidth));
                    r.color = Color::White().WithAlpha(opacity);
                    r.sortingLayerName = sorting.layer;
                    r.sortingOrder = sorting.order;
                    r.SetEnabled(visible);
                }
                break;
            case TiledLayerKind::Group:
                // The group's own object becomes the parent, so its offset carries over to the
                // children through their transforms.
                BuildLayers(ctx, o, l.layers, sorting, visible, opacity);
                break;
        }
    }
}

}  // namespace

GameObject& TiledMapBuilder::Build(Scene& scene, std::shared_ptr<const TiledMap> map, GameObject* parent,
                                   const TiledBuildOptions& options) {
    // A null map is treated as an empty one: the caller still gets a root, named "Map" and without
    // layers.
    if (!map)
        map = std::make_shared<const TiledMap>();
    std::string name = map->file.stem().string();
    GameObject& root = scene.CreateObject(name.empty() ? "Map" : name, parent);
    root.AddComponent<TiledMapComponent>(map);
    AddProperties(root, map->properties);
    // The loader collects these without stopping, so they reach the log here, once for each build.
    for (const std::string& w : map->warnings)
        Log::Warning("Tiled: " + map->file.string() + ": " + w);
    std::shared_ptr<const TiledTileImages> images =
        options.loadImages ? std::make_shared<const TiledTileImages>(*map) : nullptr;
    Context ctx{scene, map, images, TiledGeometry(*map), options, &root, ""};
    // An absent or empty property leaves the name empty, which turns the surround off.
    if (const TiledProperty* p = map->properties.Find(SURROUND_PROPERTY))
        ctx.surround = p->value;
    // The root level starts visible, at full opacity and order 0, so those values hold until a
    // layer changes them.
    BuildLayers(ctx, root, map->layers, Sorting{options.defaultSortingLayer, 0}, true, 1.0f);
    return root;
}

GameObject* TiledMapBuilder::Load(Scene& scene, const std::filesystem::path& file, GameObject* parent,
                                  const TiledBuildOptions& options) {
    TiledLoadResult r = TiledMapLoader::Load(file);
    // On failure the error is logged and null returned before anything is added to the scene.
    if (!r) {
        Log::Error("Tiled: " + r.error);
        return nullptr;
    }
    // The map is moved out of the result into shared ownership, as the components that use it
    // outlive this call.
    return &Build(scene, std::make_shared<const TiledMap>(std::move(*r.map)), parent, options);
}

}  // namespace rv::platform
