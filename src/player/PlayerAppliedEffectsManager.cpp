/*
 * Folds a list of timed effects into one speed percentage, one size offset and one invulnerability
 * flag. Each Update runs Sum twice, first moved ahead to choose the panel's icons, then moved back
 * so the totals kept between frames are those of the present. AddEffect only stores the effect, so
 * the totals first include it at the next Update.
 */
#include "player/PlayerAppliedEffectsManager.h"

#include <algorithm>

#include "player/IPlayerEffectDelegate.h"
#include "player/PlayerEffectsPanel.h"

namespace rv {

using Icon = PlayerEffectsPanel::EffectType;

PlayerAppliedEffectsManager::PlayerAppliedEffectsManager(IPlayerEffectDelegate* d) : viewDelegate(d) {}

// The effects are cloned with their clocks, and the copy gets no delegate, so it leaves the panel
// alone until SetDelegate is called.
PlayerAppliedEffectsManager::PlayerAppliedEffectsManager(const PlayerAppliedEffectsManager& other)
    : speed(other.speed),
      size(other.size),
      hasInvulnerability(other.hasInvulnerability),
      viewDelegate(nullptr) {
    for (const auto& e : other.effects)
        effects.push_back(e->Clone());
}

PlayerAppliedEffectsManager& PlayerAppliedEffectsManager::operator=(
    const PlayerAppliedEffectsManager& other) {
    if (this != &other) {
        // Cloning into a temporary first means that a throw leaves this object unchanged. The
        // delegate is not taken over: this object keeps its own.
        PlayerAppliedEffectsManager copy(other);
        speed = copy.speed;
        size = copy.size;
        hasInvulnerability = copy.hasInvulnerability;
        effects = std::move(copy.effects);
    }
    return *this;
}

void PlayerAppliedEffectsManager::AddEffect(std::unique_ptr<IPlayerAppliedEffect> effect, bool replace) {
    if (!effect)
        return;
    if (replace) {
        auto it =
            std::find_if(effects.begin(), effects.end(), [&](const auto& e) { return e->SameAs(*effect); });
        if (it != effects.end())
            effects.erase(it);
    }
    // Read before the move below, which leaves `effect` null.
    const bool showShield = !effect->Muted() && effect->HasInvulnerability();
    effects.push_back(std::move(effect));
    if (showShield && viewDelegate)
        if (PlayerEffectsPanel* panel = viewDelegate->GetPlayerEffectsPanel())
            panel->AddEffect(Icon::shield);
}

bool PlayerAppliedEffectsManager::HasEffect(const IPlayerAppliedEffect& effect) const {
    return std::any_of(effects.begin(), effects.end(), [&](const auto& e) { return e->SameAs(effect); });
}

void PlayerAppliedEffectsManager::Sum(float advance) {
    speed = 0.0f;
    size = 0;
    hasInvulnerability = false;
    for (auto& e : effects) {
        // Expired effects are advanced too, so that the negative pass can bring them back. With a
        // duration of 5 and a clock at 3.1, the first pass sees 5.1 and hides the icon, the second
        // sees 3.1 and still counts the effect.
        e->Update(advance);
        if (!e->IsActive())
            continue;
        speed += e->SpeedChange();
        size += e->SizeChange();
        hasInvulnerability = hasInvulnerability || e->HasInvulnerability();
    }
}

void PlayerAppliedEffectsManager::Update(float deltaTime) {
    Sum(deltaTime + ICON_LOOK_AHEAD);
    if (PlayerEffectsPanel* panel = viewDelegate ? viewDelegate->GetPlayerEffectsPanel() : nullptr) {
        // Opposite effects that cancel out, such as 20 and -20, give 0 here and remove both icons.
        if (speed <= 0.0f)
            panel->RemoveEffect(Icon::speedup);
        if (speed >= 0.0f)
            panel->RemoveEffect(Icon::slowdown);
        if (speed > 0.0f)
            panel->AddEffect(Icon::speedup);
        if (speed < 0.0f)
            panel->AddEffect(Icon::slowdown);
        if (!hasInvulnerability)
            panel->RemoveEffect(Icon::shield);
    }
    Sum(-ICON_LOOK_AHEAD);
    // Must follow the second Sum: after the first one, effects with up to 2 seconds left would be
    // dropped.
    std::erase_if(effects, [](const auto& e) { return !e->IsActive(); });
}

}  // namespace rv
