// The fire breath: a fan of fireballs thrown along the creature's facing, centred on it, one
// every fireAngle / (fireNumber - 1) degrees. The action lasts as long as a fireball needs to
// fly its distance; whatever is still flying then is taken away.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "player/PlayerAbility.h"

namespace rv {

struct FireVolley;

class PlayerAbility111 : public platform::ComponentOf<PlayerAbility111, PlayerAbility> {
public:
    // The fireballs fly this many times the player's scale.
    static constexpr float DISTANCE_PER_SCALE = 7.5f;
    // Units per second a fireball adds to the player's own speed.
    static constexpr float BASE_FIRE_SPEED = 6.0f;

    bool HasAction() const override { return true; }
    virtual float fireAngle() const { return 30.0f; }
    virtual int fireNumber() const { return 5; }
    // The later fire characters push what their fireballs cannot eat.
    virtual bool PushesWhatItCannotEat() const { return false; }

    float Distance() const;
    float FireSpeed() const;
    // The fireballs still flying.
    std::vector<platform::GameObject*> Fireballs() const;

    void RemapReferences(const platform::CloneMap& map) override;

    // Scene data: the fireball, a child of the character kept out of play.
    platform::Handle<platform::GameObject> fireTemplate;

protected:
    void StartAction() override;
    void FinishAction() override;
    void DoingAction(float time) override;

private:
    std::vector<platform::Handle<platform::GameObject>> fireballs;
    float actionTime = 0.0f;
};

}  // namespace rv
