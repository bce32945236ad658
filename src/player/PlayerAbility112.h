// The freezing arc: casts one arc wave in front of the creature; the action lasts as long as
// the wave.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "player/PlayerAbility.h"

namespace rv {

class PlayerAbility112 : public platform::ComponentOf<PlayerAbility112, PlayerAbility> {
public:
    bool HasAction() const override { return true; }
    void RemapReferences(const platform::CloneMap& map) override;
    // The live wave, or null.
    platform::GameObject* Arc() const { return arc.Get(); }

    // Scene data: the wave, a child of the character kept out of play.
    platform::Handle<platform::GameObject> arcTemplate;

protected:
    void StartAction() override;
    void FinishAction() override;
    void DoingAction(float time) override;

private:
    platform::Handle<platform::GameObject> arc;
};

}  // namespace rv
