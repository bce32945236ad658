// What a collision callback hears, from the point of view of the object that hears it.
#pragma once

#include <vector>

#include "platform/math/Vec2.h"

namespace rv::platform {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec2 point;
    // Points from the other collider towards the one that hears the event.
    Vec2 normal;
};

struct Collision {
    // The other side: its collider, its object and its body (null when it has none).
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The collider of the object that hears the event.
    Collider* ownCollider = nullptr;
    // The other body's velocity minus this one's.
    Vec2 relativeVelocity;
    // Empty in exit events.
    std::vector<ContactPoint> contacts;
};

}  // namespace rv::platform
