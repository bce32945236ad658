#include "traps/TrapTemplate.h"

#include <memory>
#include <vector>

#include "fx/EatableFlag.h"
#include "level/SortingLayer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/tiled/TiledObjectComponent.h"
#include "traps/Bombard.h"
#include "traps/CastleArrow.h"
#include "traps/CastleAttack.h"
#include "traps/CrystalTrap.h"
#include "traps/GasCloud.h"
#include "traps/GasCloudShape.h"
#include "traps/GasTrap.h"
#include "traps/TrapAnimationHooks.h"

namespace rv {

using namespace platform;

namespace {

using Frames = std::vector<std::shared_ptr<Sprite>>;
using T = AnimatorController::ParameterType;

// Every strip is a row of square frames, 32 pixels to a unit.
class Strips {
public:
    Strips(Engine& engine, std::string folder) : assets(Assets::Of(engine)), folder(std::move(folder)) {}

    Frames Cut(const std::string& file) {
        auto texture = assets.Load<Texture>(folder + file);
        if (!texture) {
            Log::Error("TrapTemplate: " + folder + file + " is missing; a plain square stands in");
            texture = Texture::Solid(32, 32, 0xff00ffffu);
        }
        const int size = texture->Height();
        Frames frames;
        for (int x = 0; x + size <= texture->Width(); x += size)
            frames.push_back(std::make_shared<Sprite>(texture, Sprite::PixelRect{x, 0, size, size},
                                                      Vec2{0.5f, 0.5f}, Sprite::DEFAULT_PIXELS_PER_UNIT));
        return frames;
    }
    std::shared_ptr<AudioClip> Sound(const std::string& file) {
        return assets.Load<AudioClip>(folder + file);
    }
    // A picture of one frame, whatever its shape.
    std::shared_ptr<Sprite> Whole(const std::string& file) {
        auto texture = assets.Load<Texture>(folder + file);
        if (!texture) {
            Log::Error("TrapTemplate: " + folder + file + " is missing; a plain square stands in");
            texture = Texture::Solid(32, 32, 0xff00ffffu);
        }
        return std::make_shared<Sprite>(texture);
    }

private:
    Assets& assets;
    std::string folder;
};

Frames Pick(const Frames& all, std::initializer_list<size_t> indexes) {
    Frames out;
    for (size_t i : indexes)
        out.push_back(all.at(std::min(i, all.size() - 1)));
    return out;
}

SpriteRenderer& Picture(GameObject& o, std::shared_ptr<Sprite> sprite, int layer, int order = 0) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingLayerName = SortingLayer::Name(layer);
    r.sortingOrder = order;
    return r;
}

// Rests, puffs (the cloud grows), lets the cloud stand, lets it fade, rests again.
std::shared_ptr<AnimatorController> GasController(const Frames& vent) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "GasTrap";
    c->parameters = {{GasTrap::ATTACK_TRIGGER, T::trigger, 0.0f}};
    c->states.push_back({GasTrap::IDLE_STATE, 1.2f, true, 1.0f, Pick(vent, {0, 1})});
    c->states.push_back({"Attack", 0.6f, false, 1.0f, Pick(vent, {2, 3})});
    c->states.push_back({"Cloud", 1.4f, false, 1.0f, Pick(vent, {3})});
    c->states.push_back({"Fade", 0.5f, false, 1.0f, Pick(vent, {2})});
    c->transitions.push_back(
        {GasTrap::IDLE_STATE, "Attack", {{GasTrap::ATTACK_TRIGGER}}, std::nullopt, false});
    c->transitions.push_back({"Attack", "Cloud", {}, 1.0f, false});
    c->transitions.push_back({"Cloud", "Fade", {}, 1.0f, false});
    c->transitions.push_back({"Fade", GasTrap::IDLE_STATE, {}, 1.0f, false});
    c->defaultState = GasTrap::IDLE_STATE;
    c->Validate();
    return c;
}

// Rests, glows while it charges (as long as the charge), flashes its pulse, rests again.
std::shared_ptr<AnimatorController> CrystalController(const Frames& crystal) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "CrystalTrap";
    c->parameters = {{CrystalTrap::GLOW_TRIGGER, T::trigger, 0.0f}};
    c->states.push_back({CrystalTrap::IDLE_STATE, 1.5f, true, 1.0f, Pick(crystal, {0, 1})});
    c->states.push_back({"Glow", 3.0f, false, 1.0f, Pick(crystal, {1, 2, 2, 3})});
    c->states.push_back({"Pulse", 0.6f, false, 1.0f, Pick(crystal, {4, 3})});
    c->transitions.push_back(
        {CrystalTrap::IDLE_STATE, "Glow", {{CrystalTrap::GLOW_TRIGGER}}, std::nullopt, false});
    c->transitions.push_back({"Glow", "Pulse", {}, 1.0f, false});
    c->transitions.push_back({"Pulse", CrystalTrap::IDLE_STATE, {}, 1.0f, false});
    c->defaultState = CrystalTrap::IDLE_STATE;
    c->Validate();
    return c;
}

std::shared_ptr<AnimatorController> BangController(const Frames& bang) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "BombardBang";
    c->states.push_back({Bombard::BANG_ANIMATION, 0.5f, false, 1.0f, bang});
    c->defaultState = Bombard::BANG_ANIMATION;
    c->Validate();
    return c;
}

// The marker a big enough player no longer sees.
void Marker(GameObject& owner, const std::shared_ptr<Sprite>& sprite) {
    GameObject& marker = owner.CreateChild("EatableFlag");
    marker.SetLocalPosition({0.0f, 0.0f, 0.0f});
    Picture(marker, sprite, 6);
    marker.AddComponent<EatableFlag>();
}

void GasPart(GameObject& holder, Strips& art, const std::shared_ptr<Sprite>& mark) {
    GameObject& gas = holder.CreateChild("GasTrap");
    const Frames vent = art.Cut("gas_vent.png");
    Picture(gas, vent.front(), 2);
    gas.AddComponent<GasTrap>().puffSound = art.Sound("gas_puff.wav");
    gas.AddComponent<AudioSource>();
    auto& animator = gas.AddComponent<Animator>(GasController(vent));
    animator.AddStateHook<GasTrapAnimationHook>("Attack", GasTrapAnimationHook::Moment::puff);
    animator.AddStateHook<GasTrapAnimationHook>("Cloud", GasTrapAnimationHook::Moment::stand);
    animator.AddStateHook<GasTrapAnimationHook>("Fade", GasTrapAnimationHook::Moment::gone);
    GameObject& cloud = gas.CreateChild("Cloud");
    ObjectLayer::Set(cloud, 0);
    Picture(cloud, art.Cut("gas_cloud.png").front(), 4).SetEnabled(false);
    auto& collider = cloud.AddComponent<CircleCollider>(1.6f);
    collider.SetTrigger(true);
    collider.SetEnabled(false);
    cloud.AddComponent<GasCloud>();
    cloud.AddComponent<GasCloudShape>().SetEnabled(false);
    Marker(gas, mark);
}

void CrystalPart(GameObject& holder, Strips& art, const std::shared_ptr<Sprite>& mark) {
    GameObject& crystal = holder.CreateChild("Crystal");
    const Frames frames = art.Cut("crystal.png");
    Picture(crystal, frames.front(), 2);
    crystal.AddComponent<CrystalTrap>().zoneSound = art.Sound("crystal_zone.wav");
    crystal.AddComponent<Animator>(CrystalController(frames));
    crystal.AddComponent<AudioSource>();
    Marker(crystal, mark);
}

void BombardPart(Scene& scene, GameObject& parent, GameObject& holder, Strips& art,
                 const std::shared_ptr<Sprite>& mark) {
    GameObject& zone = scene.CreateTemplate("BombardZone", &parent);
    ObjectLayer::Set(zone, 0);
    Picture(zone, art.Cut("bombard_zone.png").front(), 1, 5);
    GameObject& shell = scene.CreateTemplate("BombardShell", &parent);
    Picture(shell, art.Cut("bombard_shell.png").front(), 5);
    GameObject& bang = scene.CreateTemplate("BombardBang", &parent);
    const Frames bangFrames = art.Cut("bombard_bang.png");
    Picture(bang, bangFrames.front(), 5);
    bang.AddComponent<Animator>(BangController(bangFrames));

    GameObject& barrel = holder.CreateChild("Bombard");
    Picture(barrel, art.Cut("bombard.png").front(), 3);
    barrel.AddComponent<AudioSource>();
    auto& bombard = barrel.AddComponent<Bombard>();
    // The map import switches it on once it has its map object.
    bombard.SetEnabled(false);
    bombard.protoZone = zone;
    bombard.protoBullet = shell;
    bombard.protoBang = bang;
    bombard.fireSound = art.Sound("bombard_fire.wav");
    bombard.bangSound = art.Sound("bombard_bang.wav");
    Marker(barrel, mark);
}

// The castle and its arrow, in the art of the castle creatures; the level places the castle
// where its map marks it.
void CastlePart(Scene& scene, GameObject& parent, GameObject& holder) {
    Strips art(scene.GetEngine(), TrapTemplate::CASTLE_ART);
    GameObject& arrow = scene.CreateTemplate("CastleArrow", &parent);
    Picture(arrow, art.Whole("castle_arrow.png"), 6);
    arrow.AddComponent<CircleCollider>(TrapTemplate::CASTLE_ARROW_RADIUS).SetTrigger(true);
    // Carried already so that creatures can watch the arrows by their template; the attack
    // switches each copy's flight on.
    arrow.AddComponent<CastleArrow>().SetEnabled(false);

    GameObject& castle = holder.CreateChild(TrapTemplate::CASTLE_NAME);
    // Over the zone's warning, which the map draws on the same layer.
    Picture(castle, art.Whole("castle.png"), 2, TrapTemplate::CASTLE_SORTING_ORDER);
    castle.AddComponent<AudioSource>();
    auto& attack = castle.AddComponent<CastleAttack>();
    attack.protoArrow = arrow;
    attack.attackBang = art.Sound("castle_bang.wav");
    attack.attackArrows = art.Sound("castle_arrows.wav");
}

}  // namespace

GameObject& TrapTemplate::Build(Scene& scene, GameObject& parent, const std::string& theme) {
    Strips art(scene.GetEngine(), "traps/" + theme + "/");
    GameObject& holder = scene.CreateTemplate(HOLDER_NAME, &parent);
    const auto mark = art.Cut("eatable_marker.png").front();
    // The marker first: the map import copies the holder's own one onto gates and mobs.
    Marker(holder, mark);
    GasPart(holder, art, mark);
    CrystalPart(holder, art, mark);
    BombardPart(scene, parent, holder, art, mark);
    if (theme == CASTLE_THEME)
        CastlePart(scene, parent, holder);
    return holder;
}

CastleAttack* TrapTemplate::PlaceCastle(GameObject& holder, GameObject& map) {
    CastleAttack* castle = holder.GetComponentInChildren<CastleAttack>(true);
    if (!castle)
        return nullptr;
    const GameObject* point = nullptr;
    for (auto* object : map.GetComponentsInChildren<TiledObjectComponent>(true))
        if (object->Owner().Name() == CASTLE_NAME)
            point = &object->Owner();
    if (!point) {
        Log::Warning(std::string("TrapTemplate: the map marks no \"") + CASTLE_NAME +
                     "\" point: the castle stays out of play");
        return nullptr;
    }
    GameObject& o = castle->Owner();
    o.SetParent(holder.Parent(), false);
    o.SetPosition(Vec3(point->Position().XY(), 0.0f));
    return castle;
}

}  // namespace rv
