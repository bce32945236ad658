// The game's custom properties of one map holder (the map, a layer, a collider's holder or a
// map object). An absent key keeps its default; a value that does not parse reads as 0,
// false or unknown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "map/DangerZone.h"
#include "map/EffectType.h"
#include "map/ParallaxDirection.h"
#include "map/TrapType.h"

namespace rv {

namespace platform {
class GameObject;
class Properties;
}  // namespace platform

struct TiledProperties {
    int level_lock_min = 0;
    int level_lock_max = 0;
    bool shakeSiblingsOnCollide = false;
    int pointer = 0;
    int effect_level = 0;
    EffectType effect_type = EffectType::unknown;
    int effect_time = 0;
    int effect_value = 0;
    EffectType effect2_type = EffectType::unknown;
    int effect2_time = 0;
    int effect2_value = 0;
    TrapType trap_type = TrapType::unknown;
    // Read from the "trap_radius" key: the id of the trap's view zone object.
    int trap_radius_pointer = 0;
    float parallax_value = 0.0f;
    ParallaxDirection parallax_direction = ParallaxDirection::unknown;
    int npc_level_path = 0;
    bool path_reverse = false;
    int path_start = 0;
    int enable_collider = 0;
    int disable_collider = 0;
    int fadeOutLevel = 0;
    bool moveClouds = false;
    DangerZone dangerZone = DangerZone::unknown;
    bool visibleOutsideMask = false;

    static TiledProperties From(const platform::Properties& holder);
    // Nothing when the object carries no custom properties.
    static std::optional<TiledProperties> Of(const platform::GameObject& object);

    // The value rules, for the keys read outside this record.
    static int ParseInt(std::string_view text);
    static bool ParseBool(std::string_view text);
    static float ParseFloat(std::string_view text);
    static EffectType ParseEffectType(std::string_view text);
    static TrapType ParseTrapType(std::string_view text);
    static ParallaxDirection ParseParallaxDirection(std::string_view text);
    static DangerZone ParseDangerZone(std::string_view text);
};

}  // namespace rv
