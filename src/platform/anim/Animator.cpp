/*
 * Steps an animation state machine and shows the sprite frame that fits its clock. Each LateUpdate
 * hands the scaled frame time to Advance, which moves the state's clock, then either follows one
 * transition or refreshes the frame. The parameter setters only write to a shared map that
 * ConditionsHold reads, so a new value takes effect at the next Advance. State changes from Play,
 * Start and Advance all go through Enter, which runs exit hooks, switches, then runs enter hooks.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace rv::platform {

using Type = AnimatorController::ParameterType;

Animator::Animator(std::shared_ptr<const AnimatorController> c) {
    SetController(std::move(c));
}

Animator::Animator(const Animator& other) : ComponentOf(other), speed(other.speed) {
    // Has to come before the values are copied, because SetController resets them to the
    // controller's defaults.
    SetController(other.controller);
    for (const auto& [state, hook] : other.hooks)
        hooks.emplace_back(state, hook->Clone());
    // Parameter values travel with the copy, as set on the template.
    values = other.values;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    values.clear();
    // This points into the old controller's states, so it must not outlive that controller. No
    // exit hook runs for the state dropped here.
    current = nullptr;
    stateTime = 0.0f;
    if (!controller)
        return;
    // Gives each parameter an entry, so at() in Param finds its key. A trigger starts unset even
    // if the data gives it a default.
    for (const auto& p : controller->parameters)
        values[p.name] = p.type == Type::trigger ? 0.0f : p.defaultValue;
}

float Animator::Param(const std::string& name, Type type) const {
    const AnimatorController::Parameter* p = controller ? controller->FindParameter(name) : nullptr;
    // A wrong type is treated like a missing name: the getters then read 0 or false. The warned
    // set is shared with SetParam and limits the log to one message per name, even for a call made
    // on each frame.
    if (!p || p->type != type) {
        if (warned.insert(name).second)
            Log::Warning("Animator: no parameter '" + name + "' of that type");
        return 0.0f;
    }
    return values.at(name);
}

bool Animator::SetParam(const std::string& name, Type type, float value) {
    const AnimatorController::Parameter* p = controller ? controller->FindParameter(name) : nullptr;
    if (!p || p->type != type) {
        if (warned.insert(name).second)
            Log::Warning("Animator: no parameter '" + name + "' of that type");
        return false;
    }
    values[name] = value;
    return true;
}

void Animator::SetBool(const std::string& n, bool v) {
    SetParam(n, Type::boolean, v ? 1.0f : 0.0f);
}
bool Animator::GetBool(const std::string& n) const {
    return Param(n, Type::boolean) != 0.0f;
}
void Animator::SetFloat(const std::string& n, float v) {
    SetParam(n, Type::floating, v);
}
float Animator::GetFloat(const std::string& n) const {
    return Param(n, Type::floating);
}
void Animator::SetInteger(const std::string& n, int v) {
    // Values of all types share one float map, so integers are exact only up to 16777216 in
    // magnitude.
    SetParam(n, Type::integer, static_cast<float>(v));
}
int Animator::GetInteger(const std::string& n) const {
    return static_cast<int>(Param(n, Type::integer));
}
void Animator::SetTrigger(const std::string& n) {
    SetParam(n, Type::trigger, 1.0f);
}
void Animator::ResetTrigger(const std::string& n) {
    SetParam(n, Type::trigger, 0.0f);
}
bool Animator::HasParameter(const std::string& n) const {
    return controller && controller->FindParameter(n);
}

const AnimatorController::State* Animator::Current() const {
    return current;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string NONE;
    if (current)
        return current->name;
    // Before the first advance the animator already reads as in its default state.
    if (controller)
        return controller->defaultState;
    return NONE;
}

float Animator::CurrentStateLength() const {
    const AnimatorController::State* s = current      ? current
                                         : controller ? controller->FindState(controller->defaultState)
                                                      : nullptr;
    if (!s)
        return 0.0f;
    // A state of length 1 at speed 2, in an animator at speed 2, lasts 1 / 4 = 0.25 seconds. The
    // absolute value keeps the length positive for backward play, and a rate of 0 gives the
    // unscaled length instead of a division by zero.
    float rate = std::abs(s->speed * speed);
    return rate > 0 ? s->length / rate : s->length;
}

float Animator::NormalizedTime() const {
    if (!current)
        return 0.0f;
    // Relies on a length above 0, which FromJson enforces.
    return stateTime / current->length;
}

StateInfo Animator::CurrentStateInfo() const {
    return {CurrentStateName(), CurrentStateLength(), NormalizedTime()};
}

int Animator::CurrentFrame() const {
    if (!current || current->frames.empty())
        return -1;
    const int n = static_cast<int>(current->frames.size());
    float t = NormalizedTime();
    // Looping keeps only the fraction: time 2.75 with 4 frames becomes 0.75 and shows frame 3.
    // Without looping, the same time gives 11, which the clamp holds at the last frame, 3.
    if (current->loop)
        t -= std::floor(t);
    return std::clamp(static_cast<int>(t * n), 0, n - 1);
}

void Animator::AddStateHook(const std::string& state, std::unique_ptr<StateHook> hook) {
    if (hook)
        hooks.emplace_back(state, std::move(hook));
}

void Animator::Enter(const AnimatorController::State& state, float normalizedTime) {
    if (current) {
        // Taken before the switch, so exit hooks see the name and time of the state being left.
        StateInfo left = CurrentStateInfo();
        for (size_t i = 0; i < hooks.size(); ++i)
            if (hooks[i].first == left.name)
                hooks[i].second->OnStateExit(*this, left);
    }
    current = &state;
    stateTime = normalizedTime * state.length;
    StateInfo entered = CurrentStateInfo();
    // By index: a hook may add hooks.
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].first == entered.name)
            hooks[i].second->OnStateEnter(*this, entered);
    ApplyFrame();
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorController::State* s = controller ? controller->FindState(state) : nullptr;
    if (!s) {
        Log::Warning("Animator: no state '" + state + "'");
        return;
    }
    Enter(*s, normalizedTime);
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using Mode = AnimatorController::Condition::Mode;
    for (const auto& c : t.conditions) {
        float v = values.at(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case Mode::isTrue:
                ok = v != 0.0f;
                break;
            case Mode::isFalse:
                ok = v == 0.0f;
                break;
            case Mode::greater:
                ok = v > c.threshold;
                break;
            case Mode::less:
                ok = v < c.threshold;
                break;
            case Mode::equals:
                ok = v == c.threshold;
                break;
            case Mode::notEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok)
            return false;
    }
    // The exit time is a lower bound that must hold together with the conditions. Time is not
    // wrapped for loops, so once 0.9 is passed the test stays true until the state is entered
    // again.
    if (t.exitTime && NormalizedTime() < *t.exitTime)
        return false;
    return true;
}

void Animator::Advance(float dt) {
    if (!controller)
        return;
    // The first step only enters the default state and uses none of dt, so transitions are first
    // tested on the step after it.
    if (!current) {
        Enter(*controller->FindState(controller->defaultState), 0.0f);
        return;
    }
    stateTime += dt * speed * current->speed;
    // Transitions from any state first, then the current state's, in the order given; one per step.
    const AnimatorController::Transition* fire = nullptr;
    // Without the toSelf test, a boolean that stays true would restart the state it leads to on
    // each step.
    for (const auto& t : controller->transitions)
        if (t.from == AnimatorController::ANY_STATE && (t.toSelf || t.to != current->name) &&
            ConditionsHold(t)) {
            fire = &t;
            break;
        }
    if (!fire)
        for (const auto& t : controller->transitions)
            if (t.from == current->name && ConditionsHold(t)) {
                fire = &t;
                break;
            }
    if (fire) {
        // Only the triggers named by the transition that fires are used up; others stay set.
        // Clearing them before Enter means a trigger set again by a hook during the switch is kept
        // for the next step.
        for (const auto& c : fire->conditions)
            if (controller->FindParameter(c.parameter)->type == Type::trigger)
                values[c.parameter] = 0.0f;
        Enter(*controller->FindState(fire->to), 0.0f);
        return;
    }
    ApplyFrame();
}

void Animator::ApplyFrame() {
    int frame = CurrentFrame();
    // A state without frames leaves the renderer's sprite as it was.
    if (frame < 0 || !HasOwner())
        return;
    SpriteRenderer* r = Owner().GetComponent<SpriteRenderer>();
    if (!r)
        r = Owner().GetComponentInChildren<SpriteRenderer>(true);
    if (r)
        r->sprite = current->frames[frame];
}

void Animator::Start() {
    // A state already chosen through Play before this point is kept.
    if (controller && !current)
        Enter(*controller->FindState(controller->defaultState), 0.0f);
}

void Animator::LateUpdate() {
    const Time& time = GetEngine().GetTime();
    // Skips the whole step, so a trigger set while time is stopped waits and can fire once time
    // runs again.
    if (time.TimeScale() <= 0.0f)
        return;
    Advance(time.DeltaTime());
}

}  // namespace rv::platform
