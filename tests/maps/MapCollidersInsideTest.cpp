// Every shipped map, built as a level scene gets it: each collider simulated and inside the
// map's square.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "maps/MapFileTest.h"
#include "platform/physics/Collider.h"

namespace rv::test {
namespace {

struct ShippedMap {
    const char* file;
    // Side of the map's square in world units; the map spans x in [0, side], y in [-side, 0].
    float side;
    size_t moreCollidersThan;
};

class MapCollidersInsideTest : public MapFileTest, public ::testing::WithParamInterface<ShippedMap> {
protected:
    MapCollidersInsideTest()
        : MapFileTest(std::filesystem::path(RAVENOUS_ASSETS_DIR) / "maps" / GetParam().file) {}
};

TEST_P(MapCollidersInsideTest, EveryColliderLiesInsideTheMap) {
    const float side = GetParam().side;
    Frames(1);
    ASSERT_GT(colliders.size(), GetParam().moreCollidersThan);
    for (platform::Collider* c : colliders) {
        ASSERT_TRUE(c->IsSimulated()) << c->Owner().Name();
        platform::Bounds2D b = c->GetBounds();
        EXPECT_GE(b.min.x, -1e-3f) << c->Owner().Name();
        EXPECT_GE(b.min.y, -side - 1e-3f) << c->Owner().Name();
        EXPECT_LE(b.max.x, side + 1e-3f) << c->Owner().Name();
        EXPECT_LE(b.max.y, 1e-3f) << c->Owner().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedMaps, MapCollidersInsideTest,
    ::testing::Values(ShippedMap{"Level1.tmx", 32.0f, 50}, ShippedMap{"TestMap.tmx", 32.0f, 0},
                      ShippedMap{"Level3.tmx", 32.0f, 50}, ShippedMap{"Level3-1.tmx", 32.0f, 50},
                      ShippedMap{"Level4.tmx", 32.0f, 50}, ShippedMap{"Level5.tmx", 32.0f, 50},
                      ShippedMap{"Level5-1.tmx", 32.0f, 50}),
    [](const ::testing::TestParamInfo<ShippedMap>& info) {
        std::string name = std::filesystem::path(info.param.file).stem().string();
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
}  // namespace rv::test
