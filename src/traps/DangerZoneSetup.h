// The map import's castle danger zones, for the two levels that have them. "Level5": one zone,
// the map's last "dangerZone" sprite and collider, struck together with the castle; its
// obstacles get kinematic bodies. "Level4-1": one zone per sprite, on the collider its
// "pointer" names, banging every "dangerZoneTimeInterval" seconds for 12 damage.
#pragma once

#include <functional>
#include <string>

#include "map/MapFeatureSetup.h"

namespace rv {

namespace platform {
class GameObject;
}  // namespace platform

class DangerZoneSetup : public MapFeatureSetup {
public:
    static constexpr const char* CASTLE_LEVEL = "Level5";
    static constexpr const char* ZONES_LEVEL = "Level4-1";
    static constexpr int ZONES_DAMAGE = 12;
    static constexpr const char* INTERVAL_KEY = "dangerZoneTimeInterval";

    std::string levelId;
    // The level's trap template, read when the map is set up: Level5's castle is its
    // CastleAttack (none: the zone strikes without arrows); Level4-1's bangs are its bombard's.
    std::function<platform::GameObject*()> trapTemplate;

    void SetUp(GridView& view) override;

private:
    void SetUpCastle(platform::GameObject& map, platform::GameObject* trap);
    void SetUpZones(platform::GameObject& map, platform::GameObject* trap);
};

}  // namespace rv
