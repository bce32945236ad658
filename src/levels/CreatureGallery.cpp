#include "levels/CreatureGallery.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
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
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Text.h"
#include "traps/CastleAttack.h"
#include "traps/CastleDangerZone.h"
#include "traps/FortNPC.h"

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

// Names the thing above it, its level and the state it is in, every frame.
class GalleryLabel : public ComponentOf<GalleryLabel> {
public:
    void Update() override {
        auto* text = Owner().GetComponent<TextRenderer>();
        const GameObject* o = shown.Get();
        if (!text || !o)
            return;
        const auto* animator = o->GetComponent<Animator>();
        const std::string now = state ? state() : animator ? animator->CurrentStateName() : std::string("-");
        text->text = name + "\nlevel " + std::to_string(level) + " - " + now;
    }

    Handle<GameObject> shown;
    std::string name;
    int level = 0;
    // What to show as its state; without it, its animation's state.
    std::function<std::string()> state;
};

// The fort stands or lies in ruins by its "Destroy" boolean.
std::shared_ptr<AnimatorController> FortController(const Sheet& sheet) {
    using T = AnimatorController::ParameterType;
    using Mode = AnimatorController::Condition::Mode;
    auto c = std::make_shared<AnimatorController>();
    c->name = "fort";
    c->parameters = {{FortNPC::DESTROY_BOOL, T::boolean, 0.0f}};
    c->states.push_back({"Stand", 1.0f, true, 1.0f, {sheet.Frame("stand")}});
    c->states.push_back({"Destroyed", 1.0f, true, 1.0f, {sheet.Frame("destroyed")}});
    c->transitions.push_back(
        {"Stand", "Destroyed", {{FortNPC::DESTROY_BOOL, Mode::isTrue, 0.0f}}, std::nullopt, false});
    c->transitions.push_back(
        {"Destroyed", "Stand", {{FortNPC::DESTROY_BOOL, Mode::isFalse, 0.0f}}, std::nullopt, false});
    c->defaultState = "Stand";
    c->Validate();
    return c;
}

// Big sheets (bosses, the cart) come out at most this many units across, small ones at least.
constexpr float LARGEST = 3.2f;
constexpr float SMALLEST = 1.3f;
constexpr float PIXELS_PER_UNIT = 30.0f;
// Each creature walks a small square round its cell's centre, so it stays in its cell.
constexpr float WALK_RADIUS = 0.3f;
constexpr float LABEL_SIZE = 0.26f;
// A layer no creature is on.
constexpr int GALLERY_ARROW_LAYER = Layers::NPC_LAYER_MAX + 1;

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
    // The fort and the castle take the two cells after the creatures.
    const int rows = (static_cast<int>(cells.size()) + 2 + COLUMNS - 1) / COLUMNS;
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

    // "folder/sheet", sized to fit its cell; throws naming what is wrong.
    auto cut = [&](const std::string& address) {
        const size_t slash = address.find('/');
        if (slash == std::string::npos)
            throw std::runtime_error("sheet \"" + address + "\" names no folder");
        const std::string folder = address.substr(0, slash);
        const std::string sheetName = address.substr(slash + 1);
        const json& sheets = layoutsOf(folder);
        const SheetSet set(assets, sheets, folder + "/");
        if (!set.Has(sheetName))
            throw std::runtime_error("unknown sheet \"" + sheetName + "\"");
        const json& layout = sheets.at(sheetName);
        const float pixels =
            static_cast<float>(std::max(layout.value("frameWidth", 32), layout.value("frameHeight", 32)));
        const float units = std::clamp(pixels / PIXELS_PER_UNIT, SMALLEST, LARGEST);
        return set.Cut(sheetName, pixels / units);
    };
    auto centreOf = [](size_t i) {
        const int column = static_cast<int>(i) % COLUMNS;
        const int row = static_cast<int>(i) / COLUMNS;
        return Vec2{(static_cast<float>(column) + 0.5f) * CELL_WIDTH,
                    -(static_cast<float>(row) + 0.42f) * CELL_HEIGHT};
    };
    auto labelFor = [&](GameObject& shownObject, Vec2 centre, const std::string& name,
                        int level) -> GalleryLabel& {
        GameObject& label = scene.CreateObject(name + " label");
        label.SetPosition(centre + Vec2(0.0f, -CELL_HEIGHT * 0.42f));
        auto& text = label.AddComponent<TextRenderer>();
        text.font = font;
        text.characterSize = LABEL_SIZE;
        text.fontSize = 10;
        text.sortingLayerName = SortingLayer::Name(6);
        auto& l = label.AddComponent<GalleryLabel>();
        l.shown = shownObject;
        l.name = name;
        l.level = level;
        return l;
    };

    int shown = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const json& cell = cells[i];
        std::string speciesName;
        int level = 1;
        try {
            speciesName = cell.value("species", std::string());
            level = std::clamp(cell.value("level", 1), 1, 6);
        } catch (const std::exception&) {
            // Not an object, or a field of the wrong type: the name check below reports it.
            speciesName.clear();
        }
        const Species* species = Species::Find(speciesName);
        if (!species) {
            Log::Error("CreatureGallery: cell " + std::to_string(i) + ": unknown species \"" + speciesName +
                       "\"");
            continue;
        }
        Sheet sheet;
        std::string sheetName;
        try {
            sheetName = cell.value("sheet", std::string());
            sheet = cut(sheetName);
        } catch (const std::exception& e) {
            Log::Error("CreatureGallery: cell " + std::to_string(i) + " (" + speciesName + "): " + e.what());
            continue;
        }
        const Vec2 centre = centreOf(i);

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

        labelFor(o, centre, speciesName, level);
        ++shown;
    }
    // The fort stands with its dome; with no player about, it aims at nobody.
    auto buildFort = [&](const json& fort, Vec2 centre) {
        const Sheet look = cut(fort.value("sheet", std::string()));
        const Sheet domeLook = cut(fort.value("dome", std::string()));
        GameObject& o = levelObject.CreateChild("Fort");
        o.SetPosition(centre);
        auto& renderer = o.AddComponent<SpriteRenderer>();
        renderer.sprite = look.Frame("stand");
        renderer.sortingLayerName = SortingLayer::Name(1);
        o.AddComponent<Animator>(FortController(look));
        o.AddComponent<CircleCollider>(1.0f).SetTrigger(true);
        GameObject& dome = o.CreateChild("Dome");
        auto& domeRenderer = dome.AddComponent<SpriteRenderer>();
        domeRenderer.sprite = domeLook.Frame(domeLook.order.front());
        domeRenderer.sortingLayerName = SortingLayer::Name(1);
        domeRenderer.sortingOrder = 1;
        auto& npc = o.AddComponent<FortNPC>();
        npc.dome = dome;
        o.SetActive(true);
        labelFor(o, centre, "FortNPC", FortNPC::LEVEL);
    };
    // The castle in its danger zone: the warning fades in, then the ring of arrows flies out.
    auto buildCastle = [&](const json& castle, Vec2 centre) {
        const Sheet look = cut(castle.value("sheet", std::string()));
        const Sheet arrowLook = cut(castle.value("arrow", std::string()));
        const Sheet warningLook = cut(castle.value("warning", std::string()));
        GameObject& arrow = levelObject.CreateChild("CastleArrow");
        arrow.SetTemplate(true);
        auto& arrowRenderer = arrow.AddComponent<SpriteRenderer>();
        arrowRenderer.sprite = arrowLook.Frame(arrowLook.order.front());
        arrowRenderer.sortingLayerName = SortingLayer::Name(6);
        arrow.AddComponent<CircleCollider>(0.05f).SetTrigger(true);
        // The gallery's arrows fly over its creatures: it would soon be empty otherwise.
        ObjectLayer::Set(arrow, GALLERY_ARROW_LAYER);
        for (int l = Layers::NPC_LAYER_MIN; l <= Layers::NPC_LAYER_MAX; ++l)
            PhysicsWorld::Of(scene.GetEngine()).IgnoreLayerCollision(GALLERY_ARROW_LAYER, l);
        GameObject& o = levelObject.CreateChild("Castle");
        o.SetPosition(centre);
        auto& renderer = o.AddComponent<SpriteRenderer>();
        renderer.sprite = look.Frame(look.order.front());
        renderer.sortingLayerName = SortingLayer::Name(1);
        auto& attack = o.AddComponent<CastleAttack>();
        attack.protoArrow = arrow;
        const float half = CELL_WIDTH * 0.45f;
        GameObject& warning = levelObject.CreateChild("Warning");
        warning.SetPosition(centre);
        warning.SetLocalScale(Vec3(2.0f * half, 2.0f * half, 1.0f));
        auto& warningRenderer = warning.AddComponent<SpriteRenderer>();
        warningRenderer.sprite = warningLook.Frame(warningLook.order.front());
        warningRenderer.sortingLayerName = SortingLayer::Name(1);
        warningRenderer.sortingOrder = 2;
        GameObject& zoneObject = levelObject.CreateChild("DangerZone");
        zoneObject.SetPosition(centre);
        zoneObject
            .AddComponent<PolygonCollider>(
                std::vector<Vec2>{{-half, -half}, {half, -half}, {half, half}, {-half, half}})
            .SetTrigger(true);
        auto& zone = zoneObject.AddComponent<CastleDangerZone>();
        zone.sprite = warning;
        zone.castle = attack;
        zone.coolDownTime = castle.value("coolDownTime", 8);
        auto& label = labelFor(o, centre, "CastleAttack", 6);
        label.state = [handle = Handle<CastleDangerZone>(zone)] {
            const CastleDangerZone* z = handle.Get();
            return !z                        ? std::string("-")
                   : z->coolDownTimer > 0.0f ? std::string("Rest")
                                             : std::string("Warning");
        };
    };
    try {
        const json structures = data.value("structures", json::object());
        if (structures.contains("fort"))
            buildFort(structures.at("fort"), centreOf(cells.size()));
        if (structures.contains("castle"))
            buildCastle(structures.at("castle"), centreOf(cells.size() + 1));
    } catch (const std::exception& e) {
        Log::Error(std::string("CreatureGallery: the fort or the castle: ") + e.what());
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
