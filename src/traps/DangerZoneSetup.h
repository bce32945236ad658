// The map import's castle danger zones, set up one of two ways. `castle`: one zone, the map's
// last "dangerZone" sprite and collider, struck together with the level's castle (every
// "dangerZoneTimeInterval" seconds when the sprite gives one); its obstacles get kinematic
// bodies. `zones`: one zone per sprite, on the collider its "pointer" names, banging every
// "dangerZoneTimeInterval" seconds for 12 damage.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "map/MapFeatureSetup.h"
#include "platform/core/Handle.h"

namespace rv {

namespace platform {
class GameObject;
}  // namespace platform
class CastleAttack;

class DangerZoneSetup : public MapFeatureSetup {
public:
    enum class Kind { none, castle, zones };

    static constexpr const char* CASTLE_LEVEL = "Level5";
    static constexpr const char* ZONES_LEVEL = "Level4-1";
    static constexpr int ZONES_DAMAGE = 12;
    static constexpr const char* INTERVAL_KEY = "dangerZoneTimeInterval";

    // The kind a level has when its scene file names none: Level5's castle, Level4-1's zones.
    static Kind ForLevel(const std::string& levelId);
    // "castle", "zones" or "none", as a scene file names them.
    static std::optional<Kind> Named(const std::string& name);

    Kind kind = Kind::none;
    // The castle a `castle` zone strikes with; none: the zone strikes without arrows.
    platform::Handle<CastleAttack> castle;
    // The level's trap template, read when the map is set up: the `zones` bang with its bombard's.
    std::function<platform::GameObject*()> trapTemplate;

    void SetUp(GridView& view) override;

private:
    void SetUpCastle(platform::GameObject& map);
    void SetUpZones(platform::GameObject& map, platform::GameObject* trap);
};

}  // namespace rv
