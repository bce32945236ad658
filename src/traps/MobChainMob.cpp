#include "traps/MobChainMob.h"

#include "fx/EatableFlag.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tiled/TiledLayerComponent.h"
#include "player/IPlayerCarrier.h"
#include "player/Player.h"

namespace rv {

namespace {

struct Rule {
    int level;
    int reward;
    int damage;
};

// dino and giant: eaten from `level`, else they bite.
const Rule* RuleFor(const std::string& type) {
    static const Rule dino{4, 5, 4};
    static const Rule giant{2, 2, 2};
    if (type == MobChainMob::DINO)
        return &dino;
    if (type == MobChainMob::GIANT)
        return &giant;
    return nullptr;
}

}  // namespace

void MobChainMob::Awake() {
    if (!ThisCollider.Get())
        if (platform::Collider* own = Owner().GetComponent<platform::Collider>())
            ThisCollider = *own;
    const auto* props = Owner().GetComponent<platform::Properties>();
    if (!props)
        return;
    if (props->Has("npcType"))
        MobType = props->GetString("npcType");
    if (props->Has("tileset") && !TileObject.Get()) {
        for (platform::GameObject* o = Owner().Parent(); o; o = o->Parent()) {
            const auto* layer = o->GetComponent<platform::TiledLayerComponent>();
            if (layer && layer->Kind() == platform::TiledLayerKind::Group) {
                if (platform::GameObject* tiles = o->FindChild(props->GetString("tileset")))
                    TileObject = *tiles;
                break;
            }
        }
    }
}

void MobChainMob::Start() {
    if (!Owner().GetComponent<platform::Rigidbody>())
        Owner().AddComponent<platform::Rigidbody>(platform::Rigidbody::BodyType::Kinematic);
    const platform::GameObject* proto = eatableFlag.Get();
    if (!proto || !RuleFor(MobType) || EatableFlag::Of(Owner()))
        return;
    const platform::Collider* collider = ThisCollider.Get();
    const platform::Vec3 own = Owner().Position();
    const platform::Vec2 centre = collider ? collider->GetBounds().Center() : platform::Vec2{own.x, own.y};
    platform::GameObject& marker = GetEngine().Instantiate(*proto, centre, 0.0f, &Owner());
    const platform::GameObject* picture = TileObject.Get() ? TileObject.Get() : &Owner();
    const auto* look = picture->GetComponentInChildren<platform::Renderer>(true);
    if (auto* sprite = marker.GetComponent<platform::SpriteRenderer>(); sprite && look) {
        sprite->sortingLayerName = look->sortingLayerName;
        sprite->sortingOrder = look->sortingOrder + MARKER_ORDER_ABOVE;
    }
}

void MobChainMob::Update() {
    const Rule* rule = RuleFor(MobType);
    const Player* p = player.Get();
    if (!rule || !p)
        return;
    if (!EatableFlag::Of(Owner())) {
        if (!missingMarkerLogged)
            platform::Log::Info("MobChainMob: a " + MobType + " has no eatable marker");
        missingMarkerLogged = true;
        return;
    }
    EatableFlag::Show(Owner(), p->Level() < rule->level);
}

void MobChainMob::OnCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject)
        return;
    Player* p = collision.gameObject->GetComponent<Player>();
    bool takeDamage = true;
    if (!p)
        if (const auto* carrier = collision.gameObject->GetComponent<IPlayerCarrier>()) {
            p = carrier->CarriedPlayer();
            takeDamage = carrier->CarriedPlayerTakesDamage();
        }
    if (p)
        OnCollisionWithPlayer(*p, takeDamage);
}

void MobChainMob::OnTriggerEnter(platform::Collider& other) {
    // An ability's trigger (a fireball, a bite's box) meets the mob for its player.
    if (const auto* carrier = other.Owner().GetComponent<IPlayerCarrier>())
        if (Player* p = carrier->CarriedPlayer())
            OnCollisionWithPlayer(*p, carrier->CarriedPlayerTakesDamage());
}

bool MobChainMob::OnCollisionWithPlayer(Player& aPlayer, bool takeDamage) {
    if (consumed || MobType.empty())
        return false;
    if (MobType == PASS) {
        if (aPlayer.Level() >= 2)
            Consume();
        return false;
    }
    const Rule* rule = RuleFor(MobType);
    if (!rule)
        return false;
    if (TileObject.Get() && aPlayer.Level() >= rule->level) {
        Consume();
        aPlayer.Eat(rule->reward);
        return true;
    }
    if (!takeDamage)
        return false;
    aPlayer.TakeDamage(rule->damage, nullptr);
    return true;
}

void MobChainMob::Consume() {
    consumed = true;
    if (platform::Collider* collider = ThisCollider.Get())
        collider->SetEnabled(false);
    if (platform::GameObject* tiles = TileObject.Get(); tiles)
        GetEngine().Destroy(*tiles);
    GetEngine().Destroy(Owner());
}

void MobChainMob::RemapReferences(const platform::CloneMap& map) {
    map.Remap(ThisCollider);
    map.Remap(TileObject);
    map.Remap(eatableFlag);
    map.Remap(player);
}

}  // namespace rv
