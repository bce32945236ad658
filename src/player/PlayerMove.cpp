#include "player/PlayerMove.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "fx/Shake.h"
#include "map/EffectType.h"
#include "map/TiledProperties.h"
#include "npc/NPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CompositeCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tiled/TiledLayerComponent.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/ui/AxisSource.h"
#include "player/Player.h"
#include "player/PlayerAbilityTimer.h"
#include "player/PlayerEffectsPanel.h"
#include "player/PlayerSounds.h"

namespace rv {

using platform::GameObject;
using platform::Input;
using platform::Rigidbody;
using platform::Vec2;
namespace math = platform::math;

namespace {

// Compared with a squared length, so it stands for a steering length of 0.00001.
constexpr float STILL = 1e-10f;

// The effects panel is placed only once it knows how to be.
template <class P>
void PlacePanel(P& panel, platform::Vec3 position, Vec2 size) {
    if constexpr (requires { panel.SetPosition(position, size); })
        panel.SetPosition(position, size);
}

// Points ignore the time and invulnerability ignores the value. An unknown type does nothing, so a
// pick-up can carry a single effect.
void ApplyEffect(Player& player, EffectType type, int value, int time) {
    switch (type) {
        case EffectType::speed:
            player.ApplySpeed(value, time);
            break;
        case EffectType::points:
            player.ApplyPoints(value);
            break;
        case EffectType::invulnerability:
            player.ApplyInvulnerability(static_cast<float>(time));
            break;
        case EffectType::level:
            player.ApplyLevel(value, time);
            break;
        case EffectType::unknown:
            break;
    }
}

}  // namespace

void PlayerMove::Start() {
    const GameObject* container = MapContainer.Get();
    platform::TiledMapComponent* found =
        container ? container->GetComponentInChildren<platform::TiledMapComponent>(true) : nullptr;
    if (!found)
        throw std::runtime_error("PlayerMove must be attached to an object that contains the map");
    map = found;
    const platform::Int2 size = found->MapSize();
    mapSize = {found->CellSize().x * static_cast<float>(size.x),
               found->CellSize().y * static_cast<float>(size.y)};
}

void PlayerMove::RemapReferences(const platform::CloneMap& cloneMap) {
    cloneMap.Remap(joystick);
    cloneMap.Remap(MapContainer);
    cloneMap.Remap(effects);
    cloneMap.Remap(abilityTimer);
}

const platform::AxisSource* PlayerMove::Joystick() const {
    // The cast gives null both for an unset joystick and for a component that is no axis source,
    // and Update then reads the keyboard alone.
    return dynamic_cast<const platform::AxisSource*>(joystick.Get());
}

Player* PlayerMove::GetPlayer() const {
    return Owner().GetComponent<Player>();
}

Vec2 PlayerMove::BodySize() const {
    // The composite collider is preferred, and another collider is used only if there is none.
    // With neither, the size is zero and the hovering items are placed as for a body without
    // extent.
    const platform::Collider* collider = Owner().GetComponent<platform::CompositeCollider>();
    if (!collider)
        collider = Owner().GetComponent<platform::Collider>();
    return collider ? collider->GetBounds().Size() : Vec2{};
}

void PlayerMove::Update() {
    if (!handleInput)
        return;
    const Input& input = Input::Of(GetEngine());
    const platform::AxisSource* stick = Joystick();
    const float keyVertical = input.GetAxisRaw(Input::VERTICAL);
    const float keyHorizontal = input.GetAxisRaw(Input::HORIZONTAL);
    const float vertical = keyVertical != 0.0f ? keyVertical : (stick ? stick->Vertical() : 0.0f);
    const float horizontal = keyHorizontal != 0.0f ? keyHorizontal : (stick ? stick->Horizontal() : 0.0f);
    movement = {horizontal, vertical};
    if (auto* animator = Owner().GetComponentInChildren<platform::Animator>())
        animator->SetFloat("Vertical", vertical != 0.0f ? vertical : horizontal);
    PlaceHoveringWidgets();
}

void PlayerMove::PlaceHoveringWidgets() {
    const platform::Vec3 position = Owner().Position();
    if (auto* panel = dynamic_cast<PlayerEffectsPanel*>(effects.Get()))
        PlacePanel(*panel, position, BodySize());
    if (auto* timer = dynamic_cast<PlayerAbilityTimer*>(abilityTimer.Get()))
        timer->SetPosition(position, BodySize());
}

Vec2 PlayerMove::ClampToMap(Vec2 point) const {
    point.x = std::clamp(point.x, MAP_MARGIN, std::max(MAP_MARGIN, mapSize.x - MAP_MARGIN));
    point.y = std::clamp(point.y, std::min(-MAP_MARGIN, MAP_MARGIN - mapSize.y), -MAP_MARGIN);
    return point;
}

void PlayerMove::FixedUpdate() {
    if (!handleInput)
        return;
    Rigidbody* body = Owner().GetComponent<Rigidbody>();
    const Player* player = GetPlayer();
    if (!body || !player)
        return;
    const Input& input = Input::Of(GetEngine());
    // Scaled for this step only, so several steps in one frame do not compound it.
    Vec2 steer = movement;
    if (input.GetAxisRaw(Input::HORIZONTAL) != 0.0f && input.GetAxisRaw(Input::VERTICAL) != 0.0f)
        steer = steer * KEYBOARD_DIAGONAL;
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    const Vec2 current = body->Position();
    const Vec2 target = ClampToMap(current + steer * player->Speed() * dt);
    body->MovePosition(target);
    if (movement.x * movement.x + movement.y * movement.y < STILL) {
        body->SetConstraints(body->Constraints() | Rigidbody::FREEZE_ROTATION);
        return;
    }
    body->SetConstraints(body->Constraints() & static_cast<uint8_t>(~Rigidbody::FREEZE_ROTATION));
    const float heading = math::HeadingDegrees(current, target);
    body->MoveRotation(math::LerpAngle(body->Rotation(), heading, dt * TURN_RATE));
}

void PlayerMove::OnCollisionEnter(const platform::Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other)
        return;
    if (NPC* npc = other->GetComponent<NPC>()) {
        if (Player* player = GetPlayer())
            player->ContactWith(*npc);
        return;
    }
    // An object with properties of its own ends the search here, even when it has no pointer and
    // nothing is picked up.
    if (const auto props = TiledProperties::Of(*other)) {
        if (props->pointer > 0)
            PickUp(props->pointer, *other);
        return;
    }
    // For a decoration the properties sit on the parent, and the grandparent holds the layers to
    // shake. The loop below takes all its direct children that are tile layers.
    const GameObject* parent = other->Parent();
    const GameObject* group = parent ? parent->Parent() : nullptr;
    if (!group)
        return;
    const std::optional<TiledProperties> parentProps = TiledProperties::Of(*parent);
    if (!parentProps || !parentProps->shakeSiblingsOnCollide)
        return;
    for (size_t i = 0; i < group->ChildCount(); ++i) {
        GameObject& layer = group->Child(i);
        const auto* kind = layer.GetComponent<platform::TiledLayerComponent>();
        if (!kind || kind->Kind() != platform::TiledLayerKind::Tile)
            continue;
        // Added on the first hit and reused on later ones, so a layer does not gather several
        // shakes.
        Shake* shake = layer.GetComponent<Shake>();
        if (!shake)
            shake = &layer.AddComponent<Shake>();
        shake->DoShake();
    }
}

// `touched` is the object that was hit, while `holder` is the map object whose properties describe
// the effects. If either the holder or the player is not found, nothing changes.
void PlayerMove::PickUp(int pointer, GameObject& touched) {
    const platform::TiledMapComponent* mapComponent = map.Get();
    GameObject* holder = mapComponent ? mapComponent->FindMapObject(pointer) : nullptr;
    Player* player = GetPlayer();
    if (!holder || !player)
        return;
    const std::optional<TiledProperties> props = TiledProperties::Of(*holder);
    if (!props)
        return;
    // A required level of 0 means the object gives nothing. With a required level of 3, a level 2
    // player leaves it in place and can return for it later.
    if (props->effect_level == 0 || player->Level() < props->effect_level)
        return;
    // Both objects are switched off only after all checks have passed, and before the effects are
    // applied.
    touched.SetActive(false);
    holder->SetActive(false);
    if (auto* sounds = Owner().GetComponent<PlayerSounds>())
        sounds->Effect();
    ApplyEffect(*player, props->effect_type, props->effect_value, props->effect_time);
    ApplyEffect(*player, props->effect2_type, props->effect2_value, props->effect2_time);
}

// Applies to any body that parts from the player, without checking that it is a creature.
void PlayerMove::OnCollisionExit(const platform::Collision& collision) {
    // Creatures pushed by the player stop drifting.
    if (Rigidbody* body = collision.rigidbody) {
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
}

}  // namespace rv
