#include "player/PlayerAbility12.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "player/Player.h"
#include "player/PlayerMove.h"

namespace rv {

using platform::Rigidbody;
using platform::Vec2;

namespace {

Rigidbody* BodyOf(const Player* player) {
    return player ? player->Owner().GetComponent<Rigidbody>() : nullptr;
}

void Stop(Rigidbody& body) {
    body.SetVelocity({});
    body.SetAngularVelocity(0.0f);
}

}  // namespace

float PlayerAbility12::Duration(float height, float speed) {
    return std::min(height / (SPEED_FACTOR * std::max(speed, MIN_SPEED)), MAX_TIME);
}

float PlayerAbility12::BodyHeight() const {
    Vec2 min, max;
    const auto* renderer = Owner().GetComponent<platform::Renderer>();
    return renderer && renderer->Bounds(min, max) ? max.y - min.y : 0.0f;
}

void PlayerAbility12::StartAction() {
    doAction = true;
    actionTime = 0.0f;
    Player* player = GetPlayer();
    if (PlayerMove* move = player ? player->Owner().GetComponent<PlayerMove>() : nullptr) {
        move->handleInput = false;
        move->movement = {};
    }
    SetAbilityFlag(true);
    if (platform::Animator* animator = CharacterAnimator())
        animator->SetFloat("Vertical", 1.0f);
    if (Rigidbody* body = BodyOf(player)) {
        Stop(*body);
        body->SetConstraints(body->Constraints() | Rigidbody::FREEZE_ROTATION);
    }
}

void PlayerAbility12::DoingAction(float time) {
    actionTime += time;
    Player* player = GetPlayer();
    Rigidbody* body = BodyOf(player);
    if (!body) {
        FinishAction();
        return;
    }
    const float h = BodyHeight();
    const float s = player->Speed();
    const float facing = (body->Rotation() + 90.0f) * platform::math::DEG2RAD;
    const Vec2 current = body->Position();
    const Vec2 ahead = current + Vec2{std::cos(facing), std::sin(facing)} * h;
    // A negative speed would pull the body backwards.
    Vec2 target = platform::math::MoveTowards(current, ahead, SPEED_FACTOR * std::max(s, 0.0f) * time);
    if (PlayerMove* move = player->Owner().GetComponent<PlayerMove>()) {
        target = move->ClampToMap(target);
        move->PlaceHoveringWidgets();
    }
    body->MovePosition(target);
    if (actionTime > Duration(h, s))
        FinishAction();
}

void PlayerAbility12::FinishAction() {
    doAction = false;
    actionTime = 0.0f;
    Player* player = GetPlayer();
    if (PlayerMove* move = player ? player->Owner().GetComponent<PlayerMove>() : nullptr)
        move->handleInput = true;
    SetAbilityFlag(false);
    if (Rigidbody* body = BodyOf(player)) {
        Stop(*body);
        body->SetConstraints(body->Constraints() & static_cast<uint8_t>(~Rigidbody::FREEZE_ROTATION));
    }
}

}  // namespace rv
