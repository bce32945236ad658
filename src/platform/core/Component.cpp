/*
 * Moves a component through its lifecycle as it is switched or its object enters and leaves play.
 * The enabledSent flag means that OnEnable went out and OnDisable is still owed, which keeps the
 * two paired. It changes before the hook runs, so a hook that switches the component again, or
 * fails, meets the right state.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace rv::platform {

Engine& Component::GetEngine() const {
    return owner->GetEngine();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && owner->InPlay() && !destroyed;
}

void Component::SetEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    // Out of play only the flag is stored; Activate sends OnEnable later if it is still set.
    if (!owner || !owner->InPlay() || destroyed)
        return;
    Engine& engine = GetEngine();
    if (value) {
        enabledSent = true;
        engine.Call(*this, "OnEnable", [this] { OnEnable(); });
        if (!started)
            engine.QueueStart(*this);
    } else if (enabledSent) {
        enabledSent = false;
        engine.Call(*this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::Activate() {
    if (destroyed)
        return;
    Engine& engine = GetEngine();
    // Awake is sent once, and even to a disabled component.
    if (!awoken) {
        awoken = true;
        engine.Call(*this, "Awake", [this] { Awake(); });
    }
    // Awake may have switched the object or this component off again.
    if (enabled && !enabledSent && owner->InPlay() && !destroyed) {
        enabledSent = true;
        engine.Call(*this, "OnEnable", [this] { OnEnable(); });
        if (!started)
            engine.QueueStart(*this);
    }
}

void Component::Deactivate() {
    if (enabledSent) {
        enabledSent = false;
        GetEngine().Call(*this, "OnDisable", [this] { OnDisable(); });
    }
    // SetEnabled does not call this, so switching off a component alone leaves its routines to run
    // until here.
    StopRoutines();
}

void Component::StartRoutine(Routine routine) {
    // A routine of a component that is not running would never end: it is not started.
    if (!owner || !owner->InPlay() || destroyed)
        return;
    GetEngine().Routines().Start(this, std::move(routine));
}

size_t Component::RunningRoutines() const {
    return owner ? GetEngine().Routines().CountOf(this) : 0;
}

void Component::StopRoutines() {
    if (owner)
        GetEngine().Routines().StopAll(this);
}

}  // namespace rv::platform
