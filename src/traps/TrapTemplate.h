// Builds a level's trap template: one holder, out of play, with a part for each trap the map
// import copies (gas vent with its cloud, bombard, crystal) and the eatable marker, and the
// bombard's mark, shell and bang. The art and sounds come from assets/traps/<theme>/, made by
// tools/make_trap_assets.py.
#pragma once

#include <string>

namespace rv {

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

class TrapTemplate {
public:
    static constexpr const char* DEFAULT_THEME = "meadow";
    static constexpr const char* HOLDER_NAME = "TrapTemplate";

    // Under `parent` (the level object); the templates of the bombard's live objects go there too.
    static platform::GameObject& Build(platform::Scene& scene, platform::GameObject& parent,
                                       const std::string& theme);
};

}  // namespace rv
