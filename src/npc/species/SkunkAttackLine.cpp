#include "npc/species/SkunkAttackLine.h"

#include <algorithm>
#include <cmath>

#include "fx/MusicPlayer.h"
#include "npc/NPC.h"
#include "npc/NPCPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/QueryFilter.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace rv {

using platform::Vec2;
using platform::Vec3;

namespace {
// A vertical aim has no horizontal part to measure an angle against.
constexpr float VERTICAL_EPSILON = 1e-4f;
}  // namespace

float SkunkAttackLine::AngleBetweenVector2(Vec2 a, Vec2 b) {
    const float lengths = a.Length() * b.Length();
    if (lengths < 1e-15f)
        return 0.0f;
    const float dot = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(dot) * platform::math::RAD2DEG;
    return a.x * b.y - a.y * b.x < 0.0f ? -angle : angle;
}

float SkunkAttackLine::LineAngle(Vec3 start, Vec3 end) {
    const float dx = start.x - end.x;
    const float dy = start.y - end.y;
    // The line's own axis is vertical already.
    if (std::fabs(dx) < VERTICAL_EPSILON)
        return 0.0f;
    return AngleBetweenVector2({dx, 0.0f}, {dx, dy}) - 90.0f;
}

SkunkAttackLine& SkunkAttackLine::Instantiate(const SkunkAttackLine& proto, Vec3 start, Vec3 end,
                                              float aimTime) {
    platform::Engine& engine = proto.GetEngine();
    const Vec2 middle((start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f);
    platform::GameObject& copy = engine.Instantiate(proto.Owner(), middle, LineAngle(start, end));
    auto* line = copy.GetComponent<SkunkAttackLine>();
    line->start = start;
    line->end = end;
    line->aimTime = aimTime;
    // The prototype waits inactive in the scene; its copies play.
    copy.SetActive(true);
    return *line;
}

float SkunkAttackLine::Length() const {
    return Vec2::Distance(start.XY(), end.XY());
}

void SkunkAttackLine::SetSkunk(NPCTarget* value) {
    skunk = NPCTargetHandle(value);
}

NPCTarget* SkunkAttackLine::Skunk() const {
    return skunk.Get();
}

void SkunkAttackLine::Awake() {
    materials.clear();
    for (platform::Renderer* r : Owner().GetComponentsInChildren<platform::Renderer>(true)) {
        r->GetMaterial();
        materials.push_back(r->SharedMaterial());
    }
}

void SkunkAttackLine::Start() {
    if (Length() < MIN_LENGTH) {
        // Nothing to fade, bang or hurt along.
        currentState = State::idle;
        GetEngine().Destroy(Owner());
        return;
    }
    SetOpacity(MinOpacity);
    platform::GameObject& self = Owner();
    const Vec3 scale = self.LocalScale();
    self.SetLocalScale({scale.x, Length() / 2.0f, scale.z});
    StartRoutine(UpdateLineOpacity());
    std::vector<platform::GameObject*> parts{&self};
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t c = 0; c < parts[i]->ChildCount(); ++c)
            parts.push_back(&parts[i]->Child(c));
    for (platform::GameObject* part : parts) {
        if (part->Name() == MIDDLE)
            continue;
        auto& box = part->AddComponent<platform::BoxCollider>();
        box.SetTrigger(true);
        box.SetOffset(box.Offset() + Vec2(0.0f, -0.5f));
    }
}

void SkunkAttackLine::SetOpacity(float alpha) {
    for (const auto& m : materials)
        if (m)
            m->color.a = alpha;
}

platform::Routine SkunkAttackLine::UpdateLineOpacity() {
    currentState = State::line;
    float alpha = MinOpacity;
    float elapsed = 0.0f;
    // Without materials the fade is only timed, so the bangs still come after the aim time.
    while (alpha < MaxOpacity && (!materials.empty() || elapsed < aimTime)) {
        co_await platform::NextFrame();
        const float dt = GetEngine().GetTime().DeltaTime();
        elapsed += dt;
        alpha += aimTime > 0.0f ? MaxOpacity * dt / aimTime : MaxOpacity;
        SetOpacity(std::min(alpha, MaxOpacity));
    }
    SetOpacity(MinOpacity);
    StartRoutine(CreateBangs());
    if (bangSound && !(MusicPlayer::Player() && MusicPlayer::Player()->MutedEffects()))
        if (auto* source = Owner().GetComponent<platform::AudioSource>())
            source->PlayOneShot(bangSound);
}

platform::Routine SkunkAttackLine::CreateBangs() {
    const Vec2 from = start.XY();
    const Vec2 direction = (end.XY() - from).Normalized();
    const float length = Length();
    if (const platform::GameObject* proto = protoBang.Get()) {
        for (float i = BANG_SPACING; i <= length; i += BANG_SPACING) {
            const float angle = static_cast<float>(GetEngine().GetRandom().Int(0, 359));
            platform::GameObject& bang = GetEngine().Instantiate(*proto, from + direction * i, angle);
            bang.SetActive(true);
            if (auto* animator = bang.GetComponent<platform::Animator>())
                animator->SetEnabled(true);
            bangs.emplace_back(bang);
            co_await platform::WaitSeconds(0.01f);
        }
    }
    currentState = State::bang;
    co_await platform::WaitSeconds(BANGS_LAST);
    GetEngine().Destroy(Owner());
}

void SkunkAttackLine::FixedUpdate() {
    if (currentState != State::bang)
        return;
    for (platform::Collider* own : Owner().GetComponentsInChildren<platform::Collider>())
        for (platform::Collider* other : own->Overlap(platform::QueryFilter::Solid())) {
            auto* player = other->HasOwner() ? other->Owner().GetComponent<NPCPlayer>() : nullptr;
            if (!player)
                continue;
            player->TakeDamage(DAMAGE, Skunk());
            currentState = State::idle;
            return;
        }
}

void SkunkAttackLine::OnDestroy() {
    // The bangs go with their line; otherwise they pile up attack after attack.
    for (auto& bang : bangs)
        if (platform::GameObject* b = bang.Get())
            GetEngine().Destroy(*b);
    bangs.clear();
}

void SkunkAttackLine::RemapReferences(const platform::CloneMap& map) {
    map.Remap(protoBang);
}

}  // namespace rv
