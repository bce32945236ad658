// What the three effect classes share: a fixed duration, a clock, a tag and the mute flag.
// Constructors follow the game's three forms: (time, value, tag), (time, value, mute) with the
// tag "default", and (time, value, mute, tag).
#pragma once

#include <string>

#include "npc/IPlayerAppliedEffect.h"

namespace rv {

template <class Derived>
class PlayerTimedEffect : public IPlayerAppliedEffect {
public:
    static inline const std::string DEFAULT_TAG = "default";

    void Update(float deltaTime) override { timer += deltaTime; }
    bool IsActive() const override { return timer < duration; }
    float SpeedChange() const override { return 0.0f; }
    int SizeChange() const override { return 0; }
    bool HasInvulnerability() const override { return false; }
    const std::string& Tag() const override { return tag; }
    bool Muted() const override { return muted; }
    std::unique_ptr<IPlayerAppliedEffect> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    float Duration() const { return duration; }
    float Timer() const { return timer; }

protected:
    PlayerTimedEffect(float time, bool mute, std::string tag_)
        : duration(time), tag(std::move(tag_)), muted(mute) {}

private:
    float duration;
    float timer = 0.0f;
    std::string tag;
    bool muted;
};

}  // namespace rv
