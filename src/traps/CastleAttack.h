// The castle's attack: a ring of 180 arrows, one every 2 degrees, each flying 22 units out.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

namespace platform {
class AudioClip;
class GameObject;
}  // namespace platform

class CastleAttack : public platform::ComponentOf<CastleAttack> {
public:
    static constexpr int ARROWS = 180;
    static constexpr float ANGLE_STEP = 2.0f;
    static constexpr float RANGE = 22.0f;

    // The arrow template: a trigger collider and a sprite; it is given a kinematic body and a
    // CastleArrow when it has none.
    platform::Handle<platform::GameObject> protoArrow;
    std::shared_ptr<platform::AudioClip> attackBang;
    std::shared_ptr<platform::AudioClip> attackArrows;

    void Attack();
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(protoArrow); }
};

}  // namespace rv
