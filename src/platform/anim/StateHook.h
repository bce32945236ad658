// Game code attached to one state of an animator: told when the state is entered and left.
// Each animator holds its own copies (a copied object gets copied hooks).
#pragma once

#include <memory>
#include <string>

namespace rv::platform {

class Animator;

struct StateInfo {
    std::string name;
    float length = 0.0f;  // seconds, at the state's and the animator's speed
    float normalizedTime = 0.0f;
};

class StateHook {
public:
    virtual ~StateHook() = default;
    virtual std::unique_ptr<StateHook> Clone() const = 0;
    virtual void OnStateEnter(Animator&, const StateInfo&) {}
    virtual void OnStateExit(Animator&, const StateInfo&) {}
};

// Gives a hook type its Clone(): class DisableOnExit : public StateHookOf<DisableOnExit> { ... };
template <class Derived>
class StateHookOf : public StateHook {
public:
    std::unique_ptr<StateHook> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace rv::platform
