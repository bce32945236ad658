#include "traps/TrapsSetup.h"

#include <string>

#include "fx/EatableFlag.h"
#include "map/GridView.h"
#include "map/TiledProperties.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CompositeCollider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tiled/TiledLayerComponent.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/tiled/TiledObjectComponent.h"
#include "player/Player.h"
#include "traps/AcidBang.h"
#include "traps/AcidTrap.h"
#include "traps/Bombard.h"
#include "traps/BombardCollider.h"
#include "traps/CrystalTrap.h"
#include "traps/CrystalTrapCollider.h"
#include "traps/CrystalTrapViewZone.h"
#include "traps/EndGame.h"
#include "traps/FireplaceArea.h"
#include "traps/GasTrap.h"
#include "traps/GasTrapCollider.h"
#include "traps/GasTrapViewZone.h"
#include "traps/MobChain.h"
#include "traps/MobChainMob.h"
#include "traps/PlayerDetector.h"
#include "traps/Rockfall.h"
#include "traps/ZoneTrap.h"

namespace rv {

using platform::Collider;
using platform::GameObject;

namespace {

constexpr int DEFAULT_LAYER = 0;

std::string Named(const GameObject& object) {
    const auto* id = object.GetComponent<platform::TiledObjectComponent>();
    return "'" + object.Name() + "'" + (id ? " (" + std::to_string(id->Id()) + ")" : "");
}

// A zone on the default layer whose colliders are triggers.
void MakeZone(GameObject& object) {
    platform::ObjectLayer::Set(object, DEFAULT_LAYER);
    for (Collider* c : object.GetComponentsInChildren<Collider>(true))
        c->SetTrigger(true);
}

platform::Vec2 CentreOf(const GameObject& object) {
    if (const Collider* c = object.GetComponentInChildren<Collider>(true))
        return c->GetBounds().Center();
    const platform::Vec3 p = object.Position();
    return {p.x, p.y};
}

// The pointed-to view zone of a gas or crystal trap, made a trigger.
GameObject* ViewZone(platform::TiledMapComponent& map, const GameObject& object, int pointer) {
    GameObject* zone = pointer > 0 ? map.FindMapObject(pointer) : nullptr;
    if (!zone) {
        platform::Log::Info("TrapsSetup: trap " + Named(object) + " has no view zone");
        return nullptr;
    }
    for (Collider* c : zone->GetComponentsInChildren<Collider>(true))
        c->SetTrigger(true);
    return zone;
}

}  // namespace

void TrapsSetup::SetUp(GridView& view) {
    platform::TiledMapComponent* map = view.MapComponent();
    if (!map)
        return;
    if (pass == Pass::objects)
        MapObjectTraps(*map);
    else
        LayerTraps(*map);
}

template <class T>
T* TrapsSetup::CloneTrap(const char* kind) {
    const GameObject* holder = trapTemplate.Get();
    const T* proto = holder ? holder->GetComponentInChildren<T>(true) : nullptr;
    if (!proto) {
        platform::Log::Error(std::string("TrapsSetup: the level's trap template has no ") + kind);
        return nullptr;
    }
    GameObject& copy = holder->GetEngine().Instantiate(proto->Owner(), holder->Parent());
    copy.SetActive(true);
    return copy.GetComponent<T>();
}

GameObject* TrapsSetup::MarkerTemplate() const {
    const GameObject* holder = trapTemplate.Get();
    EatableFlag* flag = holder ? EatableFlag::Of(*holder) : nullptr;
    return flag ? &flag->Owner() : nullptr;
}

void TrapsSetup::MapObjectTraps(platform::TiledMapComponent& map) {
    for (auto* mapObject : map.Owner().GetComponentsInChildren<platform::TiledObjectComponent>(true)) {
        GameObject& object = mapObject->Owner();
        if (object.IsDestroyPending())
            continue;
        if (mapObject->Type() == FIREPLACE_CLASS) {
            MakeZone(object);
            object.AddComponent<FireplaceArea>();
            continue;
        }
        const auto props = TiledProperties::Of(object);
        if (!props)
            continue;
        switch (props->trap_type) {
            case TrapType::GasTrap:
                if (GasTrap* gas = CloneTrap<GasTrap>("gas trap")) {
                    gas->Owner().SetPosition(CentreOf(object));
                    object.AddComponent<GasTrapCollider>().trap = *gas;
                    if (GameObject* zone = ViewZone(map, object, props->trap_radius_pointer)) {
                        zone->AddComponent<GasTrapViewZone>().trap = *gas;
                        gas->viewZone = *zone;
                    }
                }
                break;
            case TrapType::crystal:
                if (CrystalTrap* crystal = CloneTrap<CrystalTrap>("crystal trap")) {
                    crystal->Owner().SetPosition(CentreOf(object));
                    object.AddComponent<CrystalTrapCollider>().trap = *crystal;
                    if (GameObject* zone = ViewZone(map, object, props->trap_radius_pointer)) {
                        zone->AddComponent<CrystalTrapViewZone>().trap = *crystal;
                        crystal->viewZone = *zone;
                    }
                }
                break;
            case TrapType::Bombard: {
                auto* sprite = object.GetComponentInChildren<platform::SpriteRenderer>(true);
                Bombard* bombard = CloneTrap<Bombard>("bombard");
                if (!bombard)
                    break;
                GameObject& clone = bombard->Owner();
                if (sprite) {
                    clone.SetParent(&sprite->Owner());
                    platform::Vec2 min, max;
                    clone.SetPosition(sprite->Bounds(min, max) ? (min + max) * 0.5f : CentreOf(object));
                    for (auto* r : clone.GetComponentsInChildren<platform::SpriteRenderer>(true)) {
                        r->sortingLayerName = sprite->sortingLayerName;
                        r->sortingOrder = sprite->sortingOrder + 1;
                    }
                } else {
                    platform::Log::Info("TrapsSetup: bombard " + Named(object) + " has no sprite");
                    clone.SetParent(&object);
                    clone.SetPosition(CentreOf(object));
                }
                const int id = mapObject->Id();
                if (GameObject* parent = object.Parent())
                    for (Collider* c : parent->GetComponentsInChildren<Collider>(true)) {
                        const auto own = TiledProperties::Of(c->Owner());
                        if (!own || own->pointer != id || c->Owner().GetComponent<BombardCollider>())
                            continue;
                        c->Owner().AddComponent<BombardCollider>().bombard = *bombard;
                        bombard->colliders.emplace_back(*c);
                    }
                bombard->trapRoot = object;
                bombard->player = player;
                bombard->SetEnabled(true);
                break;
            }
            case TrapType::acid:
                MakeZone(object);
                object.AddComponent<AcidTrap>();
                break;
            case TrapType::zone: {
                MakeZone(object);
                auto& zone = object.AddComponent<ZoneTrap>();
                zone.effect_type = props->effect_type;
                zone.effect_time = props->effect_time;
                zone.effect_value = props->effect_value;
                zone.effect_cooldown = float(props->effect_time);
                break;
            }
            case TrapType::acidBang: {
                auto& geyser = object.AddComponent<AcidBang>();
                const GameObject* holder = trapTemplate.Get();
                if (const Bombard* source =
                        holder ? holder->GetComponentInChildren<Bombard>(true) : nullptr) {
                    geyser.protoBang = source->protoBang;
                    geyser.bangSound = source->bangSound;
                }
                break;
            }
            case TrapType::PlayerDetector:
                platform::ObjectLayer::Set(object, DEFAULT_LAYER);
                object.AddComponent<PlayerDetector>();
                break;
            default:
                break;
        }
    }
}

void TrapsSetup::LayerTraps(platform::TiledMapComponent& map) {
    GameObject* marker = MarkerTemplate();
    for (auto* layer : map.Owner().GetComponentsInChildren<platform::TiledLayerComponent>(true)) {
        GameObject& object = layer->Owner();
        const auto props = TiledProperties::Of(object);
        if (!props)
            continue;
        const bool objectLayer = layer->Kind() == platform::TiledLayerKind::Object;
        const bool group = layer->Kind() == platform::TiledLayerKind::Group;
        if (objectLayer && props->trap_type == TrapType::EndGame) {
            object.AddComponent<platform::Rigidbody>(platform::Rigidbody::BodyType::Static);
            for (Collider* c : object.GetComponentsInChildren<Collider>(true))
                c->SetUsedByComposite(true);
            object.AddComponent<platform::CompositeCollider>();
            object.AddComponent<EndGame>().eatableFlag = marker;
        } else if (group && props->trap_type == TrapType::mobchain) {
            for (Collider* c : object.GetComponentsInChildren<Collider>(true)) {
                auto& mob = c->Owner().AddComponent<MobChainMob>();
                mob.eatableFlag = marker;
                mob.player = player;
            }
            object.AddComponent<MobChain>();
        } else if (group && props->trap_type == TrapType::rockfall) {
            // A band that moves every frame rides a kinematic body rather than rebuilding
            // static shapes.
            object.AddComponent<platform::Rigidbody>(platform::Rigidbody::BodyType::Kinematic);
            for (Collider* c : object.GetComponentsInChildren<Collider>(true))
                c->SetUsedByComposite(true);
            object.AddComponent<platform::CompositeCollider>().SetTrigger(true);
            object.AddComponent<Rockfall>();
        }
    }
}

}  // namespace rv
