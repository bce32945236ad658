// Builds a level's trap template: one holder, out of play, with a part for each trap the map
// import copies (gas vent with its cloud, bombard, crystal) and the eatable marker, and the
// bombard's mark, shell and bang. The art and sounds come from assets/traps/<theme>/, made by
// tools/make_trap_assets.py. The castle theme adds the castle that its danger zone strikes
// with, in the castle creatures' art.
#pragma once

#include <string>

namespace rv {

namespace platform {
class GameObject;
class Scene;
}  // namespace platform
class CastleAttack;

class TrapTemplate {
public:
    static constexpr const char* DEFAULT_THEME = "meadow";
    static constexpr const char* HOLDER_NAME = "TrapTemplate";
    static constexpr const char* CASTLE_THEME = "castle";
    static constexpr const char* CASTLE_ART = "species/";
    // The castle part, and the map object (a point) that marks where it stands.
    static constexpr const char* CASTLE_NAME = "Castle";
    static constexpr int CASTLE_SORTING_ORDER = 10;
    static constexpr float CASTLE_ARROW_RADIUS = 0.05f;

    // Under `parent` (the level object); the templates of the bombard's live objects go there too.
    static platform::GameObject& Build(platform::Scene& scene, platform::GameObject& parent,
                                       const std::string& theme);
    // Takes the holder's castle into play at the map object named "Castle", under the holder's
    // parent; the castle stays the one the map's danger zone was given. Null when the holder
    // has no castle or the map marks none (logged).
    static CastleAttack* PlaceCastle(platform::GameObject& holder, platform::GameObject& map);
};

}  // namespace rv
