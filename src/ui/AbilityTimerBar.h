// The ability's cool-down bar that hovers below the player: a dark track with a light fill
// growing from the left, shown only while the ability cools down.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "player/PlayerAbilityTimer.h"

namespace rv {

namespace platform {
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace platform

class AbilityTimerBar : public platform::ComponentOf<AbilityTimerBar>, public PlayerAbilityTimer {
public:
    static constexpr float WIDTH = 0.8f;
    static constexpr float HEIGHT = 0.1f;

    // A bar in `scene`, drawn over the map on `sortingLayer`.
    static AbilityTimerBar& Create(platform::Scene& scene, const std::string& sortingLayer);

    void SetPosition(platform::Vec3 playerPosition, platform::Vec2 playerSize) override;
    void SetProgress(float progress) override;
    float Progress() const { return progress; }
    bool IsShown() const;

    void RemapReferences(const platform::CloneMap& map) override;

    platform::Handle<platform::SpriteRenderer> track;
    platform::Handle<platform::SpriteRenderer> fill;

private:
    float progress = 0.0f;
};

}  // namespace rv
