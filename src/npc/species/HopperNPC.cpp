/*
 * Alternates a hopper between a frozen, solid rest and a free flight in which its collider is a
 * trigger, so it passes over obstacles. The two movement hooks switch body, animator, collider and
 * sprite together. Trigger contacts feed one shared flag, isBlockedByObstacle: a blocking map
 * obstacle sets it and makes the hopper solid mid-flight, and the next take-off reads it to choose
 * between trigger and solid.
 */
#include "npc/species/HopperNPC.h"

#include <algorithm>
#include <vector>

#include "level/SortingLayer.h"
#include "npc/Species.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tiled/TiledMapComponent.h"

namespace rv {

namespace {
constexpr const char* IN_FLIGHT = "InFlight";
constexpr int FLIGHT_ORDER = 32000;
constexpr int REST_ORDER = 9990;
}  // namespace

void HopperNPC::Start() {
    // The base start comes first, so the random timer below is the value that remains.
    NPC::Start();
    // Hoppers of one kind do not move in step.
    timerBetweenMoves = GetEngine().GetRandom().Float(0.0f, DelayBetweenMoves());
}

void HopperNPC::OnMovementAfterDelay() {
    platform::GameObject& self = Owner();
    if (auto* body = self.GetComponent<platform::Rigidbody>())
        body->SetConstraints(platform::Rigidbody::FREEZE_NONE);
    if (auto* animator = self.GetComponent<platform::Animator>())
        animator->SetBool(IN_FLIGHT, true);
    // A hopper still blocked takes off solid; as a trigger it would fly straight through the
    // obstacle it is touching.
    if (auto* collider = self.GetComponent<platform::Collider>())
        collider->SetTrigger(!isBlockedByObstacle);
    if (GetSpecies().drawsAboveAllInFlight)
        if (auto* sprite = self.GetComponent<platform::SpriteRenderer>()) {
            sprite->sortingLayerName = SortingLayer::Layer6;
            sprite->sortingOrder = FLIGHT_ORDER;
        }
}

void HopperNPC::OnDelayBetweenMoves() {
    platform::GameObject& self = Owner();
    // Freezing the body keeps a resting hopper from being pushed along by contacts.
    if (auto* body = self.GetComponent<platform::Rigidbody>())
        body->SetConstraints(platform::Rigidbody::FREEZE_ALL);
    if (auto* animator = self.GetComponent<platform::Animator>())
        animator->SetBool(IN_FLIGHT, false);
    // Solid at rest whatever the flag says; the flag itself is kept for the next take-off.
    if (auto* collider = self.GetComponent<platform::Collider>())
        collider->SetTrigger(false);
    if (GetSpecies().drawsAboveAllInFlight)
        if (auto* sprite = self.GetComponent<platform::SpriteRenderer>()) {
            sprite->sortingLayerName = SortingLayer::Layer3;
            sprite->sortingOrder = REST_ORDER;
        }
}

bool HopperNPC::IsBlockingObstacle(const platform::Collider& other) const {
    const auto* own = Owner().GetComponent<platform::Collider>();
    // Only colliders under a tiled map count, so other NPCs and players never block a flight.
    if (!own || !other.HasOwner() || !other.Owner().GetComponentInParent<platform::TiledMapComponent>())
        return false;
    return platform::PhysicsWorld::Of(GetEngine()).LayersCollide(other.Layer(), own->Layer());
}

void HopperNPC::OnTriggerEnter(platform::Collider& other) {
    NPC::OnTriggerEnter(other);
    if (!IsBlockingObstacle(other))
        return;
    // The flag is set before the collider turns solid, because that switch can itself end the
    // contact and lead to OnTriggerExit.
    isBlockedByObstacle = true;
    if (auto* collider = Owner().GetComponent<platform::Collider>())
        collider->SetTrigger(false);
}

void HopperNPC::OnTriggerExit(platform::Collider& other) {
    NPC::OnTriggerExit(other);
    if (!IsBlockingObstacle(other))
        return;
    // Turning solid against the obstacle ends the trigger contact too; it has left the
    // obstacle only once they no longer overlap.
    const auto* own = Owner().GetComponent<platform::Collider>();
    const std::vector<platform::Collider*> overlapping =
        own ? own->Overlap() : std::vector<platform::Collider*>{};
    // Still overlapping means the exit came from the switch to solid, so the flag stays.
    if (std::find(overlapping.begin(), overlapping.end(), &other) == overlapping.end())
        isBlockedByObstacle = false;
}

}  // namespace rv
