// A gas vent (a copy of the level's trap template): a player lingering in its view zone makes
// it puff a damaging cloud. Its attack animation calls the three cloud operations at its key
// moments; a big enough player eats it.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "player/IEatableThing.h"

namespace rv {

class GasTrap : public platform::ComponentOf<GasTrap>, public IEatableThing {
public:
    static constexpr int EATABLE_ABOVE_LEVEL = 2;
    static inline const std::string ATTACK_TRIGGER = "Attack";
    static inline const std::string IDLE_STATE = "Idle";

    // The view zone's object; may be missing when the map names none.
    platform::Handle<platform::GameObject> viewZone;
    // Heard as the puff starts, on the vent's own audio source.
    std::shared_ptr<platform::AudioClip> puffSound;

    // The cloud's shape follows the animation and its colliders are on.
    void EnableCloudColliders();
    // The cloud keeps the shape it has now.
    void DisableCloudColliderShapeChanges();
    // The cloud is gone: no shape, no collider.
    void DisableCloudColliders();

    bool IsEatableBy(const Player& player) const override;
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(viewZone); }
};

}  // namespace rv
