#include "levels/LevelSceneLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "fx/DestroyOnExit.h"
#include "fx/EatableFlag.h"
#include "fx/GizmoManager.h"
#include "fx/MusicPlayer.h"
#include "level/Layers.h"
#include "level/LevelTable.h"
#include "level/SortingLayer.h"
#include "levels/Level.h"
#include "levels/LevelHudBuilder.h"
#include "levels/LevelSceneRegistry.h"
#include "map/CloudsSetup.h"
#include "map/GridView.h"
#include "map/ParallaxSetup.h"
#include "net/DeviceToken.h"
#include "npc/NPC.h"
#include "npc/Species.h"
#include "npc/species/SpeciesFactory.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/tiled/TiledMapBuilder.h"
#include "platform/tiled/TiledTileLayerRenderer.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "player/ArcAreaScale.h"
#include "player/Player.h"
#include "player/PlayerAbilities.h"
#include "player/PlayerAbility.h"
#include "player/PlayerAbility111.h"
#include "player/PlayerAbility112.h"
#include "player/PlayerAbility1211.h"
#include "player/PlayerAbilityArea.h"
#include "player/PlayerCamera.h"
#include "player/PlayerFireAbility.h"
#include "player/PlayerMove.h"
#include "player/PlayerSounds.h"
#include "profile/PlayerData.h"
#include "traps/ColliderSwitcher.h"
#include "ui/AbilityTimerBar.h"

namespace rv {

using namespace platform;
using nlohmann::json;

namespace {

// Creatures watch the player; other creatures find them through their view range.
constexpr const char* PLAYER_NAME = "Player";

struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The player's sounds by their key under "sounds".
using SoundField = std::shared_ptr<AudioClip> PlayerSounds::*;
const std::map<std::string, SoundField>& SoundFields() {
    static const std::map<std::string, SoundField> fields{{"eat", &PlayerSounds::eat},
                                                          {"hit", &PlayerSounds::hit},
                                                          {"good_effect", &PlayerSounds::good_effect},
                                                          {"bad_effect", &PlayerSounds::bad_effect}};
    return fields;
}

const json& Need(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key))
        throw SceneError(std::string("missing \"") + key + "\"");
    return object.at(key);
}

Color ColorOf(const json& value, Color fallback) {
    if (!value.is_array() || value.size() != 4)
        return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
}

Vec2 PairOf(const json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw SceneError(what + " needs two numbers");
    return {value[0].get<float>(), value[1].get<float>()};
}

// A character's entry under "characters": its number, ability class, statistics and the area
// its action strikes through, which may carry the player.
void CheckCharacter(const json& c, std::set<int64_t>& ids) {
    if (!c.is_object() || !c.contains("id") || !c.at("id").is_number_integer())
        throw SceneError("a character needs a whole-number \"id\"");
    const int64_t id = c.at("id").get<int64_t>();
    const std::string who = "character " + std::to_string(id);
    if (!ids.insert(id).second)
        throw SceneError("two characters are numbered " + std::to_string(id));
    const std::string ability = c.value("ability", "PlayerAbility");
    if (!PlayerAbilities::Has(ability))
        throw SceneError(who + ": unknown ability class \"" + ability + "\"");
    for (const char* key : {"speed", "defence"})
        if (c.contains(key) && !c.at(key).is_number_integer())
            throw SceneError(who + ": \"" + key + "\" needs a whole number");
    if (c.contains("abilityCooldown") &&
        (!c.at("abilityCooldown").is_number() || c.at("abilityCooldown").get<float>() < 0.0f))
        throw SceneError(who + ": \"abilityCooldown\" needs a number of seconds, 0 or more");
    for (const char* key : {"fireball", "head"})
        if (c.contains(key)) {
            const json& thing = c.at(key);
            if (!thing.is_object() || !thing.contains("sheet") || !thing.at("sheet").is_string())
                throw SceneError(who + ": \"" + key + "\" needs a \"sheet\"");
            if (!thing.contains("radius") || !thing.at("radius").is_number() ||
                thing.at("radius").get<float>() <= 0.0f)
                throw SceneError(who + ": \"" + key + "\" needs a positive \"radius\"");
        }
    if (c.contains("arc")) {
        const json& arc = c.at("arc");
        for (const char* key : {"angle", "freezeTimeRegular", "freezeTimeBigger"})
            if (!arc.is_object() || !arc.contains(key) || !arc.at(key).is_number())
                throw SceneError(who + ": the arc needs a number \"" + key + "\"");
    }
    if (!c.contains("area"))
        return;
    const json& area = c.at("area");
    const std::string shape = area.is_object() ? area.value("shape", "") : "";
    if (shape == "circle") {
        if (!area.contains("radius") || !area.at("radius").is_number() ||
            area.at("radius").get<float>() <= 0.0f)
            throw SceneError(who + ": a circle area needs a positive \"radius\"");
    } else if (shape == "box") {
        const Vec2 size = PairOf(area.value("size", json()), who + ": a box area's \"size\"");
        if (size.x <= 0.0f || size.y <= 0.0f)
            throw SceneError(who + ": a box area needs a positive \"size\"");
    } else {
        throw SceneError(who + ": an area's \"shape\" is \"circle\" or \"box\"");
    }
    if (area.contains("offset"))
        PairOf(area.at("offset"), who + ": an area's \"offset\"");
    if (area.contains("carriesPlayer") && !area.at("carriesPlayer").is_boolean())
        throw SceneError(who + ": an area's \"carriesPlayer\" is true or false");
}

// The character's ability with its statistics, and its strike area, switched off.
void AddAbility(GameObject& character, const json& c) {
    PlayerAbility* ability = PlayerAbilities::Add(character, c.value("ability", "PlayerAbility"));
    ability->speed = c.value("speed", 0);
    ability->defence = c.value("defence", 0);
    ability->abilityCooldown = c.value("abilityCooldown", 0.0f);
    if (!c.contains("area"))
        return;
    const json& a = c.at("area");
    GameObject& area = character.CreateChild("AbilityArea");
    area.SetActive(false);
    ObjectLayer::Set(area, Layers::PLAYER_LAYER);
    Collider* collider = nullptr;
    if (a.at("shape").get<std::string>() == "circle")
        collider = &area.AddComponent<CircleCollider>(a.at("radius").get<float>());
    else
        collider = &area.AddComponent<BoxCollider>(PairOf(a.at("size"), "size"));
    collider->SetTrigger(true);
    if (a.contains("offset"))
        collider->SetOffset(PairOf(a.at("offset"), "offset"));
    // Map things that react to the player's body react to this area too.
    if (a.value("carriesPlayer", false))
        area.AddComponent<PlayerAbilityArea>();
    ability->area = area;
}

// One sheet of assets/level1/sheets.json: its frames cut out as sprites.
struct Sheet {
    std::map<std::string, std::shared_ptr<Sprite>> frames;
    std::vector<std::string> order;
    std::shared_ptr<Sprite> Frame(const std::string& name) const {
        auto it = frames.find(name);
        return it == frames.end() ? nullptr : it->second;
    }
};

class SheetSet {
public:
    SheetSet(Assets& assets, const json& layouts, std::string folder)
        : assets(assets), layouts(layouts), folder(std::move(folder)) {}

    bool Has(const std::string& name) const { return layouts.contains(name) && layouts.at(name).is_object(); }

    Sheet Cut(const std::string& name, float pixelsPerUnit) {
        const json& layout = layouts.at(name);
        auto texture = assets.Load<Texture>(folder + Need(layout, "file").get<std::string>());
        if (!texture)
            throw SceneError("sheet \"" + name + "\" has no image");
        const int w = Need(layout, "frameWidth").get<int>();
        const int h = Need(layout, "frameHeight").get<int>();
        const int columns = Need(layout, "columns").get<int>();
        if (w <= 0 || h <= 0 || columns <= 0)
            throw SceneError("sheet \"" + name + "\" has a bad layout");
        Sheet sheet;
        int i = 0;
        for (const json& frame : Need(layout, "frames")) {
            const std::string frameName = frame.get<std::string>();
            auto sprite = std::make_shared<Sprite>(
                texture, Sprite::PixelRect{(i % columns) * w, (i / columns) * h, w, h}, Vec2{0.5f, 0.5f},
                pixelsPerUnit);
            sprite->name = name + "/" + frameName;
            sheet.frames[frameName] = sprite;
            sheet.order.push_back(frameName);
            ++i;
        }
        if (sheet.order.empty())
            throw SceneError("sheet \"" + name + "\" has no frames");
        return sheet;
    }

private:
    Assets& assets;
    const json& layouts;
    std::string folder;
};

using Params = std::vector<AnimatorController::Parameter>;

// Where "Remove" (being eaten) leads every creature: once played, the creature is taken away,
// so spawners can top up and the raven's absence wins Level1.
constexpr const char* REMOVED_STATE = "Removed";

// Walks; being eaten shows the hit frame; a hopper's flight keeps the walk going.
std::shared_ptr<AnimatorController> CreatureController(const Sheet& sheet, const std::string& name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    auto frames = [&](std::initializer_list<const char*> names) {
        std::vector<std::shared_ptr<Sprite>> out;
        for (const char* n : names)
            if (auto s = sheet.Frame(n))
                out.push_back(s);
        return out;
    };
    using T = AnimatorController::ParameterType;
    if (sheet.Frame("fly0")) {
        // The raven: flying by default, standing once down.
        c->parameters =
            Params{{"Remove", T::trigger, 0.0f}, {"GoDown", T::trigger, 0.0f}, {"GoUp", T::trigger, 0.0f}};
        c->states.push_back({"Fly", 0.5f, true, 1.0f, frames({"fly0", "fly1", "fly2", "fly3"})});
        c->states.push_back({"Stand", 1.0f, true, 1.0f, frames({"stand"})});
        c->transitions.push_back({"Fly", "Stand", {{"GoDown"}}, std::nullopt, false});
        c->transitions.push_back({"Stand", "Fly", {{"GoUp"}}, std::nullopt, false});
        c->states.push_back({REMOVED_STATE, 0.5f, false, 1.0f, frames({"stand"})});
        c->transitions.push_back(
            {AnimatorController::ANY_STATE, REMOVED_STATE, {{"Remove"}}, std::nullopt, false});
        c->defaultState = "Fly";
    } else {
        c->parameters = Params{{"Remove", T::trigger, 0.0f}, {"InFlight", T::boolean, 0.0f}};
        c->states.push_back({"Walk", 0.4f, true, 1.0f, frames({"walk0", "walk1", "walk2", "walk3"})});
        c->states.push_back({REMOVED_STATE, 0.3f, false, 1.0f, frames({"hit"})});
        c->transitions.push_back(
            {AnimatorController::ANY_STATE, REMOVED_STATE, {{"Remove"}}, std::nullopt, false});
        c->defaultState = "Walk";
    }
    c->Validate();
    return c;
}

// Stands on its first frame, walks while steered, blinks its hit frame when hurt.
std::shared_ptr<AnimatorController> PlayerController(const Sheet& sheet, const std::string& name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    using T = AnimatorController::ParameterType;
    using Mode = AnimatorController::Condition::Mode;
    c->parameters = Params{{"Vertical", T::floating, 0.0f},
                           {"Hit", T::trigger, 0.0f},
                           {PlayerAbility::ABILITY_FLAG, T::boolean, 0.0f}};
    std::vector<std::shared_ptr<Sprite>> walk;
    for (const char* n : {"walk0", "walk1", "walk2", "walk3"})
        if (auto s = sheet.Frame(n))
            walk.push_back(s);
    if (walk.empty())
        walk.push_back(sheet.Frame(sheet.order.front()));
    const auto hit = sheet.Frame("hit");
    c->states.push_back({"Idle", 1.0f, true, 1.0f, {walk.front()}});
    c->states.push_back({"Walk", 0.4f, true, 1.0f, walk});
    c->states.push_back({"Hit", 0.3f, false, 1.0f, {hit ? hit : walk.front()}});
    c->transitions.push_back({"Idle", "Walk", {{"Vertical", Mode::notEqual, 0.0f}}, std::nullopt, false});
    c->transitions.push_back({"Walk", "Idle", {{"Vertical", Mode::equals, 0.0f}}, std::nullopt, false});
    c->transitions.push_back({AnimatorController::ANY_STATE, "Hit", {{"Hit"}}, std::nullopt, false});
    c->transitions.push_back({"Hit", "Idle", {}, 1.0f, false});
    // The action's own frames while it runs; a look without them keeps walking or standing.
    std::vector<std::shared_ptr<Sprite>> action;
    for (const char* n : {"ability0", "ability1", "ability2", "ability3"})
        if (auto s = sheet.Frame(n))
            action.push_back(s);
    if (!action.empty()) {
        c->states.push_back({"Ability", 0.4f, true, 1.0f, action});
        c->transitions.push_back({"Idle", "Ability", {{"Ability", Mode::isTrue, 0.0f}}, std::nullopt, false});
        c->transitions.push_back({"Walk", "Ability", {{"Ability", Mode::isTrue, 0.0f}}, std::nullopt, false});
        c->transitions.push_back(
            {"Ability", "Idle", {{"Ability", Mode::isFalse, 0.0f}}, std::nullopt, false});
    }
    c->defaultState = "Idle";
    c->Validate();
    return c;
}

class Builder {
public:
    Builder(Scene& scene, const json& data) : scene(scene), engine(scene.GetEngine()), data(data) {}

    // Everything that can be checked before an object exists.
    void Check() {
        levelName = Need(data, "level").get<std::string>();
        row = LevelTable::Find(levelName);
        if (!row)
            throw SceneError("unknown level \"" + levelName + "\"");
        mapAddress = Need(data, "map").get<std::string>();
        std::set<std::string> templates;
        for (const json& c : Need(data, "creatures")) {
            const std::string species = Need(c, "species").get<std::string>();
            if (!Species::Find(species))
                throw SceneError("unknown species \"" + species + "\"");
            const std::string name = Need(c, "template").get<std::string>();
            if (!templates.insert(name).second)
                throw SceneError("two creature templates are named \"" + name + "\"");
            if (c.contains("controller") &&
                !LevelSceneRegistry::Controllers().count(c.at("controller").get<std::string>()))
                throw SceneError("unknown controller \"" + c.at("controller").get<std::string>() + "\"");
        }
        for (const LevelRow::Entry& entry : row->lineUp)
            if (!templates.count(entry.templateName))
                throw SceneError(levelName + "'s line-up needs the creature template \"" +
                                 entry.templateName + "\"");
        for (const json& c : data.at("creatures"))
            for (const json& name : c.value("watch", json::array()))
                if (name.get<std::string>() != PLAYER_NAME)
                    throw SceneError("a creature can only watch \"" + std::string(PLAYER_NAME) +
                                     "\", not \"" + name.get<std::string>() + "\"");
        const json& player = Need(data, "player");
        const json& characters = Need(player, "characters");
        if (!characters.is_array() || characters.empty())
            throw SceneError("the player has no characters");
        std::set<int64_t> ids;
        for (const json& c : characters)
            CheckCharacter(c, ids);
        const json sounds = player.value("sounds", json::object());
        for (const auto& [key, address] : sounds.items()) {
            if (!SoundFields().count(key))
                throw SceneError("unknown player sound \"" + key + "\"");
            if (!address.is_string())
                throw SceneError("the player sound \"" + key + "\" needs an asset address");
        }
        ReadLayouts(Need(data, "sheets").get<std::string>(), layouts, sheetFolder);
        // The characters' looks may come from a sheet file of their own, shared by every level.
        if (player.contains("lookSheets"))
            ReadLayouts(player.at("lookSheets").get<std::string>(), lookLayouts, lookFolder);
        else
            lookLayouts = layouts, lookFolder = sheetFolder;
        auto needSheet = [&](const json& object, const json& in) {
            const std::string sheet = Need(object, "sheet").get<std::string>();
            if (!in.contains(sheet))
                throw SceneError("unknown sheet \"" + sheet + "\"");
        };
        for (const json& c : data.at("creatures"))
            needSheet(c, layouts);
        needSheet(Need(player, "placeholder"), layouts);
        if (player.contains("looks"))
            for (const auto& [id, look] : player.at("looks").items())
                needSheet(look, lookLayouts);
        for (const json& c : characters)
            for (const char* key : {"fireball", "head"})
                if (c.contains(key))
                    needSheet(c.at(key), lookLayouts);
        if (!layouts.contains("eatable_marker"))
            throw SceneError("unknown sheet \"eatable_marker\"");
        mapFile = Assets::Of(engine).Resolve(mapAddress);
        if (!mapFile)
            throw SceneError("cannot find the map \"" + mapAddress + "\"");
    }

    // What the fire, arc and shockwave characters throw or show: the fireball and the arc's wave
    // as templates under the character, the shockwave's head as a hidden child.
    void AddAbilityObjects(GameObject& character, const json& c, SheetSet& from) {
        PlayerAbility* ability = character.GetComponent<PlayerAbility>();
        auto sprite = [&](const json& entry) {
            Sheet sheet = from.Cut(entry.at("sheet").get<std::string>(),
                                   entry.value("pixelsPerUnit", Sprite::DEFAULT_PIXELS_PER_UNIT));
            return sheet.Frame(sheet.order.front());
        };
        if (auto* fire = dynamic_cast<PlayerAbility111*>(ability); fire && c.contains("fireball")) {
            const json& f = c.at("fireball");
            GameObject& t = scene.CreateTemplate("Fireball", &character);
            auto& renderer = t.AddComponent<SpriteRenderer>();
            renderer.sprite = sprite(f);
            renderer.sortingLayerName = SortingLayer::Name(6);
            t.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
            t.AddComponent<CircleCollider>(f.at("radius").get<float>()).SetTrigger(true);
            t.AddComponent<PlayerFireAbility>();
            fire->fireTemplate = t;
        }
        if (auto* freezing = dynamic_cast<PlayerAbility112*>(ability); freezing && c.contains("arc")) {
            const json& a = c.at("arc");
            GameObject& t = scene.CreateTemplate("Arc", &character);
            auto& arc = t.AddComponent<ArcAreaScale>();
            arc.angle = a.at("angle").get<float>();
            arc.freezeTimeRegular = a.at("freezeTimeRegular").get<float>();
            arc.freezeTimeBigger = a.at("freezeTimeBigger").get<float>();
            freezing->arcTemplate = t;
        }
        if (auto* shock = dynamic_cast<PlayerAbility1211*>(ability); shock && c.contains("head")) {
            const json& h = c.at("head");
            GameObject& head = character.CreateChild("Head");
            head.SetActive(false);
            ObjectLayer::Set(head, Layers::PLAYER_LAYER);
            auto& renderer = head.AddComponent<SpriteRenderer>();
            renderer.sprite = sprite(h);
            renderer.sortingLayerName = SortingLayer::Name(6);
            head.AddComponent<CircleCollider>(h.at("radius").get<float>()).SetTrigger(true);
            head.AddComponent<PlayerAbilityArea>();
            shock->head = head;
        }
    }

    void ReadLayouts(const std::string& address, json& into, std::string& folder) {
        auto file = Assets::Of(engine).Resolve(address);
        std::ifstream in(file ? *file : std::filesystem::path());
        if (!file || !in)
            throw SceneError("cannot read the sheets \"" + address + "\"");
        into = json::parse(in);
        const size_t slash = address.find_last_of('/');
        folder = slash == std::string::npos ? "" : address.substr(0, slash + 1);
    }

    void Build() {
        SheetSet sheets(Assets::Of(engine), layouts, sheetFolder);
        SheetSet lookSheets(Assets::Of(engine), lookLayouts, lookFolder);
        RenderSystem& render = RenderSystem::Of(engine);
        std::vector<std::string> layers{SortingLayers::DEFAULT};
        for (int n = 1; n <= 6; ++n)
            layers.push_back(SortingLayer::Name(n));
        render.Layers().Set(layers);

        GameObject* map = TiledMapBuilder::Load(scene, *mapFile);
        if (!map)
            throw SceneError("the map \"" + mapAddress + "\" does not load");
        for (TiledTileLayerRenderer* r : map->GetComponentsInChildren<TiledTileLayerRenderer>(true))
            render.Layers().Add(r->sortingLayerName);

        GameObject& levelObject = scene.CreateObject("Level");
        Level& level = LevelSceneRegistry::AddLevel(levelObject, *row);
        level.fadedObstacleMaterial = std::make_shared<Material>(Player::FADED_OBSTACLE_MATERIAL);
        GridView& view = map->AddComponent<GridView>();
        view.smallGridScale = data.value("smallGridScale", view.smallGridScale);
        view.largeGridScale = data.value("largeGridScale", view.largeGridScale);
        view.level = level;
        view.makeColliderSwitch = ColliderSwitcher::Make;
        view.featureSetups.push_back(std::make_shared<ParallaxSetup>());
        view.featureSetups.push_back(std::make_shared<CloudsSetup>());
        level.gridView = view;

        LevelHudBuilder hud(scene, level, data.value("hud", json::object()), data.value("energyCost", 0));
        joystick = &hud.Build();
        GameObject& player = PlayerObject(levelObject, *map, sheets, lookSheets);
        level.player = *player.GetComponent<Player>();

        Sheet marker = sheets.Cut("eatable_marker", 48.0f);
        for (const json& c : data.at("creatures"))
            Creature(level, levelObject, c, sheets, marker, player);

        GameObject& cam = scene.CreateObject("Main Camera");
        cam.SetTag(Camera::MAIN_CAMERA_TAG);
        auto& camera = cam.AddComponent<Camera>();
        const json camSettings = data.value("camera", json::object());
        camera.orthographicSize = camSettings.value("orthographicSize", camera.orthographicSize);
        camera.backgroundColor = ColorOf(camSettings.value("background", json()), camera.backgroundColor);
        cam.AddComponent<GizmoManager>();
        auto& follow = cam.AddComponent<PlayerCamera>();
        follow.MapContainer = *map;
        follow.target = player;
        follow.baseOrthographicSize = camera.orthographicSize;
    }

    std::string Summary() const {
        return levelName + " on " + mapAddress + ", " + std::to_string(data.at("creatures").size()) +
               " templates, " + std::to_string(data.at("player").at("characters").size()) + " characters";
    }

private:
    void Creature(Level& level, GameObject& levelObject, const json& c, SheetSet& sheets, const Sheet& marker,
                  GameObject& player) {
        const std::string species = c.at("species").get<std::string>();
        const int npcLevel = Need(c, "level").get<int>();
        GameObject& t = levelObject.CreateChild(c.value("name", species));
        t.SetTemplate(true);
        ObjectLayer::Set(t, Layers::NPC_LAYER_MIN - 1 + npcLevel);
        const std::string sheetName = c.at("sheet").get<std::string>();
        Sheet sheet = sheets.Cut(sheetName, c.value("pixelsPerUnit", Sprite::DEFAULT_PIXELS_PER_UNIT));
        auto& renderer = t.AddComponent<SpriteRenderer>();
        renderer.sprite = sheet.Frame(sheet.order.front());
        renderer.sortingLayerName = SortingLayer::Name(std::min(npcLevel, 6));
        auto& body = t.AddComponent<Rigidbody>(Rigidbody::BodyType::Dynamic);
        body.SetConstraints(Rigidbody::FREEZE_ROTATION);
        t.AddComponent<CircleCollider>(c.value("radius", 0.4f));
        auto& animator = t.AddComponent<Animator>(CreatureController(sheet, sheetName));
        animator.AddStateHook<DestroyOnExit>(REMOVED_STATE);
        NPC& npc = SpeciesFactory::Add(t, *Species::Find(species));
        npc.level = npcLevel;
        for (const json& name : c.value("watch", json::array()))
            if (name.get<std::string>() == PLAYER_NAME)
                npc.targetsToFollow.push_back(player);
        if (c.contains("controller"))
            LevelSceneRegistry::Controllers().at(c.at("controller").get<std::string>())(t).SetEnabled(false);
        GameObject& flag = t.CreateChild("EatableFlag");
        flag.AddComponent<SpriteRenderer>().sprite = marker.Frame("mark");
        flag.AddComponent<EatableFlag>();
        level.SetTemplate(c.at("template").get<std::string>(), t);
    }

    GameObject& PlayerObject(GameObject& levelObject, GameObject& map, SheetSet& sheets,
                             SheetSet& lookSheets) {
        const json& settings = data.at("player");
        GameObject& popup = scene.CreateTemplate("TextPopup");
        popup.AddComponent<TextRenderer>().font = Assets::Of(engine).Load<Font>(Text::DEFAULT_FONT);

        GameObject& p = levelObject.CreateChild(PLAYER_NAME);
        if (settings.contains("start"))
            p.SetPosition(Vec2{settings["start"][0].get<float>(), settings["start"][1].get<float>()});
        ObjectLayer::Set(p, Layers::PLAYER_LAYER);
        auto& body = p.AddComponent<Rigidbody>(Rigidbody::BodyType::Dynamic);
        body.SetConstraints(Rigidbody::FREEZE_ROTATION);
        p.AddComponent<CircleCollider>(settings.value("radius", 0.5f));
        const json& placeholder = settings.at("placeholder");
        std::map<std::string, Sheet> cut;
        auto look = [&](const json& entry, SheetSet& from) -> Sheet& {
            const std::string name = entry.at("sheet").get<std::string>();
            const float ppu = entry.value("pixelsPerUnit", Sprite::DEFAULT_PIXELS_PER_UNIT);
            const std::string key = (&from == &sheets ? "" : "look:") + name + "@" + std::to_string(ppu);
            if (!cut.count(key))
                cut[key] = from.Cut(name, ppu);
            return cut[key];
        };
        const json looks = settings.value("looks", json::object());
        for (const json& character : settings.at("characters")) {
            const std::string name = std::to_string(character.at("id").get<int64_t>());
            const bool own = looks.contains(name);
            const json& appearance = own ? looks.at(name) : placeholder;
            Sheet& sheet = look(appearance, own ? lookSheets : sheets);
            GameObject& child = p.CreateChild(name);
            child.SetActive(false);
            auto& renderer = child.AddComponent<SpriteRenderer>();
            renderer.sprite = sheet.Frame(sheet.order.front());
            renderer.color = ColorOf(appearance.value("color", json()), Color::White());
            renderer.sortingLayerName = SortingLayer::Name(1);
            child.AddComponent<Animator>(PlayerController(sheet, "player" + name));
            AddAbility(child, character);
            AddAbilityObjects(child, character, lookSheets);
        }
        auto& move = p.AddComponent<PlayerMove>();
        move.MapContainer = map;
        move.abilityTimer = AbilityTimerBar::Create(scene, SortingLayer::Layer6);
        if (joystick)
            move.joystick = *joystick;
        Player& player = p.AddComponent<Player>();
        player.textPopup = popup;
        // A sound that does not load is logged by the assets and stays silent.
        p.AddComponent<AudioSource>();
        auto& sounds = p.AddComponent<PlayerSounds>();
        const json clips = settings.value("sounds", json::object());
        for (const auto& [key, address] : clips.items())
            sounds.*SoundFields().at(key) = Assets::Of(engine).Load<AudioClip>(address.get<std::string>());
        return p;
    }

    Scene& scene;
    Engine& engine;
    const json& data;
    std::string levelName;
    const LevelRow* row = nullptr;
    std::string mapAddress;
    std::optional<std::filesystem::path> mapFile;
    json layouts;
    std::string sheetFolder;
    json lookLayouts;
    std::string lookFolder;
    Joystick* joystick = nullptr;
};

}  // namespace

std::string LevelSceneLoader::SceneAddress(const std::string& level) {
    return "scenes/" + level + ".json";
}

bool LevelSceneLoader::HasSceneFile(Engine& engine, const std::string& level) {
    return Assets::Of(engine).Resolve(SceneAddress(level)).has_value();
}

void LevelSceneLoader::Register(Engine& engine, const std::string& level) {
    engine.RegisterScene(level, [file = SceneAddress(level)](Scene& scene) {
        if (!PlayerData::Instance().IsLoaded())
            PlayerData::Instance().LoadFromCache(DeviceToken::Get());
        Build(scene, file);
    });
}

bool LevelSceneLoader::Build(Scene& scene, const std::string& address) {
    auto file = Assets::Of(scene.GetEngine()).Resolve(address);
    std::ifstream in(file ? *file : std::filesystem::path());
    if (!file || !in) {
        Log::Error("LevelSceneLoader: " + address + ": cannot read the file");
        return false;
    }
    json data = json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        Log::Error("LevelSceneLoader: " + address + ": not valid JSON");
        return false;
    }
    return Build(scene, data, address);
}

bool LevelSceneLoader::Build(Scene& scene, const json& data, const std::string& source) {
    Builder builder(scene, data);
    try {
        builder.Check();
    } catch (const std::exception& e) {
        Log::Error("LevelSceneLoader: " + source + ": " + e.what());
        return false;
    }
    const size_t rootsBefore = scene.RootCount();
    try {
        builder.Build();
    } catch (const std::exception& e) {
        // Whatever was made is taken away again: a half-built level would fail in odd ways.
        std::vector<GameObject*> made;
        for (size_t i = rootsBefore; i < scene.RootCount(); ++i)
            made.push_back(&scene.Root(i));
        for (GameObject* root : made)
            scene.GetEngine().Destroy(*root);
        Log::Error("LevelSceneLoader: " + source + ": " + e.what());
        return false;
    }
    // A level started on its own has music too; after the menus the live player carries on.
    MusicPlayer::AddTo(scene);
    Log::Info("LevelSceneLoader: " + source + ": " + builder.Summary());
    return true;
}

}  // namespace rv
