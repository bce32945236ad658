#include "levels/CreatureGallery.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/Layers.h"
#include "level/SortingLayer.h"
#include "levels/CreatureSheets.h"
#include "npc/NPC.h"
#include "npc/NPCLevel.h"
#include "npc/Species.h"
#include "npc/species/SpeciesFactory.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Text.h"

namespace rv {

using namespace platform;
using nlohmann::json;

namespace {

// The creatures' level: no player, no path search; the whole grid is its map.
class GalleryLevel : public ComponentOf<GalleryLevel>, public NPCLevel {
public:
    PlayMode playMode() const override { return PlayMode::Story; }
    NPCPlayer* GetPlayer() const override { return nullptr; }
    Vec2 MapSize() const override { return size; }

    Vec2 size;
};

// Names the creature under it, its level and its animation's state, every frame.
class GalleryLabel : public ComponentOf<GalleryLabel> {
public:
    void Update() override {
        auto* text = Owner().GetComponent<TextRenderer>();
        const GameObject* o = creature.Get();
        if (!text || !o)
            return;
        const auto* animator = o->GetComponent<Animator>();
        text->text = species + "\nlevel " + std::to_string(level) + " - " +
                     (animator ? animator->CurrentStateName() : std::string("-"));
    }

    Handle<GameObject> creature;
    std::string species;
    int level = 0;
};

// Big sheets (bosses, the cart) come out at most this many units across, small ones at least.
constexpr float LARGEST = 3.2f;
constexpr float SMALLEST = 1.3f;
constexpr float PIXELS_PER_UNIT = 30.0f;
// Each creature walks a small square round its cell's centre, so it stays in its cell.
constexpr float WALK_RADIUS = 0.3f;
constexpr float LABEL_SIZE = 0.26f;

}  // namespace

bool CreatureGallery::Build(Scene& scene, const std::string& address) {
    Engine& engine = scene.GetEngine();
    Assets& assets = Assets::Of(engine);
    auto file = assets.Resolve(address);
    std::ifstream in(file ? *file : std::filesystem::path());
    const json data = in ? json::parse(in, nullptr, false) : json();
    if (!file || !in || data.is_discarded() || !data.contains("cells") || !data.at("cells").is_array()) {
        Log::Error("CreatureGallery: " + address + ": cannot read the listing");
        return false;
    }
    RenderSystem& render = RenderSystem::Of(engine);
    std::vector<std::string> layers{SortingLayers::DEFAULT};
    for (int n = 1; n <= 6; ++n)
        layers.push_back(SortingLayer::Name(n));
    render.Layers().Set(layers);

    const json& cells = data.at("cells");
    const int rows = (static_cast<int>(cells.size()) + COLUMNS - 1) / COLUMNS;
    GameObject& levelObject = scene.CreateObject("Gallery");
    auto& galleryLevel = levelObject.AddComponent<GalleryLevel>();
    galleryLevel.size = {COLUMNS * CELL_WIDTH, static_cast<float>(rows) * CELL_HEIGHT};
    const auto font = assets.Load<Font>(Text::DEFAULT_FONT);

    // Sheet files by folder, read once.
    std::map<std::string, json> layouts;
    auto layoutsOf = [&](const std::string& folder) -> const json& {
        if (!layouts.count(folder)) {
            auto path = assets.Resolve(folder + "/sheets.json");
            std::ifstream sheetFile(path ? *path : std::filesystem::path());
            layouts[folder] = sheetFile ? json::parse(sheetFile, nullptr, false) : json();
            if (layouts[folder].is_discarded())
                layouts[folder] = json();
        }
        return layouts[folder];
    };

    int shown = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const json& cell = cells[i];
        const std::string speciesName = cell.value("species", std::string());
        const std::string sheetAddress = cell.value("sheet", std::string());
        const int level = std::clamp(cell.value("level", 1), 1, 6);
        const Species* species = Species::Find(speciesName);
        const size_t slash = sheetAddress.find('/');
        if (!species || slash == std::string::npos) {
            Log::Error("CreatureGallery: cell " + std::to_string(i) + ": unknown species \"" + speciesName +
                       "\" or sheet \"" + sheetAddress + "\"");
            continue;
        }
        const std::string folder = sheetAddress.substr(0, slash);
        const std::string sheetName = sheetAddress.substr(slash + 1);
        Sheet sheet;
        try {
            const json& sheets = layoutsOf(folder);
            const SheetSet set(assets, sheets, folder + "/");
            if (!set.Has(sheetName))
                throw std::runtime_error("unknown sheet \"" + sheetName + "\"");
            const json& layout = sheets.at(sheetName);
            const float pixels =
                static_cast<float>(std::max(layout.value("frameWidth", 32), layout.value("frameHeight", 32)));
            const float units = std::clamp(pixels / PIXELS_PER_UNIT, SMALLEST, LARGEST);
            sheet = set.Cut(sheetName, pixels / units);
        } catch (const std::exception& e) {
            Log::Error("CreatureGallery: cell " + std::to_string(i) + " (" + speciesName + "): " + e.what());
            continue;
        }
        const int column = static_cast<int>(i) % COLUMNS;
        const int row = static_cast<int>(i) / COLUMNS;
        const Vec2 centre{(static_cast<float>(column) + 0.5f) * CELL_WIDTH,
                          -(static_cast<float>(row) + 0.42f) * CELL_HEIGHT};

        GameObject& o = levelObject.CreateChild(speciesName);
        ObjectLayer::Set(o, Layers::NPC_LAYER_MIN - 1 + level);
        auto& renderer = o.AddComponent<SpriteRenderer>();
        renderer.sprite = sheet.Frame(sheet.order.front());
        renderer.sortingLayerName = SortingLayer::Name(level);
        o.AddComponent<Rigidbody>(Rigidbody::BodyType::Dynamic).SetConstraints(Rigidbody::FREEZE_ROTATION);
        o.AddComponent<CircleCollider>(0.3f);
        o.AddComponent<Animator>(CreatureSheets::Controller(sheet, sheetName));
        NPC& npc = SpeciesFactory::Add(o, *species);
        npc.level = level;
        const float r = WALK_RADIUS;
        npc.Init({centre + Vec2(0.0f, r), centre + Vec2(r, 0.0f), centre + Vec2(0.0f, -r),
                  centre + Vec2(-r, 0.0f)},
                 true, 0);

        GameObject& label = scene.CreateObject(speciesName + " label");
        label.SetPosition(centre + Vec2(0.0f, -CELL_HEIGHT * 0.42f));
        auto& text = label.AddComponent<TextRenderer>();
        text.font = font;
        text.characterSize = LABEL_SIZE;
        text.fontSize = 10;
        text.sortingLayerName = SortingLayer::Name(6);
        auto& l = label.AddComponent<GalleryLabel>();
        l.creature = o;
        l.species = speciesName;
        l.level = level;
        ++shown;
    }

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(Camera::MAIN_CAMERA_TAG);
    cam.SetPosition(Vec2(galleryLevel.size.x / 2.0f, -galleryLevel.size.y / 2.0f));
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = galleryLevel.size.y / 2.0f + 0.3f;
    camera.backgroundColor = Color{0.36f, 0.5f, 0.32f, 1.0f};
    Log::Info("CreatureGallery: " + std::to_string(shown) + " species");
    return shown > 0;
}

}  // namespace rv
