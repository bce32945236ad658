// The camera: centred on the map at start, then following the player; the visible rectangle.
#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "player/PlayerCamera.h"

namespace rv::test {
namespace {

class PlayerCameraTest : public PlayerScene {
protected:
    // Takes the player object that exists at the time of the call, so a test that needs its own
    // start position must call Build first.
    PlayerCamera& MakeCamera(float smoothing) {
        platform::GameObject& o = S().CreateObject("Camera");
        o.SetTag(platform::Camera::MAIN_CAMERA_TAG);
        o.SetPosition(platform::Vec3(0.0f, 0.0f, -10.0f));
        o.AddComponent<platform::Camera>().orthographicSize = 4.0f;
        auto& camera = o.AddComponent<PlayerCamera>();
        camera.MapContainer = *mapObject;
        camera.target = PlayerObject();
        camera.smoothing = smoothing;
        return camera;
    }
};

TEST_F(PlayerCameraTest, CentresOnTheMapThenFollowsThePlayer) {
    Build(PlayMode::Story, {2.0f, -2.0f});
    PlayerCamera& camera = MakeCamera(0.5f);
    Frames(1);
    // The map is 10 wide and 8 high with y running downwards, so its centre is (5, -4).
    EXPECT_FLOAT_EQ(camera.Offset.x, 5.0f);
    EXPECT_FLOAT_EQ(camera.Offset.y, -4.0f);
    const platform::Vec3 first = camera.Owner().Position();
    // x goes from 5 half of the way to 2, giving 3.5; y goes from -4 half of the way to -2, giving
    // -3.
    EXPECT_FLOAT_EQ(first.x, 3.5f) << "half way from the map's centre to the player";
    EXPECT_FLOAT_EQ(first.y, -3.0f);
    EXPECT_FLOAT_EQ(first.z, -10.0f);
    // The remaining gap halves with each frame, so after 40 more it is far below the tolerance.
    Frames(40);
    EXPECT_NEAR(camera.Owner().Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(camera.Owner().Position().y, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera.Owner().Position().z, -10.0f);
}

TEST_F(PlayerCameraTest, SmoothingAboveOneIsClampedToAJump) {
    Build(PlayMode::Story, {2.0f, -2.0f});
    PlayerCamera& camera = MakeCamera(3.0f);
    Frames(1);
    // Unclamped, a factor of 3 would overshoot to 5 - 9 = -4.
    EXPECT_FLOAT_EQ(camera.Owner().Position().x, 2.0f);
    EXPECT_FLOAT_EQ(camera.Owner().Position().y, -2.0f);
}

TEST_F(PlayerCameraTest, VisibleRectIsTheViewShrunkByTheInset) {
    PlayerCamera& camera = MakeCamera(1.0f);
    Frames(1);
    // The screen size is read from the renderer, so the expected width holds for whatever window
    // the test gets.
    const platform::Int2 screen = platform::RenderSystem::Of(E()).CurrentView(E()).screen;
    const float height = 8.0f;  // twice the orthographic size
    const float width = height * static_cast<float>(screen.x) / static_cast<float>(screen.y);
    // An inset of 2 on both sides takes 4 off each dimension. The top edge is -4 + 4 - 2 = -2, and
    // a height of -4 reaches down to -6.
    const PlayerCamera::Rect r = camera.GetVisibleRect({2.0f, 2.0f});
    EXPECT_NEAR(r.x, 5.0f - width / 2.0f + 2.0f, 1e-4f);
    EXPECT_NEAR(r.y, -4.0f + height / 2.0f - 2.0f, 1e-4f);
    EXPECT_NEAR(r.width, width - 4.0f, 1e-4f);
    EXPECT_NEAR(r.height, -(height - 4.0f), 1e-4f) << "negative: it reaches down";
}

}  // namespace
}  // namespace rv::test
