// Shakes its object for a few frames around where it stood when the shake began, and puts it
// back there at the end.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace rv {

class Shake : public platform::ComponentOf<Shake> {
public:
    static constexpr float START_INTENSITY = 0.015f;
    static constexpr float START_DECAY = 0.002f;
    static constexpr const char* TRIGGER_NAME = "ShakeTrigger";

    struct Quaternion {
        float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
    };

    void DoShake();

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    bool Shaking = false;
    float ShakeDecay = 0.0f;
    float ShakeIntensity = 0.0f;
    platform::Vec3 OriginalPos;
    Quaternion OriginalRot;
};

}  // namespace rv
