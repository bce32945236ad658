#include "traps/DangerZoneSetup.h"

#include <vector>

#include "level/Layers.h"
#include "map/GridView.h"
#include "map/TiledProperties.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/tiled/TiledObjectComponent.h"
#include "traps/Bombard.h"
#include "traps/CastleDangerZone.h"

namespace rv {

using platform::GameObject;
using platform::Properties;

DangerZoneSetup::Kind DangerZoneSetup::ForLevel(const std::string& levelId) {
    if (levelId == CASTLE_LEVEL)
        return Kind::castle;
    if (levelId == ZONES_LEVEL)
        return Kind::zones;
    return Kind::none;
}

std::optional<DangerZoneSetup::Kind> DangerZoneSetup::Named(const std::string& name) {
    if (name == "castle")
        return Kind::castle;
    if (name == "zones")
        return Kind::zones;
    if (name == "none")
        return Kind::none;
    return std::nullopt;
}

void DangerZoneSetup::SetUp(GridView& view) {
    platform::TiledMapComponent* map = view.MapComponent();
    if (!map)
        return;
    if (kind == Kind::castle)
        SetUpCastle(map->Owner());
    else if (kind == Kind::zones)
        SetUpZones(map->Owner(), trapTemplate ? trapTemplate() : nullptr);
}

void DangerZoneSetup::SetUpCastle(GameObject& map) {
    GameObject* sprite = nullptr;
    GameObject* collider = nullptr;
    std::vector<GameObject*> obstacles;
    for (Properties* holder : map.GetComponentsInChildren<Properties>(true)) {
        switch (TiledProperties::From(*holder).dangerZone) {
            case DangerZone::sprite:
                sprite = &holder->Owner();
                break;
            case DangerZone::collider:
                collider = &holder->Owner();
                break;
            case DangerZone::obstacle:
                obstacles.push_back(&holder->Owner());
                break;
            case DangerZone::unknown:
                break;
        }
    }
    if (!sprite || !collider) {
        platform::Log::Warning("DangerZoneSetup: the castle's danger zone needs a sprite and a collider");
        return;
    }
    auto& zone = collider->AddComponent<CastleDangerZone>();
    zone.sprite = *sprite;
    zone.castle = castle;
    if (const auto* holder = sprite->GetComponent<Properties>())
        zone.coolDownTime = TiledProperties::ParseInt(holder->GetString(INTERVAL_KEY, "0"));
    for (GameObject* o : obstacles)
        if (!o->GetComponent<platform::Rigidbody>())
            o->AddComponent<platform::Rigidbody>(platform::Rigidbody::BodyType::Kinematic);
}

void DangerZoneSetup::SetUpZones(GameObject& map, GameObject* trap) {
    const Bombard* bombard = trap ? trap->GetComponentInChildren<Bombard>(true) : nullptr;
    if (!bombard)
        platform::Log::Warning(
            "DangerZoneSetup: no bombard in the trap template: the zones strike without bangs");
    const std::vector<Properties*> holders = map.GetComponentsInChildren<Properties>(true);
    for (Properties* holder : holders) {
        const TiledProperties props = TiledProperties::From(*holder);
        if (props.dangerZone != DangerZone::sprite)
            continue;
        GameObject* collider = nullptr;
        for (Properties* other : holders) {
            const auto* object = other->Owner().GetComponent<platform::TiledObjectComponent>();
            if (object && object->Id() == props.pointer) {
                collider = &other->Owner();
                break;
            }
        }
        if (!collider) {
            platform::Log::Warning("DangerZoneSetup: a danger zone's sprite names no map object (" +
                                   std::to_string(props.pointer) + ")");
            continue;
        }
        auto& zone = collider->AddComponent<CastleDangerZone>();
        zone.damageAtAttack = ZONES_DAMAGE;
        zone.sprite = holder->Owner();
        zone.coolDownTime = TiledProperties::ParseInt(holder->GetString(INTERVAL_KEY, "0"));
        zone.showBangsOnAttack = true;
        if (bombard) {
            zone.bangObject = bombard->protoBang;
            zone.bangSound = bombard->bangSound;
        }
        for (platform::Collider* c : collider->GetComponents<platform::Collider>())
            c->SetTrigger(true);
        platform::ObjectLayer::Set(*collider, 0);
    }
}

}  // namespace rv
