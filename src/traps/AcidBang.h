// An acid geyser: quiet for one to two seconds, then a burst that burns a player inside its
// circle for a second, over and over.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

namespace platform {
class AudioSource;
}
class Player;

class AcidBang : public platform::ComponentOf<AcidBang> {
public:
    enum class State { ready = 0, attack = 1, damage = 2 };
    static constexpr int DAMAGE = 6;
    static inline const std::string BANG_ANIMATION = "BombardBang";

    State currentState = State::ready;
    platform::Handle<platform::GameObject> protoBang;
    std::shared_ptr<platform::AudioClip> bangSound;
    float wait2 = 1.0f;
    float radius = 1.5f;
    // A fresh quiet time on every read.
    float wait1();

    Player* HeldPlayer() const { return player.Get(); }
    platform::GameObject* Bang() const { return bang.Get(); }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(protoBang); }

private:
    platform::Routine Burst();

    platform::Handle<Player> player;
    platform::Handle<platform::GameObject> bang;
    platform::Handle<platform::AudioSource> source;
};

}  // namespace rv
