/*
 * Turns a collider's settings and its object's transform into Box2D fixtures, and answers the
 * shape queries from those fixtures. OnEnable finds the world and calls Rebuild, which takes
 * world-space shapes from the subclass's AppendShapes and puts them on the nearest Rigidbody's
 * body, or on a static body owned here. A composite member makes no fixtures and queues its
 * composite for a rebuild instead. While live, changes to shape or relative pose lead back to
 * Rebuild, whereas friction and the trigger flag are patched on the existing fixtures. The fields
 * fixtures, body and host belong together: body is null whenever fixtures is empty.
 */
#include "platform/physics/Collider.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/CompositeCollider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rv::platform {

namespace {

// The world pose of an object as a Box2D transform (no scale).
b2Transform PoseOf(const GameObject& o) {
    b2Transform xf;
    xf.Set(ToB2(o.Position().XY()), o.Rotation() * math::DEG2RAD);
    return xf;
}

// Box2D aborts on polygons it cannot hull: repeated corners closer than half the linear slop,
// fewer than three corners, or no area. Such shapes (a zero scale, say) are left out.
bool WeldPolygon(std::vector<b2Vec2>& pts) {
    std::vector<b2Vec2> kept;
    // With Box2D's default slop of 0.005 this is 0.0025 units; the test below compares squares to
    // spare a root.
    const float tol = 0.5f * b2_linearSlop;
    for (const b2Vec2& p : pts) {
        bool repeated = std::any_of(kept.begin(), kept.end(),
                                    [&](const b2Vec2& q) { return b2DistanceSquared(p, q) < tol * tol; });
        if (!repeated)
            kept.push_back(p);
    }
    // A square under zero x scale welds to two corners and is refused here.
    if (kept.size() < 3 || kept.size() > static_cast<size_t>(b2_maxPolygonVertices))
        return false;
    float twiceArea = 0.0f;
    for (size_t i = 0; i < kept.size(); ++i)
        twiceArea += b2Cross(kept[i], kept[(i + 1) % kept.size()]);
    pts = std::move(kept);
    // The sum is twice the signed area: 2 for a unit square, -2 when a negative scale mirrors it.
    // Either winding passes, since Box2D builds its own hull from the points.
    return std::fabs(twiceArea) > 2e-6f;
}

bool SameFrame(Vec2 a, Vec2 b) {
    // A squared length of 1e-10 is a distance of 1e-5, enough to absorb rounding when a pose is
    // converted back and forth.
    return (a - b).SqrLength() < 1e-10f;
}

}  // namespace

Collider::Collider(const Collider& other)
    : Component(other),
      offset(other.offset),
      isTrigger(other.isTrigger),
      usedByComposite(other.usedByComposite),
      density(other.density),
      friction(other.friction) {}

Collider::~Collider() {
    // Normally gone in OnDisable; never leave fixtures that point at a freed collider.
    if (world && (!fixtures.empty() || ownBody)) {
        // This order matters: releasing first nulls body, and the fixtures must be destroyed while
        // the body that holds them still exists.
        ReleaseFixtures();
        DestroyOwnBody();
    }
}

// Valid only after the first OnEnable, which sets the pointer; disabling keeps it.
PhysicsWorld& Collider::World() const {
    return *world;
}

int Collider::Layer() const {
    return HasOwner() ? ObjectLayer::Of(Owner()) : 0;
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (host)
        return host;
    if (!HasOwner())
        return nullptr;
    // A member's shapes stand where its composite's do, so the search starts at the composite's
    // object. A Rigidbody between the member and the composite is passed over.
    const GameObject& from = Composite() ? Composite()->Owner() : Owner();
    return from.GetComponentInParent<Rigidbody>();
}

CompositeCollider* Collider::Composite() const {
    if (!usedByComposite || !HasOwner())
        return nullptr;
    CompositeCollider* c = Owner().GetComponentInParent<CompositeCollider>();
    // A composite that is itself marked usedByComposite finds itself first; returning null keeps
    // it from becoming its own member.
    return static_cast<const Collider*>(c) == this ? nullptr : c;
}

// --- settings ---

void Collider::SetOffset(Vec2 value) {
    if (offset == value)
        return;
    offset = value;
    ShapeChanged();
}

void Collider::SetTrigger(bool value) {
    if (isTrigger == value)
        return;
    isTrigger = value;
    if (fixtures.empty())
        return;
    // Changing the sensor flag in place keeps the fixtures, so no rebuild is needed.
    for (b2Fixture* f : fixtures)
        f->SetSensor(value);
    world->EndContactsOf(*this);
}

void Collider::SetUsedByComposite(bool value) {
    if (usedByComposite == value)
        return;
    // Must be read before the flag changes, because Composite() returns null once the flag is off
    // and the composite being left would never be rebuilt.
    CompositeCollider* before = Composite();
    usedByComposite = value;
    if (!live)
        return;
    if (value) {
        ReleaseFixtures();
        world->EndContactsOf(*this);
    }
    if (before)
        world->QueueRebuild(*before);
    Rebuild();
}

void Collider::SetDensity(float value) {
    if (density == value)
        return;
    // Density feeds the body's mass, so it goes through a full rebuild, which ends in ApplyMass;
    // friction below can be set on the fixtures directly.
    density = value;
    ShapeChanged();
}

void Collider::SetFriction(float value) {
    if (friction == value)
        return;
    friction = value;
    for (b2Fixture* f : fixtures)
        f->SetFriction(value);
}

void Collider::ShapeChanged() {
    if (live)
        Rebuild();
}

Vec2 Collider::ToWorld(Vec2 local) const {
    // The offset is added in local space, so it turns and scales with the object: offset (1, 0)
    // under an x scale of 2 lands two units away.
    return Owner().TransformPoint(local + offset);
}

float Collider::WorldRadius(float radius) const {
    const Vec3 s = Owner().LossyScale();
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 under scale (2, -3)
    // becomes 1.5.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

void Collider::AppendPolygon(const std::vector<Vec2>& localPoints, std::vector<ColliderShape>& out) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::polygon;
    for (Vec2 p : localPoints)
        shape.points.push_back(ToWorld(p));
    out.push_back(std::move(shape));
}

// --- building ---

void Collider::OnEnable() {
    world = &PhysicsWorld::Of(GetEngine());
    live = true;
    Rebuild();
}

void Collider::OnDisable() {
    if (!live)
        return;
    // Cleared before the composite is queued, since its Members() skips colliders that are not
    // live.
    live = false;
    ReleaseFixtures();
    DestroyOwnBody();
    if (CompositeCollider* c = Composite())
        world->QueueRebuild(*c);
    world->EndContactsOf(*this);
}

void Collider::OnTransformChanged(bool scaleChanged) {
    if (!live)
        return;
    CompositeCollider* composite = Composite();
    // Carrying the static body along keeps the relative frame unchanged, so plain moves and turns
    // of a collider without a Rigidbody need no rebuild.
    if (!composite && ownBody)
        ownBody->SetTransform(PoseOf(Owner()).p, Owner().Rotation() * math::DEG2RAD);
    // Moving the body's own object leaves the shapes as they are in the body's frame.
    const Frame now = CurrentFrame();
    const bool moved = !SameFrame(now.origin, frame.origin) || !SameFrame(now.xAxis, frame.xAxis) ||
                       !SameFrame(now.yAxis, frame.yAxis);
    // A new parent may bring a body to join.
    const bool newHost = !composite && Owner().GetComponentInParent<Rigidbody>() != host;
    if (!scaleChanged && !moved && !newHost)
        return;
    // Stored here because a composite member does not pass through Rebuild, and the same change
    // would otherwise be seen again on the next call.
    frame = now;
    if (composite)
        world->QueueRebuild(*composite);
    else
        Rebuild();
}

Collider::Frame Collider::CurrentFrame() const {
    // Relative to the composite's object for members, else to the object of the body.
    Vec2 o, x, y;
    if (const CompositeCollider* c = Composite()) {
        const GameObject& ref = c->Owner();
        o = ref.InverseTransformPoint(Owner().TransformPoint({0.0f, 0.0f}));
        x = ref.InverseTransformPoint(Owner().TransformPoint({1.0f, 0.0f}));
        y = ref.InverseTransformPoint(Owner().TransformPoint({0.0f, 1.0f}));
    } else {
        const Rigidbody* rb = Owner().GetComponentInParent<Rigidbody>();
        // This pose has no scale, so the object's scale shows up in the axes: x scale 2 gives
        // xAxis (2, 0), and a change of scale counts as a change of frame.
        const b2Transform xf = PoseOf(rb ? rb->Owner() : Owner());
        o = FromB2(b2MulT(xf, ToB2(Owner().TransformPoint({0.0f, 0.0f}))));
        x = FromB2(b2MulT(xf, ToB2(Owner().TransformPoint({1.0f, 0.0f}))));
        y = FromB2(b2MulT(xf, ToB2(Owner().TransformPoint({0.0f, 1.0f}))));
    }
    // Subtracting the origin leaves pure directions, so a move alters only the origin while a turn
    // or scale alters the axes.
    return {o, x - o, y - o};
}

void Collider::Rebuild() {
    if (!live)
        return;
    // Old fixtures go first, while body still names the one they stand on; the Rigidbody found
    // below may be a different one. Box2D forbids creating or destroying fixtures during a step,
    // so this has to run outside one.
    ReleaseFixtures();
    layer = Layer();
    frame = CurrentFrame();
    if (CompositeCollider* c = Composite()) {
        // A collider that has just become a member may still own a static body from its time
        // alone.
        DestroyOwnBody();
        world->QueueRebuild(*c);
        return;
    }
    Rigidbody* rb = Owner().GetComponentInParent<Rigidbody>();
    const b2Transform hostPose = PoseOf(rb ? rb->Owner() : Owner());
    b2Body* target = nullptr;
    if (rb) {
        DestroyOwnBody();
        target = rb->body;
    } else {
        // The static body is reused across rebuilds and only moved to the present pose.
        if (!ownBody)
            ownBody = world->CreateStaticBody(Owner().Position().XY(), Owner().Rotation());
        else
            ownBody->SetTransform(hostPose.p, hostPose.q.GetAngle());
        target = ownBody;
    }
    if (!target)
        return;  // the body is switched off

    std::vector<ColliderShape> shapes;
    AppendShapes(shapes);
    b2FixtureDef def;
    def.density = density;
    def.friction = friction;
    def.isSensor = isTrigger;
    // Leads from a fixture back to its collider, so the collider must release its fixtures before
    // it is freed.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const ColliderShape& s : shapes) {
        // Locals are enough, because CreateFixture clones the shape it is given.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        switch (s.kind) {
            case ColliderShape::Kind::circle:
                // Written as a negation so that NaN is refused along with zero and negative radii.
                // The continue leaves the whole shape out, not just the switch.
                if (!(s.radius > 0.0f))
                    continue;
                // Shapes arrive in world space and fixtures need body space: with an unrotated
                // body at (3, 0), a centre at (5, 1) becomes (2, 1).
                circle.m_p = b2MulT(hostPose, ToB2(s.center));
                circle.m_radius = s.radius;
                def.shape = &circle;
                break;
            case ColliderShape::Kind::polygon: {
                std::vector<b2Vec2> pts;
                for (Vec2 p : s.points)
                    pts.push_back(b2MulT(hostPose, ToB2(p)));
                if (!WeldPolygon(pts))
                    continue;
                polygon.Set(pts.data(), static_cast<int32>(pts.size()));
                def.shape = &polygon;
                break;
            }
            case ColliderShape::Kind::edge: {
                if (s.points.size() != 2)
                    continue;
                const b2Vec2 a = b2MulT(hostPose, ToB2(s.points[0])), b = b2MulT(hostPose, ToB2(s.points[1]));
                // Ends closer than the slop make an edge with no usable direction.
                if (b2Distance(a, b) < b2_linearSlop)
                    continue;
                edge.SetTwoSided(a, b);
                def.shape = &edge;
                break;
            }
        }
        // Set only once a fixture is about to exist, so a collider whose shapes were all refused
        // keeps a null body and host.
        body = target;
        host = rb;
        fixtures.push_back(target->CreateFixture(&def));
    }
    // Runs after the loop so the mass reflects the full new set of fixtures, even when none were
    // made.
    if (rb)
        rb->ApplyMass();
}

// Must run before the body is destroyed, as Box2D frees a body's fixtures with it and the pointers
// here would dangle.
void Collider::ReleaseFixtures() {
    if (body)
        for (b2Fixture* f : fixtures)
            body->DestroyFixture(f);
    fixtures.clear();
    body = nullptr;
    host = nullptr;
}

void Collider::DestroyOwnBody() {
    if (!ownBody)
        return;
    // Destroying the body also destroys its fixtures, so they are only forgotten here, not
    // destroyed one by one.
    if (body == ownBody) {
        fixtures.clear();
        body = nullptr;
    }
    world->DestroyBody(ownBody);
    ownBody = nullptr;
}

// Composite rebuilds are queued rather than done at once, so queries call this before they read
// fixtures.
void Collider::SyncPending() const {
    if (world)
        world->SyncShapes();
}

// --- queries ---

bool Collider::OverlapPoint(Vec2 point) const {
    SyncPending();
    return std::any_of(fixtures.begin(), fixtures.end(),
                       [&](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

Vec2 Collider::ClosestPoint(Vec2 point) const {
    SyncPending();
    if (fixtures.empty() || OverlapPoint(point))
        return point;
    // The point becomes a circle of radius zero, which lets b2Distance measure it against any
    // shape type.
    b2CircleShape probe;
    probe.m_radius = 0.0f;
    b2Transform at;
    at.Set(ToB2(point), 0.0f);
    float best = std::numeric_limits<float>::max();
    Vec2 closest = point;
    for (b2Fixture* f : fixtures) {
        const b2Shape& shape = *f->GetShape();
        b2DistanceInput input;
        input.proxyA.Set(&probe, 0);
        input.proxyB.Set(&shape, 0);
        input.transformA = at;
        input.transformB = f->GetBody()->GetTransform();
        // Distances are taken between cores, which leaves out the thin skin Box2D puts round
        // polygons and edges.
        input.useRadii = false;
        b2SimplexCache cache;
        // An empty cache makes the solver start afresh; it must be zeroed because the struct does
        // not initialise itself.
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        Vec2 p = FromB2(out.pointB);
        float d = out.distance;
        if (shape.GetType() == b2Shape::e_circle) {
            // The core of a circle is its centre.
            const Vec2 toPoint = point - p;
            // For a circle of radius 1 at the origin and the point (3, 0), the core gives (0, 0)
            // at distance 3, corrected to (1, 0) at distance 2.
            p = p + toPoint.Normalized() * shape.m_radius;
            d -= shape.m_radius;
        }
        if (d < best) {
            best = d;
            closest = p;
        }
    }
    return closest;
}

Bounds2D Collider::GetBounds() const {
    SyncPending();
    const Vec2 at = HasOwner() ? Owner().Position().XY() : Vec2{};
    if (fixtures.empty())
        return {at, at};
    // Starts inside out, so the first point encapsulated sets both corners.
    Bounds2D box{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                 {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (b2Fixture* f : fixtures) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* s = f->GetShape();
        if (s->GetType() == b2Shape::e_circle) {
            const auto* c = static_cast<const b2CircleShape*>(s);
            const Vec2 center = FromB2(b2Mul(xf, c->m_p));
            box.Encapsulate(center - Vec2{c->m_radius, c->m_radius});
            box.Encapsulate(center + Vec2{c->m_radius, c->m_radius});
        } else if (s->GetType() == b2Shape::e_polygon) {
            // Reads the real corners, since a fixture's own box in Box2D is enlarged by a margin.
            const auto* p = static_cast<const b2PolygonShape*>(s);
            for (int i = 0; i < p->m_count; ++i)
                box.Encapsulate(FromB2(b2Mul(xf, p->m_vertices[i])));
        } else if (s->GetType() == b2Shape::e_edge) {
            const auto* e = static_cast<const b2EdgeShape*>(s);
            box.Encapsulate(FromB2(b2Mul(xf, e->m_vertex1)));
            box.Encapsulate(FromB2(b2Mul(xf, e->m_vertex2)));
        }
    }
    return box;
}

std::vector<Collider*> Collider::Overlap(QueryFilter filter) const {
    if (!world)
        return {};
    return world->OverlapCollider(*this, filter);
}

bool Collider::IsTouching(const Collider& other) const {
    return world && world->IsTouching(*this, other);
}

}  // namespace rv::platform
