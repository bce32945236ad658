// The fort's aiming line: stretched from the fort to where the player stands, it fades in over
// the aim time, then the volley flies along it. A scene may instead place its two ends
// (startPoint, endPoint) and aim a line from one to the other.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace rv {

namespace platform {
class AudioClip;
class GameObject;
class Renderer;
}  // namespace platform

class FortAttackLine : public platform::ComponentOf<FortAttackLine> {
public:
    static constexpr float MIN_LENGTH = 0.01f;
    // Start and end closer in x than this make a vertical line.
    static constexpr float VERTICAL_EPSILON = 1e-5f;
    static constexpr float VOLLEY_SPEED = 10.0f;
    static constexpr int VOLLEY_DAMAGE = 2;

    float MinOpacity = 0.0f;
    float MaxOpacity = 0.2f;
    float aimTime = 0.0f;
    platform::Vec3 start;
    platform::Vec3 end;
    // The fort credited with the volley's damage: a component that is an NPCTarget.
    platform::Handle<platform::Component> fort;
    platform::Handle<platform::GameObject> protoArrows;
    std::shared_ptr<platform::AudioClip> attackSound;
    // Scene-placed ends, for a line aimed between two fixed points.
    platform::Handle<platform::GameObject> startPoint;
    platform::Handle<platform::GameObject> endPoint;

    // A copy of `proto` under its parent, between `start` and `end`, turned along them.
    static platform::GameObject& Instantiate(const platform::GameObject& proto, platform::Vec3 start,
                                             platform::Vec3 end, platform::Component* fort, float aimTime);
    // The same from the ends `proto` names in startPoint and endPoint; null without both.
    static platform::GameObject* InstantiateBetweenPoints(const platform::GameObject& proto,
                                                          platform::Component* fort, float aimTime);
    // The z rotation that lays the line's local y axis from `start` to `end`, degrees.
    static float LineRotation(platform::Vec3 start, platform::Vec3 end);
    // Signed degrees from a to b; 0 when either is (nearly) zero.
    static float AngleBetweenVector2(platform::Vec2 a, platform::Vec2 b);

    float Opacity() const;

    void Awake() override;
    void Start() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Routine Fade();
    void SetOpacity(float alpha);
    void FireVolley();
    void PlayAttackSound();

    std::vector<platform::Handle<platform::Renderer>> materials;
};

}  // namespace rv
