// Base of the 2D colliders. A collider joins the nearest Rigidbody on its object or a parent;
// without one it stands on a static body of its own. Its shapes are rebuilt when its
// object's scale (or its pose relative to the body) changes, since physics shapes do not
// scale by themselves. Disabling it ends its contacts with exit events.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/QueryFilter.h"

class b2Body;
class b2Fixture;

namespace rv::platform {

class CompositeCollider;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider() = default;
    // A copy takes the settings, not the physics objects.
    Collider(const Collider& other);
    ~Collider() override;

    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);
    bool IsTrigger() const { return isTrigger; }
    // Ends the current contacts with exits of the old kind; new ones start on the next step.
    void SetTrigger(bool value);
    // Part of the CompositeCollider on this object or a parent instead of a shape of its own.
    bool UsedByComposite() const { return usedByComposite; }
    void SetUsedByComposite(bool value);
    float Density() const { return density; }
    void SetDensity(float value);
    float Friction() const { return friction; }
    void SetFriction(float value);

    // The physics layer of the collider's object (see ObjectLayer).
    int Layer() const;
    Rigidbody* AttachedRigidbody() const;
    // In the physics world now (enabled on an object in play, with a body to stand on).
    bool IsSimulated() const { return !fixtures.empty(); }

    bool OverlapPoint(Vec2 point) const;
    // The point of the collider nearest to `point`; `point` itself when inside.
    Vec2 ClosestPoint(Vec2 point) const;
    // World bounds; an empty box at the object's position when not simulated.
    Bounds2D GetBounds() const;
    // Colliders overlapping this one (itself excluded), touching ones included.
    std::vector<Collider*> Overlap(QueryFilter filter = {}) const;
    bool IsTouching(const Collider& other) const;

    // Builds the physics shapes again from the current settings and transform.
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged(bool scaleChanged) override;

protected:
    // The collider's shapes in world space.
    virtual void AppendShapes(std::vector<ColliderShape>& out) const = 0;
    // Subclasses call this when a setting that shapes the collider changes.
    void ShapeChanged();
    Vec2 ToWorld(Vec2 local) const;
    float WorldRadius(float radius) const;
    void AppendPolygon(const std::vector<Vec2>& localPoints, std::vector<ColliderShape>& out) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CompositeCollider;

    // This collider's frame relative to its body (or composite), to spot pose changes.
    struct Frame {
        Vec2 origin, xAxis, yAxis;
    };

    CompositeCollider* Composite() const;
    PhysicsWorld& World() const;
    void ReleaseFixtures();
    void DestroyOwnBody();
    Frame CurrentFrame() const;
    void SyncPending() const;

    Vec2 offset;
    bool isTrigger = false;
    bool usedByComposite = false;
    float density = 1.0f;
    float friction = 0.4f;

    // Runtime state, never copied.
    bool live = false;  // between OnEnable and OnDisable
    bool rebuildQueued = false;
    // The overlap query that last reported this collider: a collider with several fixtures is
    // reported once without searching what the query found so far.
    uint32_t queryMark = 0;
    int layer = 0;  // cached for the contact filter
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    b2Body* ownBody = nullptr;
    Rigidbody* host = nullptr;  // the body the fixtures stand on, while they exist
    std::vector<b2Fixture*> fixtures;
    Frame frame{};
};

}  // namespace rv::platform
