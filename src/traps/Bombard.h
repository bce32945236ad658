// A mortar on the map (a copy of the level's trap template): it marks where the player stands,
// fires two seconds later and shells the mark, then reloads. A big enough player eats it.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"
#include "player/IEatableThing.h"

namespace rv {

namespace platform {
class Collider;
class CircleCollider;
}  // namespace platform
class Player;

class Bombard : public platform::ComponentOf<Bombard>, public IEatableThing {
public:
    enum class State { seek = 0, aim = 1, fire = 2, reload = 3 };
    static constexpr int EATABLE_ABOVE_LEVEL = 2;
    static constexpr int DAMAGE = 1;
    static constexpr float HIT_DISTANCE = 0.1f;
    static constexpr float ZONE_ALPHA = 0.5f;
    static constexpr float TURN_FACTOR = 5.0f;
    // A shell with no speed of its own would never land.
    static constexpr float DEFAULT_BULLET_SPEED = 3.0f;
    static inline const std::string BANG_ANIMATION = "BombardBang";

    State currentState = State::seek;
    platform::Handle<Player> player;
    float viewRadius = 44.0f;
    float zoneRadius = 2.0f;
    // Share of the remaining way the shell flies per second; 0 or less lands at once.
    float bulletSpeed = DEFAULT_BULLET_SPEED;
    platform::Handle<platform::GameObject> protoZone;
    platform::Handle<platform::GameObject> protoBullet;
    platform::Handle<platform::GameObject> protoBang;
    std::shared_ptr<platform::AudioClip> fireSound;
    std::shared_ptr<platform::AudioClip> bangSound;
    bool isDebug = false;
    std::vector<platform::Handle<platform::Collider>> colliders;
    platform::Handle<platform::GameObject> trapRoot;
    float delayBeforeFire = 2.0f;
    float timeToWait = 3.0f;
    float timeToZoneFadeIn = 1.5f;
    float playerTimeInZone = 0.0f;
    float waitingTime = 0.0f;
    float zoneTime = 0.0f;
    platform::Vec2 lastPlayerPosition;

    platform::GameObject* Zone() const { return zone.Get(); }
    platform::GameObject* Bullet() const { return bullet.Get(); }
    platform::GameObject* Bang() const { return bang.Get(); }

    void Deactivate();
    bool IsEatableBy(const Player& player) const override;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Seek();
    void Aim(float dt);
    void Fire(float dt);
    void Reload(float dt);
    void Impact();
    void DestroyLive(platform::Handle<platform::GameObject>& object);
    void PlayOnce(const std::shared_ptr<platform::AudioClip>& clip);

    platform::Handle<platform::GameObject> zone;
    platform::Handle<platform::GameObject> bullet;
    platform::Handle<platform::GameObject> bang;
};

}  // namespace rv
