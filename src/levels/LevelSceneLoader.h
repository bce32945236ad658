// Builds a level scene from its scene file: the map with its map view, the level script with
// its creature templates, the player with one look per character, the camera and the HUD.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rv {

namespace platform {
class Engine;
class Scene;
}  // namespace platform

class LevelSceneLoader {
public:
    // `address` is under the assets folder ("scenes/Level1.json"). A file that cannot be read or
    // names something unknown is logged and leaves the scene empty.
    static bool Build(platform::Scene& scene, const std::string& address);
    // `source` names the data in log lines.
    static bool Build(platform::Scene& scene, const nlohmann::json& data, const std::string& source);
    // Where the scene file of `level` lives under the assets folder.
    static std::string SceneAddress(const std::string& level);
    static bool HasSceneFile(platform::Engine& engine, const std::string& level);
    // Registers the scene `level`, built from "scenes/<level>.json". Opened before any profile
    // was loaded (straight from the command line), it plays on the one stored on this device.
    static void Register(platform::Engine& engine, const std::string& level);
};

}  // namespace rv
