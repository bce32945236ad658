#include "player/ArcAreaScale.h"

#include <cmath>

#include "level/SortingLayer.h"
#include "npc/NPC.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/LineRenderer.h"
#include "player/Player.h"
#include "player/PlayerAbility.h"

namespace rv {

using platform::GameObject;
using platform::Vec2;
namespace math = platform::math;

float ArcAreaScale::Scale() const {
    const Player* p = player.Get();
    return p ? p->Owner().LocalScale().x : 0.0f;
}

void ArcAreaScale::Start() {
    GameObject& self = Owner();
    const float s = Scale();
    self.SetLocalScale({0.0f, 0.0f, 1.0f});
    auto* line = self.GetComponent<platform::LineRenderer>();
    if (!line)
        line = &self.AddComponent<platform::LineRenderer>();
    const platform::Color grey{COLOR, COLOR, COLOR, OPACITY};
    line->startColor = line->endColor = grey;
    line->width = Width();
    line->sortingLayerName = SortingLayer::Name(DRAW_LAYER);
    line->sortingOrder = DRAW_ORDER;
    // The points run clockwise from the wave's up; turned back by half the opening, the sector
    // is centred on the direction it was cast in.
    self.SetRotation(self.Rotation() + angle / 2.0f);
    line->points.clear();
    for (int k = 0; k <= SEGMENTS; ++k) {
        const float a = static_cast<float>(k) * angle / static_cast<float>(SEGMENTS) * math::DEG2RAD;
        line->points.push_back(Vec2{std::sin(a), std::cos(a)} * s);
    }
    area = BuildArea();
}

std::optional<std::vector<Vec2>> ArcAreaScale::BuildArea() const {
    if (angle >= 180.0f || angle <= 0.0f)
        return std::nullopt;
    const GameObject& self = Owner();
    const Vec2 c = self.Position().XY();
    const Vec2 up = self.Up();
    const float d = Distance();
    const Vec2 p1 = c + up * d;
    const Vec2 p2 = c + math::Rotate(up, -angle) * d;
    // The point of the circle in the direction of the middle of a and b.
    auto onCircle = [&](Vec2 a, Vec2 b) {
        const Vec2 mid = (a + b) * 0.5f - c;
        return mid.SqrLength() > 0.0f ? c + mid.Normalized() * d : a;
    };
    const Vec2 m = onCircle(p1, p2);
    return std::vector<Vec2>{c, p1, onCircle(p1, m), m, onCircle(p2, m), p2};
}

void ArcAreaScale::Update() {
    GameObject& self = Owner();
    if (timeSpent >= TIME) {
        if (!self.IsDestroyPending())
            GetEngine().Destroy(self);
        return;
    }
    if (timeSpent >= TIME / 2.0f && !freezed) {
        freezed = true;
        FreezeCreatures();
        return;
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    const float r = Radius();
    if (r > 0.0f) {
        const float grow = dt * (Distance() - Width() / 2.0f) / r / TIME;
        const platform::Vec3 s = self.LocalScale();
        self.SetLocalScale({s.x + grow, s.y + grow, s.z});
    }
    timeSpent += dt;
}

void ArcAreaScale::FreezeCreatures() {
    Player* p = player.Get();
    if (!p)
        return;
    // An opening of 0 or less has no sector at all.
    if (angle <= 0.0f) {
        platform::Log::Info("ArcAreaScale: no opening, nothing frozen");
        return;
    }
    auto& physics = platform::PhysicsWorld::Of(GetEngine());
    std::vector<platform::Collider*> found;
    if (area) {
        // The query shape lives in world space: an object of its own at the origin, gone at once.
        GameObject& probe = Owner().GetScene()->CreateObject("ArcArea");
        auto& polygon = probe.AddComponent<platform::PolygonCollider>(*area);
        polygon.SetTrigger(true);
        found = physics.OverlapCollider(polygon);
        polygon.SetEnabled(false);
        GetEngine().Destroy(probe);
    } else {
        found = physics.OverlapCircleAll(Owner().Position().XY(), Distance());
    }
    for (platform::Collider* collider : found) {
        NPC* npc = collider->Owner().GetComponent<NPC>();
        if (!npc || PlayerAbility::IsCart(*npc) || npc->GetNPCData().isDying)
            continue;
        const float time = npc->CanBeKilledBy(*p) ? freezeTimeRegular : freezeTimeBigger;
        if (time > 0.0f)
            npc->Freeze(time);
    }
}

}  // namespace rv
