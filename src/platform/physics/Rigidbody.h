// A 2D physics body on a scene object; colliders on the object and its children join it.
// Dynamic bodies are pushed by contacts, kinematic ones only move as told, static ones never.
// Gravity is zero. The body writes its pose to the object after every physics step; game code
// writing the object's position or rotation teleports it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"

class b2Body;

namespace rv::platform {

class PhysicsWorld;

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    enum class BodyType { Dynamic, Kinematic, Static };
    enum class ForceMode { Force, Impulse };
    // Constraint bits; combine with |.
    static constexpr uint8_t FREEZE_NONE = 0;
    static constexpr uint8_t FREEZE_POSITION_X = 1;
    static constexpr uint8_t FREEZE_POSITION_Y = 2;
    static constexpr uint8_t FREEZE_POSITION = 3;
    static constexpr uint8_t FREEZE_ROTATION = 4;
    static constexpr uint8_t FREEZE_ALL = 7;

    Rigidbody() = default;
    explicit Rigidbody(BodyType type_) : type(type_) {}
    // A copy takes the settings, starts at rest and has no body yet.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    BodyType Type() const { return type; }
    void SetType(BodyType value);
    uint8_t Constraints() const { return constraints; }
    void SetConstraints(uint8_t value);
    float Mass() const { return mass; }
    void SetMass(float value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 value);
    // Degrees per second.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vec2 Position() const;
    float Rotation() const;

    // In the next physics step the body travels to `target` (its velocity for that step is
    // set so it arrives); contacts may stop it short. Not a teleport.
    void MovePosition(Vec2 target);
    // The same for the rotation, in degrees.
    void MoveRotation(float degrees);
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    // Has a body in the physics world (enabled on an object in play).
    bool IsSimulated() const { return body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformChanged(bool scaleChanged) override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void ApplySettings();
    void ApplyMass();
    void RebuildColliders();
    void BeforeStep(float step);
    void AfterStep();

    BodyType type = BodyType::Dynamic;
    uint8_t constraints = FREEZE_NONE;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    Vec2 startVelocity;
    float startAngularVelocity = 0.0f;

    // Runtime state, never copied.
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    std::optional<Vec2> targetPosition;
    std::optional<float> targetRotation;
    bool restoreVelocity = false;
    Vec2 velocityBeforeMove;
    float angularVelocityBeforeMove = 0.0f;
    Vec2 positionBeforeStep;
};

}  // namespace rv::platform
