// Creates the traps a map describes: on map objects by their "trap_type" (a copy of the level's
// trap template or a trap component on the object), on object layers (the end gate) and on
// group layers (mob chains, rockfalls). The map view runs the object pass before parallax and
// clouds and the layer pass after them.
#pragma once

#include "map/MapFeatureSetup.h"
#include "platform/core/Handle.h"

namespace rv {

namespace platform {
class GameObject;
class TiledMapComponent;
}  // namespace platform
class Player;

class TrapsSetup : public MapFeatureSetup {
public:
    enum class Pass { objects, layers };
    // Map objects of this Tiled class become a fireplace's warm area.
    static constexpr const char* FIREPLACE_CLASS = "FireplaceArea";

    TrapsSetup(Pass pass, platform::Handle<platform::GameObject> trapTemplate,
               platform::Handle<Player> player)
        : pass(pass), trapTemplate(trapTemplate), player(player) {}

    void SetUp(GridView& view) override;

private:
    void MapObjectTraps(platform::TiledMapComponent& map);
    void LayerTraps(platform::TiledMapComponent& map);
    // A copy of the part of the trap template that carries `T`, under the template's parent.
    template <class T>
    T* CloneTrap(const char* kind);
    platform::GameObject* MarkerTemplate() const;

    Pass pass;
    platform::Handle<platform::GameObject> trapTemplate;
    platform::Handle<Player> player;
};

}  // namespace rv
