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

void MapViewerCamera::Start() {
    Fit();
}

void MapViewerCamera::Fit() {
    Camera* camera = Owner().GetComponent<Camera>();
    if (!camera)
        return;
    Int2 screen = RenderSystem::Of(GetEngine()).Backend().Size();
    float aspect = screen.y > 0 ? float(screen.x) / float(screen.y) : 1.0f;
    Vec2 size = mapMax - mapMin;
    // The vertical half-extent that shows the whole width and the whole height.
    float half = std::max(size.y * 0.5f, size.x * 0.5f / std::max(aspect, 1e-3f)) * (1.0f + margin);
    half = std::max(half, 0.5f);
    // Whole pixels per tile and a centre on the pixel grid keep the tiles' edges from rounding
    // apart into seams.
    float ppu = float(screen.y) / (2.0f * half);
    if (ppu >= 1.0f) {
        ppu = std::floor(ppu);
        half = float(screen.y) / (2.0f * ppu);
    }
    fittedSize = half;
    camera->orthographicSize = fittedSize;
    Vec2 centre = (mapMin + mapMax) * 0.5f;
    Owner().SetPosition(Vec2{std::round(centre.x * ppu) / ppu, std::round(centre.y * ppu) / ppu});
}

void MapViewerCamera::Update() {
    Camera* camera = Owner().GetComponent<Camera>();
    if (!camera)
        return;
    Input& input = Input::Of(GetEngine());
    if (input.GetKeyDown(SDL_SCANCODE_HOME)) {
        Fit();
        return;
    }
    // Unscaled: the viewer works the same whatever the game's time scale.
    float dt = GetEngine().GetTime().UnscaledDeltaTime();
    float zoom = 0.0f;
    if (input.GetKey(SDL_SCANCODE_EQUALS) || input.GetKey(SDL_SCANCODE_KP_PLUS))
        zoom -= 1.0f;
    if (input.GetKey(SDL_SCANCODE_MINUS) || input.GetKey(SDL_SCANCODE_KP_MINUS))
        zoom += 1.0f;
    if (zoom != 0.0f)
        camera->orthographicSize =
            std::clamp(camera->orthographicSize * std::pow(zoomRate, zoom * dt), 1.0f, fittedSize * 4.0f);

    Vec2 steer{input.GetAxisRaw(Input::HORIZONTAL), input.GetAxisRaw(Input::VERTICAL)};
    if (steer.SqrLength() == 0.0f)
        return;
    Vec2 at =
        Owner().Position().XY() + steer.Normalized() * (panSpeed * 2.0f * camera->orthographicSize * dt);
    // The view centre stays over the map, so the map is never lost off screen.
    at.x = std::clamp(at.x, mapMin.x, mapMax.x);
    at.y = std::clamp(at.y, mapMin.y, mapMax.y);
    Owner().SetPosition(at);
}

}  // namespace rv::app
