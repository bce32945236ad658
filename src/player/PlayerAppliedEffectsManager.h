// The player's timed effects: summed every frame, with the effects panel kept in step.
// The panel looks 2 seconds ahead, so an icon goes away before its effect ends.
#pragma once

#include <memory>
#include <vector>

#include "npc/IPlayerAppliedEffect.h"

namespace rv {

class IPlayerEffectDelegate;

class PlayerAppliedEffectsManager {
public:
    static constexpr float ICON_LOOK_AHEAD = 2.0f;

    explicit PlayerAppliedEffectsManager(IPlayerEffectDelegate* viewDelegate = nullptr);
    PlayerAppliedEffectsManager(const PlayerAppliedEffectsManager& other);
    PlayerAppliedEffectsManager& operator=(const PlayerAppliedEffectsManager& other);

    void SetDelegate(IPlayerEffectDelegate* d) { viewDelegate = d; }
    // With `replace`, the first equal effect is removed before this one is added.
    void AddEffect(std::unique_ptr<IPlayerAppliedEffect> effect, bool replace);
    // An equal effect is attached (active, or not yet dropped).
    bool HasEffect(const IPlayerAppliedEffect& effect) const;
    void Update(float deltaTime);
    float ApplySpeedEffect(float regularSpeed) const { return regularSpeed + regularSpeed / 100.0f * speed; }
    int ApplySizeEffect(int regularSize) const { return regularSize + size; }
    bool HasInvulnerability() const { return hasInvulnerability; }

    float Speed() const { return speed; }
    int Size() const { return size; }
    size_t EffectCount() const { return effects.size(); }

private:
    void Sum(float advance);

    float speed = 0.0f;
    int size = 0;
    bool hasInvulnerability = false;
    std::vector<std::unique_ptr<IPlayerAppliedEffect>> effects;
    IPlayerEffectDelegate* viewDelegate = nullptr;
};

}  // namespace rv
