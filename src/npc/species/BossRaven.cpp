/*
 * Drives a raven boss through a timed cycle of flight, landing, walking and taking off. Start()
 * prepares the raven and enters the first state; FixedUpdate() then adds up the time in the
 * current state and calls SetNextState() when its limit is reached. Only the walk state turns on
 * the collider and the raven's own updates; the other states keep both off. The raven and this
 * component share one object, so placing the raven moves the owner too.
 */
#include "npc/species/BossRaven.h"

#include <stdexcept>
#include <string>

#include "npc/NPCMove.h"
#include "npc/NPCPlayer.h"
#include "npc/species/RavenNPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/ViewRect.h"

namespace rv {

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr const char* FADE_KEYWORD = "FADE_ON";
constexpr const char* GO_DOWN_TRIGGER = "GoDown";
constexpr const char* GO_UP_TRIGGER = "GoUp";
constexpr Vec2 LANDING_INSET{2.0f, 2.0f};
// Float steps of 0.02 s add up a hair short of a whole limit.
constexpr float LIMIT_TOLERANCE = 1e-4f;
}  // namespace

const char* BossRaven::Name(State state) {
    switch (state) {
        case State::flight:
            return "flight";
        case State::down:
            return "down";
        case State::walk:
            return "walk";
        case State::up:
            return "up";
    }
    return "?";
}

float BossRaven::TimeInState(State state) const {
    const auto it = timeInState.find(state);
    return it == timeInState.end() ? 0.0f : it->second;
}

// A state without an entry has a limit of 0, which FixedUpdate() takes as already reached, so it
// would be left on the next step.
float BossRaven::StateTimeLimit(State state) const {
    const auto it = stateTimeLimits.find(state);
    return it == stateTimeLimits.end() ? 0.0f : it->second;
}

RavenNPC* BossRaven::Raven() const {
    return HasOwner() ? Owner().GetComponent<RavenNPC>() : nullptr;
}

void BossRaven::Awake() {
    // Held still until its first landing; the raven may be added after this component.
    if (RavenNPC* raven = Raven())
        raven->SetDoUpdates(false);
}

void BossRaven::Start() {
    RavenNPC* raven = Raven();
    if (!raven)
        throw std::runtime_error("BossRaven needs a RavenNPC on its object");
    raven->SetDoUpdates(false);
    platform::GameObject& self = Owner();
    if (auto* renderer = self.GetComponent<platform::Renderer>())
        renderer->GetMaterial().DisableKeyword(FADE_KEYWORD);
    if (auto* collider = self.GetComponent<platform::Collider>())
        collider->SetEnabled(false);
    const Vec3 here = self.Position();
    // A path of one point, where the object stands, gives the raven nowhere to walk.
    raven->Init({Vec2(here.x, here.y)}, "", 0);
    // Begins at the last state so that SetNextState() steps past the end, wraps to index 0 and
    // enters the first state by the normal route.
    stateIndex = static_cast<int>(stateOrder.size()) - 1;
    UpdateStateTimeLimits();
    SetNextState();
}

void BossRaven::UpdateStateTimeLimits() {
    platform::Random& random = GetEngine().GetRandom();
    stateTimeLimits[State::flight] = static_cast<float>(random.Int(FLIGHT_TIME_MIN, FLIGHT_TIME_MAX));
    stateTimeLimits[State::down] = DOWN_TIME;
    stateTimeLimits[State::walk] = static_cast<float>(random.Int(WALK_TIME_MIN, WALK_TIME_MAX));
    stateTimeLimits[State::up] = UP_TIME;
}

void BossRaven::SetNextState() {
    // Clears the time of the state being left, so that it starts from zero in the next cycle. Any
    // overshoot past the limit is dropped.
    timeInState[CurrentState()] = 0.0f;
    ++stateIndex;
    if (stateIndex >= static_cast<int>(stateOrder.size())) {
        stateIndex = 0;
        // New flight and walk times are drawn once per cycle, on the wrap, so the limits do not
        // change within a cycle.
        UpdateStateTimeLimits();
    }
    const State state = CurrentState();
    platform::Log::Info(std::string("newState: ") + Name(state));
    RavenNPC* raven = Raven();
    if (!raven)
        return;
    switch (state) {
        case State::flight:
            Hide(*raven);
            PlaceAt(*raven, FLIGHT_POSITION);
            break;
        case State::down:
            // Placed before the trigger fires, so the landing animation starts at the landing
            // point.
            PlaceOverThePlayer(*raven);
            Hide(*raven);
            FireTrigger(GO_DOWN_TRIGGER);
            break;
        case State::walk:
            // Undoes what Hide() switched off: collider, updates and marker.
            if (auto* collider = Owner().GetComponent<platform::Collider>())
                collider->SetEnabled(true);
            raven->SetDoUpdates(true);
            raven->ToggleEatableMarker();
            break;
        case State::up:
            Hide(*raven);
            FireTrigger(GO_UP_TRIGGER);
            break;
    }
}

void BossRaven::FixedUpdate() {
    RavenNPC* raven = Raven();
    // An eaten raven is on its way out: swooping again would bring it back into play.
    if (!raven || raven->GetNPCData().isDying)
        return;
    // A state not timed before gets an entry of 0 here.
    float& time = timeInState[CurrentState()];
    time += GetEngine().GetTime().FixedDeltaTime();
    if (time + LIMIT_TOLERANCE >= StateTimeLimit(CurrentState()))
        SetNextState();
}

void BossRaven::Hide(RavenNPC& raven) {
    if (auto* collider = Owner().GetComponent<platform::Collider>())
        collider->SetEnabled(false);
    raven.SetDoUpdates(false);
    raven.HideEatableFlag();
}

void BossRaven::PlaceOverThePlayer(RavenNPC& raven) {
    // The first player below LAND_ON_PLAYER_BELOW_LEVEL is landed on; targets that no longer exist
    // are skipped. With no such player the raven lands at a random visible point, and without a
    // camera it stays where it is.
    for (const auto& object : raven.targetsToFollow) {
        const platform::GameObject* o = object.Get();
        const auto* player = o ? o->GetComponent<NPCPlayer>() : nullptr;
        if (player && player->GetLevel() < LAND_ON_PLAYER_BELOW_LEVEL) {
            PlaceAt(raven, player->GetPosition());
            return;
        }
    }
    if (!platform::Camera::Main(GetEngine())) {
        platform::Log::Warning("BossRaven: no camera to land in view of");
        return;
    }
    const platform::ViewRect view = platform::ViewRect::Visible(GetEngine(), LANDING_INSET);
    PlaceAt(raven, Vec3(view.RandomPoint(GetEngine().GetRandom()), 0.0f));
}

void BossRaven::PlaceAt(RavenNPC& raven, Vec3 position) {
    Owner().SetPosition(position);
    // Its standing point goes along, so its own start-up cannot put it back.
    raven.Move().SetNewPath({Vec2(position.x, position.y)}, 0);
}

void BossRaven::FireTrigger(const char* trigger) {
    auto* animator = Owner().GetComponent<platform::Animator>();
    // A missing animator or parameter only skips the animation; the states still advance by time.
    if (animator && animator->HasParameter(trigger))
        animator->SetTrigger(trigger);
}

}  // namespace rv
