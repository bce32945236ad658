#include "fx/Shake.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"

namespace rv {

using platform::Vec3;
namespace math = platform::math;

namespace {

Vec3 InsideUnitSphere(platform::Random& random) {
    for (;;) {
        const Vec3 p(random.Float(-1.0f, 1.0f), random.Float(-1.0f, 1.0f), random.Float(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f)
            return p;
    }
}

}  // namespace

void Shake::DoShake() {
    // A shake during a shake goes on around the same rest pose; storing the displaced one
    // would let the layer and its colliders walk away.
    if (!Shaking) {
        OriginalPos = Owner().Position();
        const float half = Owner().Rotation() * math::DEG2RAD * 0.5f;
        OriginalRot = Quaternion{0.0f, 0.0f, std::sin(half), std::cos(half)};
    }
    Shaking = true;
    ShakeIntensity = START_INTENSITY;
    ShakeDecay = START_DECAY;
}

void Shake::Update() {
    if (ShakeIntensity > 0.0f) {
        platform::Random& random = GetEngine().GetRandom();
        const Vec3 offset = InsideUnitSphere(random);
        Owner().SetPosition(Vec3(OriginalPos.x + offset.x * ShakeIntensity,
                                 OriginalPos.y + offset.y * ShakeIntensity,
                                 OriginalPos.z + offset.z * ShakeIntensity));
        auto jitter = [&] { return random.Float(-ShakeIntensity, ShakeIntensity) * 0.2f; };
        Quaternion q = OriginalRot;
        q.x += jitter();
        q.y += jitter();
        q.z += jitter();
        q.w += jitter();
        // Back to a unit rotation; a flat object then keeps only its turn about z, the tilt
        // parts having nothing to act on.
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        if (length > 0.0f)
            Owner().SetRotation(2.0f * std::atan2(q.z / length, q.w / length) * math::RAD2DEG);
        ShakeIntensity -= ShakeDecay;
    } else if (Shaking) {
        Shaking = false;
        Owner().SetPosition(OriginalPos);
        Owner().SetRotation(2.0f * std::atan2(OriginalRot.z, OriginalRot.w) * math::RAD2DEG);
    }
}

void Shake::OnTriggerEnter(platform::Collider& other) {
    if (other.HasOwner() && other.Owner().Name() == TRIGGER_NAME) {
        DoShake();
        platform::Log::Info("The camera trigger has hit");
    }
}

}  // namespace rv
