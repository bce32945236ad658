// The foreground parallax and the endless cloud layer, on layers built in code under a camera
// moved by hand.
#include <gtest/gtest.h>

#include "fx/ForegroundParallax.h"
#include "fx/MapClouds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Vec3;

class MapEffectsTest : public EngineTest {
protected:
    GameObject& Camera() {
        GameObject& cam = S().CreateObject("Main Camera");
        cam.SetTag(platform::Camera::MAIN_CAMERA_TAG);
        cam.AddComponent<platform::Camera>();
        return cam;
    }
};

TEST_F(MapEffectsTest, AParallaxLayerMovesAgainstTheCameraWithinItsBox) {
    GameObject& cam = Camera();
    cam.SetPosition(Vec3(5.0f, -5.0f, -10.0f));
    GameObject& layer = S().CreateObject("Canopy");
    auto& parallax = layer.AddComponent<ForegroundParallax>();
    parallax.minX = -1.0f;
    parallax.maxX = 0.0f;
    parallax.minY = -2.0f;
    parallax.maxY = -1.0f;
    parallax.smoothing = 0.5f;
    Frames(1);
    // Still camera: the layer only seeks its box, half way each frame.
    EXPECT_FLOAT_EQ(layer.Position().y, -0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(layer.Position().y, -0.75f);

    struct Step {
        float cameraDx;
        float expectX;
    };
    // The camera goes right, the layer left (half the way to its target), held by minX.
    for (Step s : {Step{0.4f, -0.2f}, Step{0.4f, -0.4f}, Step{10.0f, -0.7f}, Step{-0.2f, -0.6f}}) {
        cam.SetPosition(cam.Position() + Vec3(s.cameraDx, 0.0f, 0.0f));
        Frames(1);
        EXPECT_NEAR(layer.Position().x, s.expectX, 1e-5f) << "after the camera moved " << s.cameraDx;
        EXPECT_GE(layer.Position().x, parallax.minX);
        EXPECT_LE(layer.Position().x, parallax.maxX);
    }
}

TEST_F(MapEffectsTest, ACloudLayerCarriesTwoStillCopiesAndWrapsByItsWidth) {
    GameObject& layer = S().CreateObject("Clouds");
    auto& clouds = layer.AddComponent<MapClouds>();
    clouds.width = 4.0f;
    clouds.height = 3.0f;
    clouds.speed = 6.0f;  // a tenth of a unit a frame
    Frames(1);
    ASSERT_EQ(layer.ChildCount(), 2u);
    ASSERT_TRUE(clouds.prev && clouds.next);
    for (GameObject* copy : {clouds.prev.Get(), clouds.next.Get()}) {
        EXPECT_FALSE(copy->GetComponent<MapClouds>()->Enabled()) << "a copy never moves by itself";
        EXPECT_EQ(copy->ChildCount(), 0u) << "no copy of a copy";
    }
    EXPECT_FLOAT_EQ(clouds.prev->LocalPosition().x, -4.0f);
    EXPECT_FLOAT_EQ(clouds.next->LocalPosition().x, 4.0f);

    float lowest = 100.0f, highest = -100.0f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        const float x = layer.Position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        EXPECT_FLOAT_EQ(clouds.next->Position().x, x + 4.0f);
        EXPECT_FLOAT_EQ(layer.Position().y, 0.0f);
    }
    // Past the width it jumps back by one: the copies cover the map all the while.
    EXPECT_LE(highest, 4.0f + 0.11f);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_GT(highest, 3.8f);
    EXPECT_LT(lowest, 0.2f);
    EXPECT_EQ(layer.ChildCount(), 2u);
}

TEST_F(MapEffectsTest, ACloudLayerDrawnOutsideMasksWrapsAtHalfItsWidth) {
    GameObject& layer = S().CreateObject("Clouds");
    auto& clouds = layer.AddComponent<MapClouds>();
    clouds.width = 4.0f;
    clouds.speed = 6.0f;
    clouds.visibleOutsideMask = true;
    float highest = -100.0f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        highest = std::max(highest, layer.Position().x);
    }
    EXPECT_LE(highest, 2.0f + 0.11f);
    EXPECT_GT(highest, 1.8f);
}

}  // namespace
}  // namespace rv::test
