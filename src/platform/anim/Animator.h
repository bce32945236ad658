// Runs an animator controller on its object: holds the parameter values and the current
// state, fires transitions, calls state hooks and shows the state's frames on the object's
// sprite renderer. Advances after the frame updates (in LateUpdate) by scaled time, so it
// is frozen at time scale 0; disabled, it stands still.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateHook.h"
#include "platform/core/Component.h"

namespace rv::platform {

class Animator final : public ComponentOf<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // A copy has its own hooks and starts from the controller's default state.
    Animator(const Animator& other);

    // Resets the parameters and enters the default state at the next advance.
    void SetController(std::shared_ptr<const AnimatorController> value);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    // Stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Switches to the state now (exit and enter hooks run), at the given normalised time.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& state) const { return CurrentStateName() == state; }
    // Time in the state over its length: 0.5 halfway, past 1 after the first loop.
    float NormalizedTime() const;
    // Seconds the current state lasts at the current speeds.
    float CurrentStateLength() const;
    StateInfo CurrentStateInfo() const;
    int CurrentFrame() const;

    void AddStateHook(const std::string& state, std::unique_ptr<StateHook> hook);
    template <class T, class... Args>
    T& AddStateHook(const std::string& state, Args&&... args) {
        auto hook = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *hook;
        AddStateHook(state, std::move(hook));
        return ref;
    }

    // One step of `dt` scaled seconds; what LateUpdate does with the frame's delta.
    void Advance(float dt);

    void Start() override;
    void LateUpdate() override;

    float speed = 1.0f;

private:
    const AnimatorController::State* Current() const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void Enter(const AnimatorController::State& state, float normalizedTime);
    void ApplyFrame();
    float Param(const std::string& name, AnimatorController::ParameterType type) const;
    bool SetParam(const std::string& name, AnimatorController::ParameterType type, float value);

    std::shared_ptr<const AnimatorController> controller;
    std::map<std::string, float> values;
    const AnimatorController::State* current = nullptr;
    float stateTime = 0.0f;
    std::vector<std::pair<std::string, std::unique_ptr<StateHook>>> hooks;
    mutable std::set<std::string> warned;
};

}  // namespace rv::platform
