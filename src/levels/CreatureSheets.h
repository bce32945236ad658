// Sprite sheets as our art tools write them (a sheets.json beside the images: frame size,
// columns and frame names), cut into sprites, and the animation controller a creature's sheet
// implies: it walks, shows its hit frame when eaten, and plays the extra states its frames name
// (flight for hoppers, underground for moles, flying and standing for the raven, aim and strike
// for fighters).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rv {

namespace platform {
class Assets;
class AnimatorController;
class Sprite;
}  // namespace platform

struct Sheet {
    std::map<std::string, std::shared_ptr<platform::Sprite>> frames;
    std::vector<std::string> order;
    std::shared_ptr<platform::Sprite> Frame(const std::string& name) const;
};

class SheetSet {
public:
    // `layouts` is a parsed sheets.json; `folder` the asset folder its images are in, with a
    // trailing slash.
    SheetSet(platform::Assets& assets, const nlohmann::json& layouts, std::string folder)
        : assets(assets), layouts(layouts), folder(std::move(folder)) {}
    // Sheets gathered from several sheets files: each sheet's folder is the one of the file that
    // names it; a sheet not in `folders` is in `folder`.
    SheetSet(platform::Assets& assets, const nlohmann::json& layouts,
             std::map<std::string, std::string> folders, std::string folder = {})
        : assets(assets), layouts(layouts), folder(std::move(folder)), folders(std::move(folders)) {}

    bool Has(const std::string& name) const { return layouts.contains(name) && layouts.at(name).is_object(); }
    // Throws std::runtime_error naming the sheet when its layout or image is bad.
    Sheet Cut(const std::string& name, float pixelsPerUnit) const;

private:
    platform::Assets& assets;
    const nlohmann::json& layouts;
    std::string folder;
    std::map<std::string, std::string> folders;
};

class CreatureSheets {
public:
    // Where "Remove" (being eaten) leads every creature: once played, the creature is taken away.
    static constexpr const char* REMOVED_STATE = "Removed";

    static std::shared_ptr<platform::AnimatorController> Controller(const Sheet& sheet,
                                                                    const std::string& name);
};

}  // namespace rv
