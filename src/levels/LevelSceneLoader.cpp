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
#include "levels/CreatureSheets.h"
#include "levels/FighterTemplates.h"
#include "levels/Level.h"
#include "levels/LevelHudBuilder.h"
#include "levels/LevelSceneRegistry.h"
#include "map/CloudsSetup.h"
#include "map/GridView.h"
#include "map/ParallaxSetup.h"
#include "net/DeviceToken.h"
#include "npc/NPC.h"
#include "npc/NPCWatch.h"
#include "npc/Species.h"
#include "npc/species/GiantNPC.h"
#include "npc/species/GuardNPC.h"
#include "npc/species/HedgehogNPC.h"
#include "npc/species/SpeciesFactory.h"
#include "npc/species/SpikeThrowerNPC.h"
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
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/tiled/TiledMapBuilder.h"
#include "platform/tiled/TiledTileLayerRenderer.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "player/ArcAreaScale.h"
#include "player/CharacterFile.h"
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
#include "traps/CastleAttack.h"
#include "traps/ColliderSwitcher.h"
#include "traps/DangerZoneSetup.h"
#include "traps/FortAttackLine.h"
#include "traps/FortNPC.h"
#include "traps/MovingTrapsStart.h"
#include "traps/TrapTemplate.h"
#include "traps/TrapsSetup.h"
#include "ui/AbilityTimerBar.h"

namespace rv {

using namespace platform;
using nlohmann::json;

namespace {

// Thrown spikes, unless a scene sets their own.
constexpr float SPIKE_SPEED = 6.0f;
constexpr float SPIKE_RADIUS = 0.1f;
// The castle stands over its zone's warning, which maps draw on "layer2" below this order.
constexpr int CASTLE_SORTING_ORDER = 10;
constexpr float CASTLE_ARROW_RADIUS = 0.05f;

// The player's object; creatures that watch "Player" watch it.
constexpr const char* PLAYER_NAME = "Player";

// Carries a message meant for the log. It is caught as std::exception, together with the errors
// the JSON library throws for a value of the wrong type, so both end in the same log line.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The player's sounds by their key under "sounds".
using SoundField = std::shared_ptr<AudioClip> PlayerSounds::*;
// Pointers to members let the JSON key choose the field to fill. Check refuses keys that are not
// in this table, so the lookup in PlayerObject finds its entry; a new player sound needs a line
// here.
const std::map<std::string, SoundField>& SoundFields() {
    static const std::map<std::string, SoundField> fields{{"eat", &PlayerSounds::eat},
                                                          {"hit", &PlayerSounds::hit},
                                                          {"good_effect", &PlayerSounds::good_effect},
                                                          {"bad_effect", &PlayerSounds::bad_effect}};
    return fields;
}

// Returns a reference into `object`, not a copy, so the document has to outlive the result.
const json& Need(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key))
        throw SceneError(std::string("missing \"") + key + "\"");
    return object.at(key);
}

// Anything but an array of four gives the fallback, which lets callers pass a null value for a
// setting that is absent. An array of four with a non-number in it throws instead.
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

using Params = std::vector<AnimatorController::Parameter>;

// Where "Remove" (being eaten) leads every creature: once played, the creature is taken away,
// so spawners can top up and the raven's absence wins Level1.
constexpr const char* REMOVED_STATE = CreatureSheets::REMOVED_STATE;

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
                if (!name.is_string() || !NPCWatch::IsKnown(name.get<std::string>()))
                    throw SceneError(
                        "a creature can watch \"Player\", \"Bosses\", \"Creatures\", "
                        "\"CreaturesOfLevel<n>\" or a species, not " +
                        name.dump());
        const json& player = Need(data, "player");
        ReadCast(player);
        if (cast.contains("looks") && !cast.at("looks").is_object())
            throw SceneError(castSource + "\"looks\" needs an object of looks by character");
        if (!cast.contains("characters"))
            throw SceneError(castSource + "missing \"characters\"");
        const json& characters = cast.at("characters");
        if (!characters.is_array() || characters.empty())
            throw SceneError(castSource + "the player has no characters");
        std::set<int64_t> ids;
        for (const json& c : characters)
            try {
                CheckCharacter(c, ids);
            } catch (const SceneError& e) {
                throw SceneError(castSource + e.what());
            }
        const json sounds = player.value("sounds", json::object());
        for (const auto& [key, address] : sounds.items()) {
            if (!SoundFields().count(key))
                throw SceneError("unknown player sound \"" + key + "\"");
            if (!address.is_string())
                throw SceneError("the player sound \"" + key + "\" needs an asset address");
        }
        // One sheets file, or several (a level's own art and the fighters', say).
        const json& sheetFiles = Need(data, "sheets");
        layouts = json::object();
        if (sheetFiles.is_array())
            for (const json& file : sheetFiles)
                ReadLayouts(file.get<std::string>(), layouts, sheetFolders);
        else
            ReadLayouts(sheetFiles.get<std::string>(), layouts, sheetFolders);
        // The characters' looks may come from a sheets file of their own, shared by every level.
        if (cast.contains("lookSheets")) {
            if (!cast.at("lookSheets").is_string())
                throw SceneError(castSource + "\"lookSheets\" needs an asset address");
            lookLayouts = json::object();
            ReadLayouts(cast.at("lookSheets").get<std::string>(), lookLayouts, lookFolders);
        } else {
            lookLayouts = layouts;
            lookFolders = sheetFolders;
        }
        auto needSheet = [&](const json& object, const json& in) {
            const std::string sheet = Need(object, "sheet").get<std::string>();
            if (!in.contains(sheet))
                throw SceneError("unknown sheet \"" + sheet + "\"");
        };
        for (const json& c : data.at("creatures")) {
            NeedCreatureSheet(Need(c, "sheet").get<std::string>());
            if (c.contains("spike"))
                NeedCreatureSheet(Need(c.at("spike"), "sheet").get<std::string>());
            if (c.contains("attackSound") && !c.at("attackSound").is_string())
                throw SceneError("the attack sound of \"" + c.at("template").get<std::string>() +
                                 "\" needs an asset address");
        }
        if (data.contains("skunkAttackLine")) {
            needSheet(data.at("skunkAttackLine"), layouts);
            const json& line = data.at("skunkAttackLine");
            if (line.contains("bang") && !layouts.contains(line.at("bang").get<std::string>()))
                throw SceneError("unknown sheet " + line.at("bang").dump());
        }
        if (data.contains("fort"))
            for (const char* key : {"sheet", "dome", "line", "volley"})
                NeedCreatureSheet(Need(data.at("fort"), key).get<std::string>());
        dangerZones = DangerZoneSetup::ForLevel(levelName);
        if (data.contains("dangerZones")) {
            const json& named = data.at("dangerZones");
            const auto kind =
                named.is_string() ? DangerZoneSetup::Named(named.get<std::string>()) : std::nullopt;
            if (!kind)
                throw SceneError("\"dangerZones\" is \"castle\", \"zones\" or \"none\", not " + named.dump());
            dangerZones = *kind;
        }
        if (data.contains("castle")) {
            const json& castle = data.at("castle");
            for (const char* key : {"sheet", "arrow"})
                NeedCreatureSheet(Need(castle, key).get<std::string>());
            PairOf(Need(castle, "at"), "the castle's \"at\"");
            for (const char* key : {"bang", "arrows"})
                if (castle.contains(key) && !castle.at(key).is_string())
                    throw SceneError(std::string("the castle's \"") + key + "\" needs an asset address");
        }
        needSheet(Need(player, "placeholder"), layouts);
        const json looks = cast.value("looks", json::object());
        try {
            for (const auto& [id, look] : looks.items())
                needSheet(look, lookLayouts);
            for (const json& c : characters)
                for (const char* key : {"fireball", "head"})
                    if (c.contains(key))
                        needSheet(c.at(key), lookLayouts);
        } catch (const SceneError& e) {
            throw SceneError(castSource + e.what());
        }
        if (!layouts.contains("eatable_marker"))
            throw SceneError("unknown sheet \"eatable_marker\"");
        mapFile = Assets::Of(engine).Resolve(mapAddress);
        if (!mapFile)
            throw SceneError("cannot find the map \"" + mapAddress + "\"");
    }

    // A creature's sheet is one of the scene's sheets, or "folder/name": the sheet "name" of
    // the art tool's "folder/sheets.json".
    void NeedCreatureSheet(const std::string& reference) {
        const size_t slash = reference.find('/');
        if (slash == std::string::npos) {
            if (!layouts.contains(reference))
                throw SceneError("unknown sheet \"" + reference + "\"");
            return;
        }
        const std::string folder = reference.substr(0, slash);
        if (!otherLayouts.count(folder)) {
            otherLayouts[folder] = ReadJson(folder + "/sheets.json", "sheets");
        }
        if (!otherLayouts.at(folder).contains(reference.substr(slash + 1)))
            throw SceneError("unknown sheet \"" + reference + "\"");
    }

    Sheet CutCreatureSheet(const SheetSet& sheets, const std::string& reference, float pixelsPerUnit) {
        const size_t slash = reference.find('/');
        if (slash == std::string::npos)
            return sheets.Cut(reference, pixelsPerUnit);
        const std::string folder = reference.substr(0, slash);
        const SheetSet other(Assets::Of(engine), otherLayouts.at(folder), folder + "/");
        return other.Cut(reference.substr(slash + 1), pixelsPerUnit);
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
            // Dynamic, though it moves itself: two kinematic bodies never meet, and the mob
            // chain's creatures are kinematic. Its trigger pushes nothing.
            t.AddComponent<Rigidbody>(Rigidbody::BodyType::Dynamic);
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

    // `what` names the file in the error ("the sheets ...").
    json ReadJson(const std::string& address, const std::string& what) {
        auto file = Assets::Of(engine).Resolve(address);
        std::ifstream in(file ? *file : std::filesystem::path());
        if (!file || !in)
            throw SceneError("cannot read the " + what + " \"" + address + "\"");
        json parsed = json::parse(in, nullptr, false);
        if (parsed.is_discarded())
            throw SceneError("the " + what + " \"" + address + "\" are not valid JSON");
        return parsed;
    }

    // The characters with their looks: the scene's own when it lists "characters" (a test's
    // small scene, say), else the shared file every level plays with.
    void ReadCast(const json& player) {
        if (player.contains("characters")) {
            cast = json::object();
            for (const char* key : {"characters", "lookSheets", "looks"})
                if (player.contains(key))
                    cast[key] = player.at(key);
            castSource.clear();
            return;
        }
        // Looks without their characters would be dropped without a word.
        for (const char* key : {"lookSheets", "looks"})
            if (player.contains(key))
                throw SceneError(std::string("the player's \"") + key +
                                 "\" come only with the scene's own \"characters\"");
        cast = ReadJson(CharacterFile::ADDRESS, "characters");
        castSource = std::string(CharacterFile::ADDRESS) + ": ";
        if (!cast.is_object())
            throw SceneError(castSource + "needs an object with \"characters\"");
    }

    // Adds the sheets of one sheets file; each sheet's images are in that file's folder.
    void ReadLayouts(const std::string& address, json& into, std::map<std::string, std::string>& folders) {
        const json parsed = ReadJson(address, "sheets");
        const size_t slash = address.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "" : address.substr(0, slash + 1);
        for (const auto& [name, layout] : parsed.items()) {
            into[name] = layout;
            folders[name] = folder;
        }
    }

    void Build() {
        SheetSet sheets(Assets::Of(engine), layouts, sheetFolders);
        SheetSet lookSheets(Assets::Of(engine), lookLayouts, lookFolders);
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
        auto zones = std::make_shared<DangerZoneSetup>();
        zones->kind = dangerZones;
        if (data.contains("castle"))
            zones->castle = Castle(levelObject, data.at("castle"), sheets);
        zones->trapTemplate = [handle = Handle<Level>(level)] {
            const Level* l = handle.Get();
            return l ? l->trap.Get() : nullptr;
        };
        view.featureSetups.push_back(zones);
        view.featureSetups.push_back(std::make_shared<ParallaxSetup>());
        view.featureSetups.push_back(std::make_shared<CloudsSetup>());
        level.gridView = view;

        LevelHudBuilder hud(scene, level, data.value("hud", json::object()), data.value("energyCost", 0));
        joystick = &hud.Build();
        GameObject& player = PlayerObject(levelObject, *map, sheets, lookSheets);
        level.player = *player.GetComponent<Player>();
        Traps(level, levelObject, view, *player.GetComponent<Player>());
        SpriteMasks();

        Sheet marker = sheets.Cut("eatable_marker", 48.0f);
        if (data.contains("skunkAttackLine"))
            SkunkLine(levelObject, data.at("skunkAttackLine"), sheets);
        std::vector<GameObject*> templates;
        for (const json& c : data.at("creatures"))
            templates.push_back(&Creature(level, levelObject, c, sheets, marker));
        NPCWatch::Structures structures;
        if (data.contains("fort"))
            structures.forts.push_back(&Fort(levelObject, data.at("fort"), sheets));
        if (const GameObject* holder = level.trap.Get())
            if (const auto* castle = holder->GetComponentInChildren<CastleAttack>(true);
                castle && castle->protoArrow)
                structures.castleArrows.push_back(castle->protoArrow.Get());
        // Kinds are creature templates too, so every template exists before any watches.
        for (size_t i = 0; i < templates.size(); ++i) {
            const json& c = data.at("creatures").at(i);
            NPC& npc = *templates[i]->GetComponent<NPC>();
            for (const json& name : c.value("watch", json::array()))
                if (NPCWatch::Watch(npc, name.get<std::string>(), &player, templates, structures) == 0)
                    Log::Warning("LevelSceneLoader: \"" + c.at("template").get<std::string>() +
                                 "\" watches " + name.dump() + ", which nothing of this scene is");
        }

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
               " templates, " + std::to_string(cast.at("characters").size()) + " characters";
    }

private:
    // The map's traps are made by the map import, map objects before parallax and clouds and
    // layers after them. "traps" names the art theme of the level's trap template, which the
    // gas vents, crystals, bombards and geysers of the map are copied from.
    void Traps(Level& level, GameObject& levelObject, GridView& view, Player& player) {
        Handle<GameObject> holder;
        if (data.contains("traps")) {
            holder = TrapTemplate::Build(scene, levelObject, data.at("traps").get<std::string>());
            level.trap = holder;
        }
        auto& setups = view.featureSetups;
        setups.insert(setups.begin(), std::make_shared<TrapsSetup>(TrapsSetup::Pass::objects, holder,
                                                                   Handle<Player>(player)));
        setups.push_back(
            std::make_shared<TrapsSetup>(TrapsSetup::Pass::layers, holder, Handle<Player>(player)));
        if (data.value("startMovingTraps", false))
            levelObject.AddComponent<MovingTrapsStart>().ready = [h = Handle<Level>(level)] {
                return h && h->IsReady();
            };
    }

    // Windows ("spriteMasks": [{"at": [x, y], "size": [w, h]}]) that show what is drawn only
    // inside masks: rockfalls and mob chains.
    void SpriteMasks() {
        for (const json& m : data.value("spriteMasks", json::array())) {
            GameObject& o = scene.CreateObject("SpriteMask");
            const json& at = Need(m, "at");
            const json& size = Need(m, "size");
            o.SetPosition(Vec2{at.at(0).get<float>(), at.at(1).get<float>()});
            o.AddComponent<SpriteMask>().size = {size.at(0).get<float>(), size.at(1).get<float>()};
        }
    }

    // A fixed end of the fort's line, "startPoint" or "endPoint": [x, y]; none, logged, when the
    // value is not two numbers.
    static std::optional<Vec2> LineEnd(const json& f, const char* key) {
        if (!f.contains(key))
            return std::nullopt;
        const json& at = f.at(key);
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number()) {
            Log::Warning(std::string("LevelSceneLoader: the fort's \"") + key + "\" needs two numbers, not " +
                         at.dump() + "; its line aims from the fort");
            return std::nullopt;
        }
        return Vec2{at[0].get<float>(), at[1].get<float>()};
    }

    // "fort": {"at": [x, y], "radius": r, "sheet", "dome", "line", "volley", "startPoint",
    // "endPoint"}: a fort under the level, hidden until its level script brings it into the
    // fight. The two points, both or neither, are fixed ends for a line aimed between them.
    GameObject& Fort(GameObject& levelObject, const json& f, const SheetSet& sheets) {
        const float ppu = f.value("pixelsPerUnit", Sprite::DEFAULT_PIXELS_PER_UNIT);
        auto sprite = [&](const char* key) {
            const Sheet sheet = CutCreatureSheet(sheets, f.at(key).get<std::string>(), ppu);
            return sheet.Frame(sheet.order.front());
        };
        const std::string layer = SortingLayer::Name(6);
        GameObject& volley = levelObject.CreateChild("FortVolley");
        volley.SetTemplate(true);
        auto& volleyRenderer = volley.AddComponent<SpriteRenderer>();
        volleyRenderer.sprite = sprite("volley");
        volleyRenderer.sortingLayerName = layer;
        volley.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
        volley.AddComponent<CircleCollider>(0.2f).SetTrigger(true);
        GameObject& line = levelObject.CreateChild("FortLine");
        line.SetTemplate(true);
        auto& lineRenderer = line.AddComponent<SpriteRenderer>();
        lineRenderer.sprite = sprite("line");
        lineRenderer.sortingLayerName = layer;
        auto& aim = line.AddComponent<FortAttackLine>();
        aim.protoArrows = volley;
        const std::optional<Vec2> from = LineEnd(f, "startPoint");
        const std::optional<Vec2> to = LineEnd(f, "endPoint");
        if (from && to) {
            GameObject& a = levelObject.CreateChild("FortLineStart");
            a.SetPosition(*from);
            GameObject& b = levelObject.CreateChild("FortLineEnd");
            b.SetPosition(*to);
            aim.startPoint = a;
            aim.endPoint = b;
        } else if (from || to) {
            Log::Warning(
                "LevelSceneLoader: the fort's line needs both \"startPoint\" and \"endPoint\"; it "
                "aims from the fort");
        }

        GameObject& o = levelObject.CreateChild("Fort");
        o.SetPosition(Vec2{Need(f, "at")[0].get<float>(), f.at("at")[1].get<float>()});
        auto& renderer = o.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite("sheet");
        renderer.sortingLayerName = layer;
        o.AddComponent<CircleCollider>(f.value("radius", 1.0f)).SetTrigger(true);
        GameObject& dome = o.CreateChild("Dome");
        auto& domeRenderer = dome.AddComponent<SpriteRenderer>();
        domeRenderer.sprite = sprite("dome");
        domeRenderer.sortingLayerName = layer;
        domeRenderer.sortingOrder = 1;
        auto& fort = o.AddComponent<FortNPC>();
        fort.attackLine = line;
        fort.dome = dome;
        return o;
    }

    // "castle": {"at": [x, y], "sheet", "arrow", "bang", "arrows"}: the castle the level's danger
    // zone strikes with, a ring of arrows from where it stands.
    CastleAttack& Castle(GameObject& levelObject, const json& c, const SheetSet& sheets) {
        const float ppu = c.value("pixelsPerUnit", Sprite::DEFAULT_PIXELS_PER_UNIT);
        auto sprite = [&](const char* key, float pixelsPerUnit) {
            const Sheet sheet = CutCreatureSheet(sheets, c.at(key).get<std::string>(), pixelsPerUnit);
            return sheet.Frame(sheet.order.front());
        };
        GameObject& arrow = levelObject.CreateChild("CastleArrow");
        arrow.SetTemplate(true);
        auto& arrowRenderer = arrow.AddComponent<SpriteRenderer>();
        arrowRenderer.sprite = sprite("arrow", Sprite::DEFAULT_PIXELS_PER_UNIT);
        arrowRenderer.sortingLayerName = SortingLayer::Name(6);
        arrow.AddComponent<CircleCollider>(CASTLE_ARROW_RADIUS).SetTrigger(true);

        GameObject& o = levelObject.CreateChild("Castle");
        o.SetPosition(PairOf(c.at("at"), "the castle's \"at\""));
        auto& renderer = o.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite("sheet", ppu);
        renderer.sortingLayerName = SortingLayer::Name(2);
        renderer.sortingOrder = CASTLE_SORTING_ORDER;
        o.AddComponent<AudioSource>();
        auto& attack = o.AddComponent<CastleAttack>();
        attack.protoArrow = arrow;
        // A sound that does not load is logged by the assets and stays silent.
        if (c.contains("bang"))
            attack.attackBang = Assets::Of(engine).Load<AudioClip>(c.at("bang").get<std::string>());
        if (c.contains("arrows"))
            attack.attackArrows = Assets::Of(engine).Load<AudioClip>(c.at("arrows").get<std::string>());
        return attack;
    }

    GameObject& Creature(Level& level, GameObject& levelObject, const json& c, SheetSet& sheets,
                         const Sheet& marker) {
        const std::string species = c.at("species").get<std::string>();
        const int npcLevel = Need(c, "level").get<int>();
        GameObject& t = levelObject.CreateChild(c.value("name", species));
        t.SetTemplate(true);
        ObjectLayer::Set(t, Layers::NPC_LAYER_MIN - 1 + npcLevel);
        const std::string sheetName = c.at("sheet").get<std::string>();
        Sheet sheet =
            CutCreatureSheet(sheets, sheetName, c.value("pixelsPerUnit", Sprite::DEFAULT_PIXELS_PER_UNIT));
        auto& renderer = t.AddComponent<SpriteRenderer>();
        renderer.sprite = sheet.Frame(sheet.order.front());
        renderer.sortingLayerName = SortingLayer::Name(std::min(npcLevel, 6));
        auto& body = t.AddComponent<Rigidbody>(Rigidbody::BodyType::Dynamic);
        body.SetConstraints(Rigidbody::FREEZE_ROTATION);
        t.AddComponent<CircleCollider>(c.value("radius", 0.4f));
        auto& animator = t.AddComponent<Animator>(CreatureSheets::Controller(sheet, sheetName));
        animator.AddStateHook<DestroyOnExit>(REMOVED_STATE);
        NPC& npc = SpeciesFactory::Add(t, *Species::Find(species));
        npc.level = npcLevel;
        FighterParts(npc, levelObject, c, sheets);
        if (c.contains("controller"))
            LevelSceneRegistry::Controllers().at(c.at("controller").get<std::string>())(t).SetEnabled(false);
        GameObject& flag = t.CreateChild("EatableFlag");
        flag.AddComponent<SpriteRenderer>().sprite = marker.Frame("mark");
        flag.AddComponent<EatableFlag>();
        level.SetTemplate(c.at("template").get<std::string>(), t);
        return t;
    }

    // A fighter's attack sound and a thrower's spike, where the entry names them.
    void FighterParts(NPC& npc, GameObject& levelObject, const json& c, SheetSet& sheets) {
        if (c.contains("attackSound")) {
            npc.Owner().AddComponent<AudioSource>();
            auto clip = Assets::Of(engine).Load<AudioClip>(c.at("attackSound").get<std::string>());
            if (auto* hedgehog = dynamic_cast<HedgehogNPC*>(&npc))
                hedgehog->attackSound = clip;
            else if (auto* guard = dynamic_cast<GuardNPC*>(&npc))
                guard->attackSound = clip;
            else if (auto* giant = dynamic_cast<GiantNPC*>(&npc))
                giant->attackSound = clip;
        }
        auto* thrower = dynamic_cast<SpikeThrowerNPC*>(&npc);
        if (!thrower || !c.contains("spike"))
            return;
        const json& spike = c.at("spike");
        const std::string sheetName = spike.at("sheet").get<std::string>();
        Sheet sheet = CutCreatureSheet(sheets, sheetName,
                                       spike.value("pixelsPerUnit", Sprite::DEFAULT_PIXELS_PER_UNIT));
        thrower->protoSpike = FighterTemplates::Spike(
            levelObject, c.at("template").get<std::string>() + "Spike", sheet.Frame(sheet.order.front()),
            spike.value("speed", SPIKE_SPEED), spike.value("damage", 1), spike.value("radius", SPIKE_RADIUS));
    }

    // The skunk's line prototype: a sheet with the frames "bar" and "middle", and a bang sheet.
    void SkunkLine(GameObject& levelObject, const json& line, SheetSet& sheets) {
        const float ppu = line.value("pixelsPerUnit", Sprite::DEFAULT_PIXELS_PER_UNIT);
        Sheet parts = sheets.Cut(line.at("sheet").get<std::string>(), ppu);
        std::vector<std::shared_ptr<Sprite>> bangs;
        if (line.contains("bang")) {
            Sheet bang = sheets.Cut(line.at("bang").get<std::string>(), ppu);
            for (const std::string& name : bang.order)
                bangs.push_back(bang.Frame(name));
        }
        // The halves hang from the line's middle: pivoted at their top.
        std::shared_ptr<Sprite> bar;
        if (auto b = parts.Frame("bar"))
            bar = std::make_shared<Sprite>(b->GetTexture(), b->Rect(), Vec2{0.5f, 1.0f}, ppu);
        auto sound = line.contains("sound")
                         ? Assets::Of(engine).Load<AudioClip>(line.at("sound").get<std::string>())
                         : nullptr;
        FighterTemplates::SkunkLine(levelObject, bar, parts.Frame("middle"), bangs, sound);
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
        const json looks = cast.value("looks", json::object());
        for (const json& character : cast.at("characters")) {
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
    DangerZoneSetup::Kind dangerZones = DangerZoneSetup::Kind::none;
    std::optional<std::filesystem::path> mapFile;
    json layouts;
    std::map<std::string, std::string> sheetFolders;
    std::map<std::string, json> otherLayouts;
    json lookLayouts;
    std::map<std::string, std::string> lookFolders;
    // The characters, "lookSheets" and "looks" this scene plays with, and where they came from
    // ("" for the scene itself), to begin its error lines with.
    json cast;
    std::string castSource;
    // Belongs to the HUD, not to the Builder; null until Build has made the HUD.
    Joystick* joystick = nullptr;
};

}  // namespace

std::string LevelSceneLoader::SceneAddress(const std::string& level) {
    return "scenes/" + level + ".json";
}

// Tells only that the file is found, not that it can be read or built.
bool LevelSceneLoader::HasSceneFile(Engine& engine, const std::string& level) {
    return Assets::Of(engine).Resolve(SceneAddress(level)).has_value();
}

void LevelSceneLoader::Register(Engine& engine, const std::string& level) {
    // The address is computed now and captured by value, because the callback runs after `level`
    // may be gone.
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
    // With exceptions turned off, bad JSON comes back as a discarded value; nothing in this
    // function would catch a throw.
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
        // Runs before the roots are counted, since a failed check has created nothing that needs
        // removing.
        builder.Check();
    } catch (const std::exception& e) {
        Log::Error("LevelSceneLoader: " + source + ": " + e.what());
        return false;
    }
    // Roots from this index on are taken to be this build's own, which spares whatever the scene
    // held before.
    const size_t rootsBefore = scene.RootCount();
    try {
        builder.Build();
    } catch (const std::exception& e) {
        // Whatever was made is taken away again: a half-built level would fail in odd ways.
        std::vector<GameObject*> made;
        // Pointers are gathered before anything is destroyed, because removing roots could shift
        // the indices this loop depends on.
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
