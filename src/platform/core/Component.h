// A piece of behaviour on a scene object, with the usual lifecycle:
// Awake when first on an active object in play, OnEnable/OnDisable, Start before the first
// fixed and frame update, FixedUpdate, Update, LateUpdate, OnDestroy.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/CloneMap.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rv::platform {

class GameObject;
class Engine;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    // A copy keeps the enabled flag and nothing of the original's lifecycle.
    Component(const Component& other) : Object(other), enabled(other.enabled) {}
    ~Component() override = default;

    GameObject& Owner() const { return *owner; }
    bool HasOwner() const { return owner != nullptr; }
    Engine& GetEngine() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active and in play.
    bool IsActiveAndEnabled() const;
    bool Started() const { return started; }

    // Runs at once up to the routine's first wait; ends with this component's object.
    void StartRoutine(Routine routine);
    size_t RunningRoutines() const;

    // Each concrete component copies itself for Instantiate (see ComponentOf).
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a tree is copied: point references into the copied tree.
    virtual void RemapReferences(const CloneMap&) {}

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object's (or an ancestor's) position, rotation or scale was written by game code.
    virtual void OnTransformChanged(bool /*scaleChanged*/) {}

    // Physics callbacks, to both objects of a pair.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class GameObject;
    friend class Engine;

    void Activate();
    void Deactivate();
    void StopRoutines();

    GameObject* owner = nullptr;
    size_t listIndex = 0;
    bool enabled = true;
    bool awoken = false;
    bool enabledSent = false;
    bool started = false;
    bool destroyPending = false;
    bool destroyed = false;
};

// Gives a component type its Clone(): class Blinker : public ComponentOf<Blinker> { ... };
// Base may be an abstract component class of the game (ComponentOf<Wolf, NPC>).
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace rv::platform
