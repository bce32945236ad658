// Steers the player's body inside the map from the keyboard's arrow axes or the on-screen
// joystick, turns it toward its direction of travel, and dispatches its contacts: creatures
// (eat or get hurt), map pick-ups (effects) and decorations that shake their layer group.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"

namespace rv {

namespace platform {
class AxisSource;
class TiledMapComponent;
}  // namespace platform
class Player;

class PlayerMove : public platform::ComponentOf<PlayerMove> {
public:
    // No closer than this to a map edge.
    static constexpr float MAP_MARGIN = 0.3333f;
    // Both arrow axes held: each is scaled by this.
    static constexpr float KEYBOARD_DIAGONAL = 0.7f;
    static constexpr float TURN_RATE = 5.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionExit(const platform::Collision& collision) override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Applies the pick-up that the map object `pointer` describes, touched through `touched`.
    void PickUp(int pointer, platform::GameObject& touched);
    platform::Vec2 MapSize() const { return mapSize; }
    // `point` held inside the map, MAP_MARGIN from its edges.
    platform::Vec2 ClampToMap(platform::Vec2 point) const;
    // Puts the effects panel and the ability timer by the creature; also while an ability
    // moves it.
    void PlaceHoveringWidgets();

    // This frame's steering, each axis -1 to 1.
    platform::Vec2 movement;
    // The on-screen joystick: a component implementing platform::AxisSource.
    platform::Handle<platform::Component> joystick;
    platform::Handle<platform::GameObject> MapContainer;
    // Optional: the effects panel and the ability timer that hover by the creature.
    platform::Handle<platform::Component> effects;
    platform::Handle<platform::Component> abilityTimer;
    // Off while an ability moves the creature by itself.
    bool handleInput = true;

private:
    const platform::AxisSource* Joystick() const;
    Player* GetPlayer() const;
    // The size of the creature's collider bounds, for placing what hovers by it.
    platform::Vec2 BodySize() const;

    platform::Vec2 mapSize;
    platform::Handle<platform::TiledMapComponent> map;
};

}  // namespace rv
