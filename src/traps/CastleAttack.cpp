#include "traps/CastleAttack.h"

#include <cmath>
#include <numbers>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "traps/CastleArrow.h"

namespace rv {

using platform::Vec2;
using platform::Vec3;

void CastleAttack::Attack() {
    const platform::GameObject* proto = protoArrow.Get();
    if (!proto) {
        platform::Log::Warning("CastleAttack: no arrow template");
        return;
    }
    platform::GameObject& self = Owner();
    const Vec3 at = self.Position();
    for (int i = 0; i < ARROWS; ++i) {
        const float angle = static_cast<float>(i) * ANGLE_STEP;
        const float rad = angle * std::numbers::pi_v<float> / 180.0f;
        platform::GameObject& arrow =
            GetEngine().Instantiate(*proto, Vec2(at.x, at.y), self.Rotation() + angle, self.Parent());
        arrow.SetLocalScale(self.LocalScale());
        // Moved by its script: kinematic, so it meets neither its fellows nor the static zone.
        if (auto* body = arrow.GetComponent<platform::Rigidbody>())
            body->SetType(platform::Rigidbody::BodyType::Kinematic);
        else
            arrow.AddComponent<platform::Rigidbody>(platform::Rigidbody::BodyType::Kinematic);
        auto* flight = arrow.GetComponent<CastleArrow>();
        if (!flight)
            flight = &arrow.AddComponent<CastleArrow>();
        // (0, 22) turned by the angle.
        flight->destination = Vec3(at.x - std::sin(rad) * RANGE, at.y + std::cos(rad) * RANGE, 0.0f);
        flight->SetEnabled(true);
    }
    if (auto* source = self.GetComponent<platform::AudioSource>()) {
        if (attackBang)
            source->PlayOneShot(attackBang);
        if (attackArrows)
            source->PlayOneShot(attackArrows);
    }
}

}  // namespace rv
