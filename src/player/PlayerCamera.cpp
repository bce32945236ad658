/*
 * Places the camera from the map's size once in Start, then moves it a share of the way to its
 * target in each LateUpdate. Only x and y change; z keeps the value the object had. Start throws
 * if the container is unset or holds no map.
 */
#include "player/PlayerCamera.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/render/RenderSystem.h"
#include "platform/tiled/TiledMapComponent.h"

namespace rv {

using platform::Vec2;
using platform::Vec3;

void PlayerCamera::Start() {
    const platform::GameObject* container = MapContainer.Get();
    const auto* map =
        container ? container->GetComponentInChildren<platform::TiledMapComponent>(true) : nullptr;
    if (!map)
        throw std::runtime_error("PlayerCamera must be attached to an object that contains the map");
    const platform::Int2 cells = map->MapSize();
    Size = {map->CellSize().x * static_cast<float>(cells.x), map->CellSize().y * static_cast<float>(cells.y)};
    // The map extends right and down from the origin, hence the minus: a map of 20 by 10 units has
    // its centre at (10, -5).
    Offset = {Size.x / 2.0f, -Size.y / 2.0f};
    // The camera looks at its own position, so moving it by the difference centres the map.
    const Vec3 position = Owner().Position();
    const Vec2 seen = position.XY();
    Owner().SetPosition(Vec3(position.XY() + (Offset - seen), position.z));
}

void PlayerCamera::LateUpdate() {
    const platform::GameObject* followed = target.Get();
    if (!followed)
        return;
    const Vec3 position = Owner().Position();
    const Vec2 goal = followed->Position().XY();
    if (position.XY() == goal)
        return;
    // At a smoothing of 0.1 a gap of 10 units shrinks to 9, then to 8.1. The clamp keeps a larger
    // setting from overshooting the target.
    const Vec2 next = platform::math::Lerp(position.XY(), goal, platform::math::Clamp01(smoothing));
    Owner().SetPosition(Vec3(next, position.z));
}

PlayerCamera::Rect PlayerCamera::GetVisibleRect(Vec2 inset) const {
    return platform::ViewRect::Visible(GetEngine(), inset);
}

void PlayerCamera::RemapReferences(const platform::CloneMap& map) {
    map.Remap(MapContainer);
    map.Remap(target);
}

}  // namespace rv
