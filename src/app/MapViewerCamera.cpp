#include "app/MapViewerCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace rv::app {

using namespace platform;

namespace {
Int2 ScreenOf(Engine& engine) {
    Int2 s = RenderSystem::Of(engine).Backend().Size();
    return {std::max(s.x, 1), std::max(s.y, 1)};
}
}  // namespace

void MapViewerCamera::Start() {
    Fit();
}

void MapViewerCamera::Fit() {
    Int2 screen = ScreenOf(GetEngine());
    Vec2 size = (mapMax - mapMin) * (1.0f + margin);
    pixelsPerUnit =
        std::min(float(screen.x) / std::max(size.x, 1.0f), float(screen.y) / std::max(size.y, 1.0f));
    fittedPixelsPerUnit = pixelsPerUnit;
    centre = (mapMin + mapMax) * 0.5f;
    Apply();
}

void MapViewerCamera::Update() {
    Input& input = Input::Of(GetEngine());
    if (input.GetKeyDown(SDL_SCANCODE_HOME)) {
        Fit();
        return;
    }
    // Unscaled: the viewer works the same whatever the game's time scale.
    float dt = GetEngine().GetTime().UnscaledDeltaTime();
    Int2 screen = ScreenOf(GetEngine());
    float zoom = 0.0f;
    if (input.GetKey(SDL_SCANCODE_EQUALS) || input.GetKey(SDL_SCANCODE_KP_PLUS))
        zoom += 1.0f;
    if (input.GetKey(SDL_SCANCODE_MINUS) || input.GetKey(SDL_SCANCODE_KP_MINUS))
        zoom -= 1.0f;
    // From a quarter of the fitted view up to a tile as tall as half the screen.
    pixelsPerUnit = std::clamp(pixelsPerUnit * std::pow(zoomRate, zoom * dt), fittedPixelsPerUnit * 0.25f,
                               std::max(float(screen.y) * 0.5f, fittedPixelsPerUnit));

    Vec2 steer{input.GetAxisRaw(Input::HORIZONTAL), input.GetAxisRaw(Input::VERTICAL)};
    if (steer.SqrLength() > 0.0f) {
        centre = centre + steer.Normalized() * (panSpeed * float(screen.y) / pixelsPerUnit * dt);
        // The view centre stays over the map, so the map is never lost off screen.
        centre.x = std::clamp(centre.x, mapMin.x, mapMax.x);
        centre.y = std::clamp(centre.y, mapMin.y, mapMax.y);
    }
    Apply();
}

void MapViewerCamera::Apply() {
    Camera* camera = Owner().GetComponent<Camera>();
    if (!camera)
        return;
    Int2 screen = ScreenOf(GetEngine());
    // Whole pixels per tile and tile edges on the pixel grid keep neighbouring tiles from
    // rounding apart into seams.
    float ppu = pixelsPerUnit >= 1.0f ? std::round(pixelsPerUnit) : pixelsPerUnit;
    camera->orthographicSize = float(screen.y) / (2.0f * ppu);
    Vec2 half{float(screen.x % 2) * 0.5f, float(screen.y % 2) * 0.5f};
    Vec2 at{(std::round(centre.x * ppu - half.x) + half.x) / ppu,
            (std::round(centre.y * ppu - half.y) + half.y) / ppu};
    Owner().SetPosition(at);
}

}  // namespace rv::app
