// The creature gallery: every species of the catalogue alive on a grid, each labelled with its
// name, its level and the state its animation is in, for looking at the art. Its listing is
// data (scenes/Gallery.json: species, level and sheet of each cell).
#pragma once

#include <string>

namespace rv {

namespace platform {
class Scene;
}

class CreatureGallery {
public:
    static constexpr const char* SCENE_NAME = "Gallery";
    static constexpr const char* ADDRESS = "scenes/Gallery.json";
    static constexpr int COLUMNS = 10;
    // World units per cell.
    static constexpr float CELL_WIDTH = 4.0f;
    static constexpr float CELL_HEIGHT = 4.2f;

    // A file that cannot be read leaves the scene empty; a cell that names an unknown species
    // or sheet is logged and left empty, the others are shown.
    static bool Build(platform::Scene& scene, const std::string& address = ADDRESS);
};

}  // namespace rv
