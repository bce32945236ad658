// The skunk's attack: a line from the skunk to where it aimed that fades in over the aim
// time, is then covered by a row of bangs and hurts the player standing on it once. Copies
// are made from an inactive prototype object of the scene; the bangs go with their line.
#pragma once

#include <memory>
#include <vector>

#include "npc/NPCTargetHandle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace rv {

namespace platform {
class Material;
}
class NPCTarget;

class SkunkAttackLine : public platform::ComponentOf<SkunkAttackLine> {
public:
    enum class State { line = 0, bang = 1, idle = 2 };

    static constexpr float MinOpacity = 0.0f;
    static constexpr float MaxOpacity = 0.2f;
    static constexpr float BANG_SPACING = 1.333f;
    static constexpr float BANGS_LAST = 2.5f;
    static constexpr int DAMAGE = 2;
    // Shorter lines have no direction: they are taken away at once.
    static constexpr float MIN_LENGTH = 0.01f;
    // The name of the child that keeps no collider.
    static constexpr const char* MIDDLE = "middle";

    // A copy of `proto` lying from `start` to `end`, active and in play.
    static SkunkAttackLine& Instantiate(const SkunkAttackLine& proto, platform::Vec3 start,
                                        platform::Vec3 end, float aimTime);
    // The signed angle from `a` to `b` in degrees; 0 when either has no length.
    static float AngleBetweenVector2(platform::Vec2 a, platform::Vec2 b);
    // The line's rotation about z for a line from `start` to `end`.
    static float LineAngle(platform::Vec3 start, platform::Vec3 end);

    State CurrentState() const { return currentState; }
    float Length() const;
    void SetSkunk(NPCTarget* value);
    NPCTarget* Skunk() const;
    size_t BangCount() const { return bangs.size(); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const platform::CloneMap& map) override;

    float aimTime = 2.0f;
    platform::Vec3 start;
    platform::Vec3 end;
    platform::Handle<platform::GameObject> protoBang;
    std::shared_ptr<platform::AudioClip> bangSound;

private:
    platform::Routine UpdateLineOpacity();
    platform::Routine CreateBangs();
    void SetOpacity(float alpha);

    State currentState = State::line;
    std::vector<std::shared_ptr<platform::Material>> materials;
    std::vector<platform::Handle<platform::GameObject>> bangs;
    NPCTargetHandle skunk;
};

}  // namespace rv
