#include "player/PlayerAbility111.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "player/Player.h"
#include "player/PlayerFireAbility.h"
#include "player/PlayerMove.h"

namespace rv {

using platform::GameObject;
using platform::Vec2;

float PlayerAbility111::Distance() const {
    const Player* player = GetPlayer();
    return player ? player->Owner().LocalScale().x * DISTANCE_PER_SCALE : 0.0f;
}

float PlayerAbility111::FireSpeed() const {
    const Player* player = GetPlayer();
    const PlayerMove* move = GetMove();
    if (!player)
        return BASE_FIRE_SPEED;
    const Vec2 m = move ? move->movement : Vec2{};
    return player->Speed() * std::max(std::abs(m.x), std::abs(m.y)) + BASE_FIRE_SPEED;
}

std::vector<GameObject*> PlayerAbility111::Fireballs() const {
    std::vector<GameObject*> out;
    for (const auto& f : fireballs)
        if (GameObject* o = f.Get(); o && !o->IsDestroyPending())
            out.push_back(o);
    return out;
}

void PlayerAbility111::StartAction() {
    doAction = true;
    SetAbilityFlag(true);
    Player* player = GetPlayer();
    GameObject* model = fireTemplate.Get();
    if (!model)
        platform::Log::Info("PlayerAbility111: no fireball template");
    if (model && player) {
        GameObject& p = player->Owner();
        const int count = std::max(fireNumber(), 1);
        const float step = count > 1 ? fireAngle() / static_cast<float>(count - 1) : 0.0f;
        const float distance = Distance();
        const float speed = FireSpeed();
        auto volley = std::make_shared<FireVolley>();
        for (int i = 0; i < count; ++i) {
            // Counter-clockwise is positive: the first flies left of the facing, then clockwise.
            const float angle = (count > 1 ? fireAngle() / 2.0f : 0.0f) - step * static_cast<float>(i);
            GameObject& fire = GetEngine().Instantiate(*model, p.Parent());
            fire.SetPosition(p.Position());
            fire.SetRotation(p.Rotation() + model->LocalRotation() + angle);
            fire.SetLocalScale(p.LocalScale());
            auto* ball = fire.GetComponent<PlayerFireAbility>();
            if (ball) {
                ball->target = p.Position().XY() + platform::math::Rotate(p.Up(), angle) * distance;
                ball->fireSpeed = speed;
                ball->player = *player;
                ball->volley = volley;
                ball->moveTargetThatCantKill = PushesWhatItCannotEat();
            }
            fire.SetActive(true);
            fireballs.emplace_back(fire);
        }
    }
    actionTime = 0.0f;
}

void PlayerAbility111::DoingAction(float time) {
    actionTime += time;
    const float speed = FireSpeed();
    if (speed <= 0.0f || actionTime > Distance() / speed)
        FinishAction();
}

void PlayerAbility111::FinishAction() {
    doAction = false;
    SetAbilityFlag(false);
    actionTime = 0.0f;
    // Fireballs that arrived or ate something are gone already.
    for (const auto& f : fireballs)
        if (GameObject* o = f.Get(); o && !o->IsDestroyPending())
            GetEngine().Destroy(*o);
    fireballs.clear();
}

void PlayerAbility111::RemapReferences(const platform::CloneMap& map) {
    PlayerAbility::RemapReferences(map);
    map.Remap(fireTemplate);
    fireballs.clear();
}

}  // namespace rv
