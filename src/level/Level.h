// The script that runs one level scene; one concrete subclass per level. This holds what the
// map view and the creatures talk to; the run itself (readiness, clock, endings) builds on it.
#pragma once

#include <memory>
#include <string>

#include "level/PlayMode.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace rv {

namespace platform {
class Material;
}
class GridView;
class Player;

class Level : public platform::Component {
public:
    // The level's identifier ("Level1", "Level2-1", ...).
    virtual std::string LevelID() const = 0;
    // Called once by the map view when both walkability grids are filled.
    virtual void OnGridViewReady();

    PlayMode playMode = PlayMode::Story;
    platform::Handle<GridView> gridView;
    // Handed by the map import to map zones and traps.
    platform::Handle<platform::GameObject> trap;
    // Applied by the player to map tiles it may walk behind.
    std::shared_ptr<platform::Material> fadedObstacleMaterial;
    platform::Handle<Player> player;
};

}  // namespace rv
