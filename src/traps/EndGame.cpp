#include "traps/EndGame.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"

namespace rv {

bool EndGame::IsEatableBy(const Player& player) const {
    return player.hasReachedMaxScore();
}

void EndGame::Start() {
    const platform::CircleCollider* largest = nullptr;
    for (const auto* circle : Owner().GetComponentsInChildren<platform::CircleCollider>(true))
        if (!largest || circle->Radius() > largest->Radius())
            largest = circle;
    const platform::GameObject* proto = eatableFlag.Get();
    if (!largest || !proto) {
        platform::Log::Info("EndGame: no circle collider or marker, the gate shows no marker");
        return;
    }
    const platform::Vec3 at = largest->Owner().Position();
    const platform::Vec2 centre = platform::Vec2{at.x, at.y} + largest->Offset();
    platform::GameObject& marker = GetEngine().Instantiate(*proto, centre, 0.0f, &Owner());
    const auto* gate = Owner().GetComponentInChildren<platform::SpriteRenderer>(true);
    if (auto* sprite = marker.GetComponent<platform::SpriteRenderer>(); sprite && gate) {
        sprite->sortingLayerName = gate->sortingLayerName;
        sprite->sortingOrder = gate->sortingOrder + MARKER_ORDER_ABOVE;
    }
}

void EndGame::OnCollisionEnter(const platform::Collision& collision) {
    const Player* player = collision.gameObject ? collision.gameObject->GetComponent<Player>() : nullptr;
    if (player && player->hasReachedMaxScore())
        GetEngine().Destroy(Owner());
}

}  // namespace rv
