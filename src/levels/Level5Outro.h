// "Level5_outro": after a Story win on the castle grounds, a short farewell to the first
// world (the castle and a few lines of text) that leads to the level selection.
#pragma once

namespace rv {

namespace platform {
class Scene;
}

class Level5Outro {
public:
    static constexpr const char* SCENE_NAME = "Level5_outro";
    static constexpr const char* TEXT_KEY = "OUTRO_LEVEL5";
    static constexpr const char* ART = "species/castle.png";

    static void Build(platform::Scene& scene);
};

}  // namespace rv
