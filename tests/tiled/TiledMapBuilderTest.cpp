// Building a loaded map into scene objects: the tree, ids, properties, colliders and drawing.
#include <gtest/gtest.h>

#include "TiledFixtures.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tiled/TiledLayerComponent.h"
#include "platform/tiled/TiledMapBuilder.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/tiled/TiledObjectComponent.h"
#include "platform/tiled/TiledTileLayerRenderer.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

using platform::GameObject;

class TiledMapBuilderTest : public EngineTest {
protected:
    // Several maps can be built in one test, since each gets a root of its own. After a failed
    // load the placeholder is returned; it is static because the reference must outlive this call.
    GameObject& Build(const std::string& name) {
        GameObject* root = platform::TiledMapBuilder::Load(S(), MapPath(name));
        EXPECT_NE(root, nullptr) << platform::Log::Instance().Lines().size();
        static GameObject none("none");
        return root ? *root : none;
    }
    // Follows the names one level at a time. If one is not found the starting object is returned,
    // so later checks in the test speak about that object and the first failure is the one to
    // read.
    static GameObject& At(GameObject& from, const std::vector<std::string>& path) {
        GameObject* o = &from;
        for (const std::string& p : path) {
            GameObject* next = o->FindChild(p);
            EXPECT_NE(next, nullptr) << "no child " << p << " under " << o->Name();
            if (!next)
                return from;
            o = next;
        }
        return *o;
    }
    // The cast is not checked. It relies on the engine running headless, which EngineTest forces
    // whatever config it is given.
    platform::NullRenderBackend& Null() {
        return static_cast<platform::NullRenderBackend&>(platform::RenderSystem::Of(E()).Backend());
    }
};

TEST_F(TiledMapBuilderTest, LayersAndGroupsNestAtTheirOffsets) {
    GameObject& root = Build("groups.tmx");
    // The root takes the map's file name without folder and extension.
    EXPECT_EQ(root.Name(), "groups");
    ASSERT_NE(root.GetComponent<platform::TiledMapComponent>(), nullptr);
    EXPECT_EQ(root.GetComponent<platform::TiledMapComponent>()->MapSize(), (platform::Int2{4, 4}));
    EXPECT_VEC2_NEAR(root.GetComponent<platform::TiledMapComponent>()->CellSize(), 1.0f, 1.0f);
    ASSERT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(root.Child(0).Name(), "Floor");
    EXPECT_EQ(root.Child(1).Name(), "Outer");

    GameObject& walls = At(root, {"Outer", "Inner", "Walls"});
    EXPECT_EQ(walls.GetComponent<platform::TiledLayerComponent>()->Kind(), platform::TiledLayerKind::Tile);
    EXPECT_EQ(At(root, {"Outer"}).GetComponent<platform::TiledLayerComponent>()->Kind(),
              platform::TiledLayerKind::Group);
    // Offsets add up through the parents: Outer (1, -2) and Inner (0.5, 0.25) give (1.5, -1.75),
    // and Walls adds nothing.
    EXPECT_VEC2_NEAR(walls.Position().XY(), 1.5f, -1.75f);
    // The offset of Marks, (-0.125, -0.125), makes that (1.375, -1.875), and the object's own
    // place one unit right and one down gives (2.375, -2.875).
    EXPECT_VEC2_NEAR(At(root, {"Outer", "Inner", "Marks", "mark"}).Position().XY(), 2.375f, -2.875f);

    // Only holders the map gives properties carry them.
    EXPECT_EQ(root.GetComponent<platform::Properties>(), nullptr);
    EXPECT_EQ(At(root, {"Floor"}).GetComponent<platform::Properties>(), nullptr);
    ASSERT_NE(At(root, {"Outer"}).GetComponent<platform::Properties>(), nullptr);
    EXPECT_EQ(At(root, {"Outer"}).GetComponent<platform::Properties>()->GetString("trap_type"), "rockfall");
}

TEST_F(TiledMapBuilderTest, TileCollidersAreChildrenOfTheirLayer) {
    GameObject& root = Build("groups.tmx");
    GameObject& walls = At(root, {"Outer", "Inner", "Walls"});
    // Walls holds tile 1 (a box) at (1, 0) and tile 2 (a triangle) at (2, 2).
    ASSERT_EQ(walls.ChildCount(), 2u);
    // A tile's object is named after its column and row, which is how a test or other code can
    // find the collider of one cell.
    GameObject& box = At(walls, {"Tile (1, 0)"});
    EXPECT_EQ(box.Parent(), &walls);
    EXPECT_EQ(box.Parent()->Parent()->Name(), "Inner");
    // The object stands at the cell's top-left corner: the layer's x of 1.5 plus one column, and
    // the layer's y unchanged for row 0.
    EXPECT_VEC2_NEAR(box.Position().XY(), 1.5f + 1.0f, -1.75f);
    auto* collider = box.GetComponent<platform::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    // The collider's offset is the shape's centre within the cell, the bottom half as in the
    // geometry tests. The cell's position is not part of it, or it would count twice.
    EXPECT_VEC2_NEAR(collider->Offset(), 0.5f, -0.75f);
    ASSERT_NE(box.GetComponent<platform::Properties>(), nullptr);
    // The properties of the tile in its tile set are given to the object made for the cell. The
    // wedge's tile has none, so it gets no component.
    EXPECT_EQ(box.GetComponent<platform::Properties>()->GetInt("level_lock_min"), 2);
    GameObject& wedge = At(walls, {"Tile (2, 2)"});
    EXPECT_NE(wedge.GetComponent<platform::PolygonCollider>(), nullptr);
    EXPECT_EQ(wedge.GetComponent<platform::Properties>(), nullptr);
    // Tile 0 of the floor has no collision: no children.
    EXPECT_EQ(At(root, {"Floor"}).ChildCount(), 0u);
}

TEST_F(TiledMapBuilderTest, EveryMapObjectGetsItsIdPropertiesAndCollider) {
    GameObject& root = Build("objects.tmx");
    GameObject& shapes = At(root, {"Shapes"});
    auto& mapComponent = *root.GetComponent<platform::TiledMapComponent>();
    struct Case {
        int id;
        const char* kind;  // collider class, "" for none
    };
    // Object 2 is turned and still has a box collider: the rotation goes to the scene object, so
    // the shape can stay in its own frame. Objects 5, a point, and 11, a text, are built without a
    // collider.
    const Case cases[] = {{1, "box"},  {2, "box"},  {3, "circle"}, {4, "polygon"}, {5, ""},    {6, "polygon"},
                          {7, "edge"}, {8, "box"},  {9, "box"},    {10, "box"},    {11, ""},   {12, "box"},
                          {13, "box"}, {14, "box"}, {15, "box"},   {16, "circle"}, {17, "box"}};
    // The count shows that no map object was left out and that colliders did not become extra
    // children.
    ASSERT_EQ(shapes.ChildCount(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GameObject* o = mapComponent.FindMapObject(c.id);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Parent(), &shapes);
        EXPECT_EQ(o->GetComponent<platform::TiledObjectComponent>()->Id(), c.id);
        // The first match wins in this chain, so an object with two kinds of collider would be
        // named by the earlier one. An object with none gives the empty string, which the table
        // uses too.
        std::string kind = o->GetComponent<platform::BoxCollider>()       ? "box"
                           : o->GetComponent<platform::CircleCollider>()  ? "circle"
                           : o->GetComponent<platform::PolygonCollider>() ? "polygon"
                           : o->GetComponent<platform::EdgeCollider>()    ? "edge"
                                                                          : "";
        EXPECT_EQ(kind, c.kind);
    }
    EXPECT_EQ(mapComponent.FindMapObject(99), nullptr);
    // The ellipse is built with the eight points of TiledGeometry::ELLIPSE_POINTS, and the open
    // path below keeps its three.
    EXPECT_EQ(mapComponent.FindMapObject(4)->GetComponent<platform::PolygonCollider>()->Points().size(), 8u);
    EXPECT_EQ(mapComponent.FindMapObject(7)->GetComponent<platform::EdgeCollider>()->Points().size(), 3u);
    EXPECT_EQ(mapComponent.FindMapObject(13)->GetComponent<platform::TiledObjectComponent>()->Type(),
              "Trigger");

    // Properties: none on a plain object, the template's and tile's merged on the crate.
    EXPECT_EQ(mapComponent.FindMapObject(1)->GetComponent<platform::Properties>(), nullptr);
    // The whole set is compared, so a property lost in the merge and one too many would both fail.
    const auto* crate = mapComponent.FindMapObject(12)->GetComponent<platform::Properties>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->All(),
              (std::map<std::string, std::string>{
                  {"level_lock_max", "3"}, {"level_lock_min", "2"}, {"solid", "true"}, {"weight", "2.5"}}));
}

TEST_F(TiledMapBuilderTest, ObjectCollidersLandWhereTiledDrawsThem) {
    GameObject& root = Build("objects.tmx");
    Frames(1);
    auto& map = *root.GetComponent<platform::TiledMapComponent>();
    struct Case {
        int id;
        float minX, minY, maxX, maxY;
    };
    // Bounds are in world space, after position and rotation. Object 2 is 2 x 1 units with its
    // corner at (2, -2); a quarter turn clockwise makes it 1 wide and 2 high and hangs it to the
    // left, giving x 1 to 2 and y -4 to -2. Object 8 stands on its origin at (0, -8), and its half
    // tile reaches up to -7.5.
    const Case cases[] = {
        {1, 1, -3, 3, -2},      // box
        {2, 1, -4, 2, -2},      // turned a quarter clockwise about its top-left corner
        {3, 3, -2, 4, -1},      // circle
        {8, 0, -8, 1, -7.5f},   // tile object: its tile's bottom half
        {9, 1, -7.5f, 2, -7},   // flipped vertically: the top half
        {15, 4, -9, 4.5f, -8},  // turned tile object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Asking for the base class finds a box or a circle alike, so the table needs no collider
        // kind.
        auto* collider = map.FindMapObject(c.id)->GetComponent<platform::Collider>();
        ASSERT_NE(collider, nullptr);
        platform::Bounds2D b = collider->GetBounds();
        EXPECT_NEAR(b.min.x, c.minX, 1e-3f);
        EXPECT_NEAR(b.min.y, c.minY, 1e-3f);
        EXPECT_NEAR(b.max.x, c.maxX, 1e-3f);
        EXPECT_NEAR(b.max.y, c.maxY, 1e-3f);
    }
}

TEST_F(TiledMapBuilderTest, TileLayersDrawOnTheirSortingLayer) {
    GameObject& props = Build("properties.tmx");
    // The renderer takes its sorting layer and order from the map; the plain map below shows what
    // applies when nothing is given, "Default" and 0.
    auto* ground = At(props, {"Ground"}).GetComponent<platform::TiledTileLayerRenderer>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->sortingLayerName, "layer2");
    EXPECT_EQ(ground->sortingOrder, 3);

    GameObject& objects = Build("objects.tmx");
    auto* plain = At(objects, {"Ground"}).GetComponent<platform::TiledTileLayerRenderer>();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->sortingLayerName, "Default");
    EXPECT_EQ(plain->sortingOrder, 0);
    // A tile object is drawn by a sprite of its own and not by the tile layer, so its sorting has
    // to be checked separately.
    auto* tileSprite = objects.GetComponent<platform::TiledMapComponent>()
                           ->FindMapObject(8)
                           ->GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(tileSprite, nullptr);
    EXPECT_EQ(tileSprite->sortingLayerName, "Default");

    // A hidden group hides what is in it; its colliders stay.
    GameObject& groups = Build("groups.tmx");
    // Walls is marked visible itself; the hidden one is its parent Inner. The renderer is present
    // but disabled, so visibility was combined along the parents when the map was built.
    EXPECT_FALSE(
        At(groups, {"Outer", "Inner", "Walls"}).GetComponent<platform::TiledTileLayerRenderer>()->Enabled());
    EXPECT_TRUE(At(groups, {"Floor"}).GetComponent<platform::TiledTileLayerRenderer>()->Enabled());
}

TEST_F(TiledMapBuilderTest, TilesAreDrawnFlippedAsTheirGidsSay) {
    Build("encoding_csv.tmx");
    // The result is dropped: the call makes sure the render system exists before the frame that
    // has to draw.
    platform::RenderSystem::Of(E());
    Frames(1);
    std::vector<platform::NullRenderBackend::Call> quads;
    // The backend records other kinds of call as well, so the quads are picked out first, in the
    // order they were drawn.
    for (const auto& c : Null().Calls())
        if (c.kind == platform::NullRenderBackend::Call::Kind::quad)
            quads.push_back(c);
    ASSERT_EQ(quads.size(), 10u);  // 12 cells, 2 empty
    for (const auto& q : quads)
        EXPECT_EQ(q.what, "terrain.png");
    // Row by row: the second quad is tile 1 (pixels 32..64 of a 128 wide image) flipped
    // horizontally, so its left corners show the tile's right edge.
    const platform::RenderQuad& flipped = quads[1].quad;
    EXPECT_VEC2_NEAR(flipped[0].uv, 0.5f, 0.0f);
    EXPECT_VEC2_NEAR(flipped[1].uv, 0.25f, 0.0f);
    EXPECT_VEC2_NEAR(flipped[2].uv, 0.25f, 0.5f);
    EXPECT_VEC2_NEAR(flipped[3].uv, 0.5f, 0.5f);
    // Tile 3 flipped diagonally: the top-right corner shows the source's bottom-left.
    const platform::RenderQuad& diagonal = quads[3].quad;
    EXPECT_VEC2_NEAR(diagonal[0].uv, 0.75f, 0.0f);
    EXPECT_VEC2_NEAR(diagonal[1].uv, 0.75f, 0.5f);
    EXPECT_VEC2_NEAR(diagonal[3].uv, 1.0f, 0.0f);
    // Screen x grows along the row and each cell is one world unit.
    EXPECT_LT(quads[0].quad[0].position.x, quads[1].quad[0].position.x);
    // The width of the first quad equals the step to the second, so neighbouring tiles meet
    // without a gap or an overlap.
    EXPECT_NEAR(quads[0].quad[1].position.x - quads[0].quad[0].position.x,
                quads[1].quad[0].position.x - quads[0].quad[0].position.x, 1e-3f);
}

TEST_F(TiledMapBuilderTest, ABrokenMapBuildsNothingAndLogsWhy) {
    // Counted beforehand because the scene may already hold roots; only a change would mean that
    // part of the map was left behind.
    size_t roots = S().RootCount();
    EXPECT_EQ(platform::TiledMapBuilder::Load(S(), MapPath("broken_missing_tileset.tmx")), nullptr);
    EXPECT_EQ(S().RootCount(), roots);
    // The caller gets just a null pointer, so the log is the one place where the reason can be
    // found.
    EXPECT_TRUE(
        platform::Log::Instance().Contains("broken_missing_tileset.tmx: tile set 'tilesets/nowhere.tsx'"));
}

}  // namespace
}  // namespace rv::test
