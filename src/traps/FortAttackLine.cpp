#include "traps/FortAttackLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "npc/NPCTarget.h"
#include "npc/species/HedgehogSpike.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace rv {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float DEGREES = 180.0f / std::numbers::pi_v<float>;
}

float FortAttackLine::AngleBetweenVector2(Vec2 a, Vec2 b) {
    const float product = std::hypot(a.x, a.y) * std::hypot(b.x, b.y);
    if (product < 1e-15f)
        return 0.0f;
    const float angle = std::acos(std::clamp((a.x * b.x + a.y * b.y) / product, -1.0f, 1.0f)) * DEGREES;
    return a.x * b.y - a.y * b.x < 0.0f ? -angle : angle;
}

float FortAttackLine::LineRotation(Vec3 start, Vec3 end) {
    const float dx = start.x - end.x;
    // Straight up or down: the rule below would lay the line across instead.
    if (std::abs(dx) < VERTICAL_EPSILON)
        return 0.0f;
    return AngleBetweenVector2({dx, 0.0f}, {dx, start.y - end.y}) - 90.0f;
}

GameObject& FortAttackLine::Instantiate(const GameObject& proto, Vec3 start, Vec3 end,
                                        platform::Component* fort, float aimTime) {
    const Vec2 middle{(start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f};
    GameObject& copy = platform::Engine::Current().Instantiate(proto, middle, LineRotation(start, end));
    if (auto* line = copy.GetComponent<FortAttackLine>()) {
        line->start = start;
        line->end = end;
        line->fort = fort;
        line->aimTime = aimTime;
    }
    return copy;
}

GameObject* FortAttackLine::InstantiateBetweenPoints(const GameObject& proto, platform::Component* fort,
                                                     float aimTime) {
    const auto* line = proto.GetComponent<FortAttackLine>();
    const GameObject* from = line ? line->startPoint.Get() : nullptr;
    const GameObject* to = line ? line->endPoint.Get() : nullptr;
    if (!from || !to)
        return nullptr;
    return &Instantiate(proto, from->Position(), to->Position(), fort, aimTime);
}

void FortAttackLine::RemapReferences(const platform::CloneMap& map) {
    map.Remap(fort);
    map.Remap(protoArrows);
    map.Remap(startPoint);
    map.Remap(endPoint);
}

void FortAttackLine::Awake() {
    materials.clear();
    for (platform::Renderer* r : Owner().GetComponentsInChildren<platform::Renderer>(true))
        materials.emplace_back(r);
}

float FortAttackLine::Opacity() const {
    for (auto it = materials.rbegin(); it != materials.rend(); ++it)
        if (platform::Renderer* r = it->Get())
            return r->GetMaterial().color.a;
    return MinOpacity;
}

void FortAttackLine::SetOpacity(float alpha) {
    for (const auto& m : materials)
        if (platform::Renderer* r = m.Get())
            r->GetMaterial().color.a = alpha;
}

void FortAttackLine::Start() {
    const float length = std::hypot(end.x - start.x, end.y - start.y);
    if (length < MIN_LENGTH)
        return;
    SetOpacity(MinOpacity);
    if (aimTime > 0.0f) {
        Vec3 scale = Owner().LocalScale();
        scale.y = length / 2.0f;
        Owner().SetLocalScale(scale);
        StartRoutine(Fade());
    } else {
        PlayAttackSound();
        FireVolley();
    }
}

platform::Routine FortAttackLine::Fade() {
    for (;;) {
        if (Opacity() >= MaxOpacity) {
            SetOpacity(MinOpacity);
            PlayAttackSound();
            FireVolley();
            co_return;
        }
        const float step = MaxOpacity * GetEngine().GetTime().DeltaTime() / aimTime;
        for (const auto& m : materials)
            if (platform::Renderer* r = m.Get())
                r->GetMaterial().color.a += step;
        co_await platform::NextFrame();
    }
}

void FortAttackLine::PlayAttackSound() {
    if (!attackSound)
        return;
    if (auto* source = Owner().GetComponent<platform::AudioSource>())
        source->PlayOneShot(attackSound);
}

void FortAttackLine::FireVolley() {
    const GameObject* proto = protoArrows.Get();
    if (!proto)
        return;
    const float rotation = std::atan2(end.y - start.y, end.x - start.x) * DEGREES - 90.0f;
    GameObject& volley = GetEngine().Instantiate(*proto, Vec2(start.x, start.y), rotation, Owner().Parent());
    auto& flight = volley.AddComponent<HedgehogSpike>();
    flight.speed = VOLLEY_SPEED;
    flight.damage = VOLLEY_DAMAGE;
    flight.destination = end;
    flight.SetHedgehog(dynamic_cast<NPCTarget*>(fort.Get()));
    flight.onDestroy = [line = platform::Handle<GameObject>(Owner())] {
        if (GameObject* o = line.Get())
            platform::Engine::Current().Destroy(*o);
    };
    flight.SetEnabled(true);
}

}  // namespace rv
