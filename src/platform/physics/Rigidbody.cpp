/*
 * Links an object to a Box2D body that exists from OnEnable to OnDisable, while the settings live
 * in fields and outlast it. Without a body, velocities are kept as start values and poses come
 * from the owner. In each step BeforeStep turns move targets into velocities, and AfterStep
 * restores the old ones, holds frozen axes and writes the pose to the owner.
 */
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv::platform {

namespace {

b2BodyType ToB2(Rigidbody::BodyType t) {
    switch (t) {
        case Rigidbody::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody::BodyType::Static:
            return b2_staticBody;
        case Rigidbody::BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// The colliders whose fixtures stand on `body`.
std::vector<Handle<Collider>> CollidersOn(b2Body* body) {
    // A collider with several fixtures is listed once. Handles are used because handlers may
    // destroy colliders while the list is in use.
    std::vector<Handle<Collider>> out;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
        if (c && std::none_of(out.begin(), out.end(), [&](const Handle<Collider>& h) { return h.Is(c); }))
            out.emplace_back(c);
    }
    return out;
}

}  // namespace

// Only settings are copied. The copy does not share the body, and gets its own in OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other),
      type(other.type),
      constraints(other.constraints),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag) {}

Rigidbody::~Rigidbody() {
    if (!body || !world)
        return;
    // Destroying a body frees its fixtures, so the colliders must let go of theirs first.
    for (auto& h : CollidersOn(body))
        if (Collider* c = h.Get())
            c->ReleaseFixtures();
    world->DestroyBody(body);
}

// --- settings ---

void Rigidbody::SetType(BodyType value) {
    if (type == value)
        return;
    type = value;
    if (!body)
        return;
    body->SetType(ToB2(type));
    // Box2D recomputes the mass from the shapes on a type change, so the set mass has to be
    // applied again.
    ApplyMass();
    // Box2D drops the body's contacts on a type change and finds them again later.
    world->LookForNewContactsNextStep();
}

void Rigidbody::SetConstraints(uint8_t value) {
    constraints = value;
    if (!body)
        return;
    body->SetFixedRotation((constraints & FREEZE_ROTATION) != 0);
    // Changing fixed rotation also resets the mass in Box2D. Frozen positions have no body setting
    // and are handled around each step.
    ApplyMass();
}

void Rigidbody::SetMass(float value) {
    // The lower limit keeps the mass positive, as the inverse mass needs.
    mass = std::max(value, 1e-4f);
    ApplyMass();
}

void Rigidbody::SetDrag(float value) {
    drag = std::max(value, 0.0f);
    if (body)
        body->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(value, 0.0f);
    if (body)
        body->SetAngularDamping(angularDrag);
}

void Rigidbody::ApplySettings() {
    body->SetLinearDamping(drag);
    body->SetAngularDamping(angularDrag);
    body->SetFixedRotation((constraints & FREEZE_ROTATION) != 0);
}

// Box2D derives mass from density and area; the game sets a body's mass directly, so the
// shapes only give the centre and the spread of the inertia.
void Rigidbody::ApplyMass() {
    if (!body || type != BodyType::Dynamic)
        return;
    // Starts again from the shapes, so that a mass set earlier is not scaled twice.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    // Box2D gives inertia about the body's origin, so the share of the offset is removed, the rest
    // scaled by mass, and the offset added back. Shape mass 2, centre (1, 0) and inertia 2.5 leave
    // 0.5; for mass 4 that becomes 1, and 1 + 4 = 5 is set.
    const float offsetSq = b2Dot(md.center, md.center);
    const float centralInertia = md.I - md.mass * offsetSq;
    b2MassData out;
    out.mass = mass;
    out.center = md.center;
    const float inertia = md.mass > 0.0f ? centralInertia * mass / md.mass : 0.0f;
    // Box2D asserts a positive central inertia; a shape with none does not turn.
    out.I = inertia > 1e-5f * (1.0f + mass * offsetSq) ? inertia + mass * offsetSq : 0.0f;
    body->SetMassData(&out);
}

// --- motion ---

Vec2 Rigidbody::Velocity() const {
    return body ? FromB2(body->GetLinearVelocity()) : startVelocity;
}

void Rigidbody::SetVelocity(Vec2 value) {
    if (body)
        body->SetLinearVelocity(ToB2(value));
    else
        startVelocity = value;
}

float Rigidbody::AngularVelocity() const {
    return body ? body->GetAngularVelocity() * math::RAD2DEG : startAngularVelocity;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    if (body)
        body->SetAngularVelocity(degreesPerSecond * math::DEG2RAD);
    else
        startAngularVelocity = degreesPerSecond;
}

Vec2 Rigidbody::Position() const {
    return body ? FromB2(body->GetPosition()) : Owner().Position().XY();
}

float Rigidbody::Rotation() const {
    return body ? body->GetAngle() * math::RAD2DEG : Owner().Rotation();
}

void Rigidbody::MovePosition(Vec2 target) {
    // Only stored: the next BeforeStep uses it, and a later call before then replaces it.
    targetPosition = target;
}

void Rigidbody::MoveRotation(float degrees) {
    targetRotation = degrees;
}

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
    // Without a body the force is dropped, not saved for later.
    if (!body)
        return;
    if (mode == ForceMode::Force)
        body->ApplyForceToCenter(ToB2(force), true);
    else
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    if (!body)
        return;
    if (mode == ForceMode::Force)
        body->ApplyTorque(torque, true);
    else
        body->ApplyAngularImpulse(torque, true);
}

void Rigidbody::BeforeStep(float step) {
    positionBeforeStep = FromB2(body->GetPosition());
    restoreVelocity = false;
    if (type == BodyType::Static) {
        targetPosition.reset();
        targetRotation.reset();
        return;
    }
    if (targetPosition || targetRotation) {
        // The move sets this step's velocity only; the body's own velocity comes back after.
        restoreVelocity = true;
        // Both velocities are saved even if only one target is set, since AfterStep restores both.
        velocityBeforeMove = FromB2(body->GetLinearVelocity());
        angularVelocityBeforeMove = body->GetAngularVelocity();
    }
    // Going from x = 1 to 1.5 in a step of 0.02 needs a speed of 25.
    if (targetPosition)
        body->SetLinearVelocity(ToB2((*targetPosition - positionBeforeStep) / step));
    // Angles are not wrapped: from 350 to 10 degrees the body turns back by 340.
    if (targetRotation)
        body->SetAngularVelocity((*targetRotation * math::DEG2RAD - body->GetAngle()) / step);
    targetPosition.reset();
    targetRotation.reset();
    // Done after the targets are applied, so a frozen axis ignores them as well.
    if (constraints & FREEZE_POSITION) {
        b2Vec2 v = body->GetLinearVelocity();
        if (constraints & FREEZE_POSITION_X)
            v.x = 0.0f;
        if (constraints & FREEZE_POSITION_Y)
            v.y = 0.0f;
        body->SetLinearVelocity(v);
    }
}

void Rigidbody::AfterStep() {
    if (type == BodyType::Static)
        return;
    b2Vec2 p = body->GetPosition();
    // Restored before the frozen axes are handled, so the old velocity is cleared on them too.
    // What contacts did to the velocity during a move is lost.
    if (restoreVelocity) {
        body->SetLinearVelocity(ToB2(velocityBeforeMove));
        body->SetAngularVelocity(angularVelocityBeforeMove);
        restoreVelocity = false;
    }
    // Box2D has no per-axis lock: contacts may push a frozen axis, which is put back here.
    if (constraints & FREEZE_POSITION) {
        b2Vec2 v = body->GetLinearVelocity();
        if (constraints & FREEZE_POSITION_X) {
            p.x = positionBeforeStep.x;
            v.x = 0.0f;
        }
        if (constraints & FREEZE_POSITION_Y) {
            p.y = positionBeforeStep.y;
            v.y = 0.0f;
        }
        // Skipped when nothing moved, because SetTransform makes Box2D look for new contacts.
        if (p != body->GetPosition())
            body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(v);
    }
    Owner().SetPoseFromPhysics(FromB2(p), body->GetAngle() * math::RAD2DEG);
}

// --- lifecycle ---

void Rigidbody::OnEnable() {
    world = &PhysicsWorld::Of(GetEngine());
    b2BodyDef def;
    def.type = ToB2(type);
    def.position = ToB2(Owner().Position().XY());
    def.angle = Owner().Rotation() * math::DEG2RAD;
    def.linearVelocity = ToB2(startVelocity);
    def.angularVelocity = startAngularVelocity * math::DEG2RAD;
    // FixedStep finds the Rigidbody through this pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body = world->CreateBody(def);
    // Fixed rotation must be set before ApplyMass, as it resets the mass.
    ApplySettings();
    ApplyMass();
    RebuildColliders();
}

void Rigidbody::OnDisable() {
    if (!body)
        return;
    // Saved so that enabling again continues with the same motion.
    startVelocity = FromB2(body->GetLinearVelocity());
    startAngularVelocity = body->GetAngularVelocity() * math::RAD2DEG;
    // Collected now, because the contacts are ended after the body and its fixture list are gone.
    auto colliders = CollidersOn(body);
    for (auto& h : colliders)
        if (Collider* c = h.Get())
            c->ReleaseFixtures();
    world->DestroyBody(body);
    // Cleared before contacts end, since exit handlers may call this object and must not reach the
    // destroyed body.
    body = nullptr;
    targetPosition.reset();
    targetRotation.reset();
    for (auto& h : colliders)
        if (Collider* c = h.Get())
            world->EndContactsOf(*c);
}

void Rigidbody::OnDestroy() {
    // Colliders left behind stand on static bodies of their own.
    if (!HasOwner())
        return;
    for (Collider* c : Owner().GetComponentsInChildren<Collider>(true))
        c->Rebuild();
}

void Rigidbody::RebuildColliders() {
    for (Collider* c : Owner().GetComponentsInChildren<Collider>(false))
        if (c->Owner().GetComponentInParent<Rigidbody>() == this)
            c->Rebuild();
}

void Rigidbody::OnTransformChanged(bool) {
    // Places the body directly, without a sweep between the poses, and keeps its velocity.
    if (body)
        body->SetTransform(ToB2(Owner().Position().XY()), Owner().Rotation() * math::DEG2RAD);
}

}  // namespace rv::platform
