// The fort's volley: flies to where the player stood when the aim began, fading over its last
// unit, and hurts the player it touches once; it then goes, and with it the aiming line.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace rv {

class NPCTarget;

class FortVolley : public platform::ComponentOf<FortVolley> {
public:
    static constexpr float ARRIVED = 0.1f;

    float speed = 10.0f;
    int damage = 2;
    platform::Vec3 destination;
    // The fort, named as the source of the harm; a component that is an NPCTarget.
    platform::Handle<platform::Component> source;
    std::function<void()> onDestroy;

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(source); }

private:
    bool removed = false;
};

}  // namespace rv
