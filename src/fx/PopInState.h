// A UI object's pop while its animator is in one state: it grows from `fromScale` to `toScale`
// and rises `rise` reference pixels onto its place, then its graphic fades over the state's last
// `fadeShare`. Outside the state it keeps the pop's first look, so the frame the state starts
// on (the animator advances after this) already shows it; pair it with ShowInState to hide it
// there.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"

namespace rv {

class PopInState : public platform::ComponentOf<PopInState> {
public:
    PopInState() = default;
    explicit PopInState(std::string state) : state(std::move(state)) {}

    std::string state;
    float fromScale = 0.8f;
    float toScale = 1.2f;
    float rise = 16.0f;
    float fadeShare = 0.4f;

    void Start() override;
    void Update() override;

private:
    void Apply(float t);

    platform::Vec2 place{};
    float alpha = 1.0f;
};

}  // namespace rv
