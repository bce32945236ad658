// A castle danger zone: a map area that rests, fades its warning in over 4 s and then strikes:
// the castle shoots (when it has one), and everything inside takes the zone's damage with a
// bang at each of the zone's spread points.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

namespace platform {
class AudioClip;
class GameObject;
}  // namespace platform
class CastleAttack;
class NPCTarget;

class CastleDangerZone : public platform::ComponentOf<CastleDangerZone> {
public:
    static constexpr float TIME_TO_FADE_IN = 4.0f;
    // A random pause, whole seconds with both ends included, when coolDownTime is 0.
    static constexpr int RANDOM_PAUSE_MIN = 20;
    static constexpr int RANDOM_PAUSE_MAX = 29;
    static constexpr float BANG_LIFETIME = 3.0f;
    static constexpr int BANG_SORTING_ORDER = 99999999;

    // The warning drawn over the zone; its renderers' alpha follows the fade.
    platform::Handle<platform::GameObject> sprite;
    platform::Handle<CastleAttack> castle;
    int coolDownTime = 0;  // seconds; 0: a random pause each time
    int damageAtAttack = 0;
    bool showBangsOnAttack = false;
    std::shared_ptr<platform::AudioClip> bangSound;
    platform::Handle<platform::GameObject> bangObject;
    float fadeInTimer = 0.0f;
    float coolDownTimer = 0.0f;

    float PauseLength() const;
    // The targets inside now; gone ones are left out.
    std::vector<NPCTarget*> Targets() const;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetWarningAlpha(float alpha);
    void Strike();
    void Bang(float x, float y);

    // Held as handles: a strike can destroy what it hurts.
    std::vector<platform::Handle<platform::Component>> targets;
};

}  // namespace rv
