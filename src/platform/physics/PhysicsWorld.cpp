#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rv::platform {

// Pairs the matrix switches off never meet; Box2D asks only when a pair is first found, so a
// matrix change re-filters the fixtures of the layers concerned.
class PhysicsWorld::LayerFilter : public b2ContactFilter {
public:
    // The matrix is held by reference, so later changes to it count without installing a new
    // filter.
    explicit LayerFilter(const LayerMatrix& matrix_) : matrix(matrix_) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider* ca = ColliderOf(a);
        const Collider* cb = ColliderOf(b);
        // A fixture without a collider is never filtered out here; GatherContacts drops its
        // contacts instead.
        return !ca || !cb || matrix.Collides(ca->layer, cb->layer);
    }

private:
    const LayerMatrix& matrix;
};

namespace {

// Overlap of the core shapes: Box2D's polygon skin would make neighbours that only share an
// edge overlap from 2 cm away.
float ShapeRadius(const b2Shape& s) {
    // A circle's core is only its centre point, so its radius is real size and has to be counted.
    return s.GetType() == b2Shape::e_circle ? s.m_radius : 0.0f;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : filter(std::make_unique<LayerFilter>(matrix)) {
    MakeWorld();
}

void PhysicsWorld::MakeWorld() {
    world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    world->SetContactFilter(filter.get());
    // Sleeping bodies would keep stale contacts when static colliders teleport; the game's
    // bodies move all the time anyway.
    world->SetAllowSleeping(false);
    b2BodyDef def;
    anchor = world->CreateBody(&def);
}

void PhysicsWorld::SceneUnloaded(Engine&) {
    // Box2D hands out proxies from the free lists the last scene left behind, and the order in
    // which it meets pairs, and so solves contacts, follows them: an empty world is made anew,
    // so a scene moves the same whatever ran before it.
    if (BodyCount() == 0)
        MakeWorld();
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (PhysicsWorld* w = engine.GetSystem<PhysicsWorld>())
        return *w;
    return engine.AddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find(Engine& engine) {
    return engine.GetSystem<PhysicsWorld>();
}

Collider* PhysicsWorld::ColliderOf(const b2Fixture* fixture) {
    // The result is null for a fixture whose user data was left at zero, so callers test it.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider& a, const Collider& b) {
    const uint64_t ia = a.InstanceId(), ib = b.InstanceId();
    // The lower id comes first, so the order of the arguments does not matter: ids 7 and 3 give
    // {3, 7} either way.
    return ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
}

size_t PhysicsWorld::BodyCount() const {
    // The anchor is not counted, so a new world reports 0.
    return static_cast<size_t>(world->GetBodyCount()) - 1;
}

// --- bodies ---

void PhysicsWorld::RequireUnlocked() const {
    // Box2D aborts on body changes inside its step; nothing of ours runs there, so this is a bug.
    if (world->IsLocked())
        throw std::logic_error("physics: bodies cannot change while the world steps");
}

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def) {
    RequireUnlocked();
    return world->CreateBody(&def);
}

// These bodies carry no user data, which is how FixedStep tells them from the bodies of a
// Rigidbody.
b2Body* PhysicsWorld::CreateStaticBody(Vec2 position, float degrees) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(position);
    def.angle = degrees * b2_pi / 180.0f;
    return CreateBody(def);
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    // The lock is checked before the null test, so even a null body throws while the world steps.
    RequireUnlocked();
    if (body)
        world->DestroyBody(body);
}

void PhysicsWorld::LookForNewContactsNextStep() {
    anchor->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
}

void PhysicsWorld::QueueRebuild(Collider& collider) {
    // The flag keeps a collider to one entry in the queue, however many of its settings change
    // before the next SyncShapes.
    if (collider.rebuildQueued)
        return;
    collider.rebuildQueued = true;
    rebuildQueue.emplace_back(&collider);
}

void PhysicsWorld::SyncShapes() {
    // A rebuild may queue further colliders. Each round works on a list of its own, so additions
    // do not disturb the loop, and rounds go on until nothing is queued.
    while (!rebuildQueue.empty()) {
        auto queue = std::move(rebuildQueue);
        rebuildQueue.clear();
        for (auto& h : queue) {
            if (Collider* c = h.Get()) {
                // Cleared before the rebuild, so that a request made during it is queued again and
                // not swallowed.
                c->rebuildQueued = false;
                c->Rebuild();
            }
        }
    }
}

// --- layers ---

void PhysicsWorld::Refilter(const std::vector<b2Fixture*>& fixtures) {
    for (b2Fixture* f : fixtures)
        f->Refilter();
    if (!fixtures.empty())
        LookForNewContactsNextStep();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!matrix.Set(a, b, !ignore))
        return;
    if (ignore) {
        // The exits are queued while the pairs are taken out, which keeps the rest in key order.
        // Both ways round are compared, since a pair is ordered by instance id and not by layer.
        std::erase_if(touching, [&](const Touch& t) {
            const Collider* ca = t.a.Get();
            const Collider* cb = t.b.Get();
            const bool pair =
                ca && cb && ((ca->layer == a && cb->layer == b) || (ca->layer == b && cb->layer == a));
            if (pair)
                QueueExit(t);
            return pair;
        });
    }
    // Touching one side of each pair is enough for Box2D to look at it again.
    std::vector<b2Fixture*> onA, onB;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (const Collider* c = ColliderOf(f)) {
                if (c->layer == a)
                    onA.push_back(f);
                if (c->layer == b)
                    onB.push_back(f);
            }
    // With 3 fixtures on one layer and 200 on the other, only the 3 are touched. When a equals b
    // the two lists are the same.
    Refilter(onA.size() <= onB.size() ? onA : onB);
    // Handlers may call back into this class, so they run only once the matrix, `touching` and the
    // fixtures agree.
    DeliverQueued();
}

void PhysicsWorld::LayerChanged(Collider& collider) {
    const int layer = collider.Layer();
    if (layer == collider.layer)
        return;
    // The contact filter, the queries and EndContactsOf read this stored layer, so it has to
    // change before contacts are ended and fixtures refiltered.
    collider.layer = layer;
    if (collider.fixtures.empty())
        return;
    EndContactsOf(collider, true);
    Refilter(collider.fixtures);
}

// --- contacts ---

void PhysicsWorld::QueueExit(const Touch& t) {
    // An exit carries no contact points, and its velocities keep their default values.
    Event e;
    e.type = Event::Type::exit;
    e.pair = t;
    events.push_back(std::move(e));
}

const PhysicsWorld::Touch* PhysicsWorld::FindTouch(const PairKey& key) const {
    // The binary search relies on `touching` being sorted by key. GatherContacts builds it in that
    // order, and the removals elsewhere keep it.
    auto it = std::lower_bound(touching.begin(), touching.end(), key,
                               [](const Touch& t, const PairKey& k) { return t.key < k; });
    return it != touching.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::EndContactsOf(const Collider& collider, bool onlyFilteredOut) {
    const uint64_t id = collider.InstanceId();
    std::erase_if(touching, [&](const Touch& t) {
        if (t.key.low != id && t.key.high != id)
            return false;
        // Pairs the matrix still allows stay, so a layer change does not cause an exit and a new
        // enter for them. A pair with a lost collider is ended, as its layers can no longer be
        // compared.
        if (onlyFilteredOut) {
            const Collider* ca = t.a.Get();
            const Collider* cb = t.b.Get();
            if (ca && cb && matrix.Collides(ca->layer, cb->layer))
                return false;
        }
        QueueExit(t);
        return true;
    });
    // Delivery waits until the removal is complete, because a handler may end further contacts and
    // change `touching` itself.
    DeliverQueued();
}

// Answers from the pairs of the last gathered step, less those ended since; it does not test the
// shapes now.
bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
    return FindTouch(KeyOf(a, b)) != nullptr;
}

void PhysicsWorld::GatherContacts() {
    found.clear();
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so contacts whose shapes do
        // not meet are passed over.
        if (!c->IsTouching() || !c->IsEnabled())
            continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Collider* ca = ColliderOf(fa);
        Collider* cb = ColliderOf(fb);
        if (!ca || !cb || ca == cb)
            continue;
        // Side a must be the collider with the lower id, whichever fixture Box2D put first.
        // Velocities, normal and handles are all swapped to match.
        const bool swapped = ca->InstanceId() > cb->InstanceId();
        Event e;
        e.pair.key = KeyOf(*ca, *cb);
        // One sensor is enough to make the pair a trigger pair, which carries no contact points.
        e.pair.trigger = fa->IsSensor() || fb->IsSensor();
        e.velocityA = FromB2((swapped ? fb : fa)->GetBody()->GetLinearVelocity());
        e.velocityB = FromB2((swapped ? fa : fb)->GetBody()->GetLinearVelocity());
        if (!e.pair.trigger) {
            b2WorldManifold m;
            c->GetWorldManifold(&m);
            // Box2D's normal points from fixture A to fixture B.
            const Vec2 normal = swapped ? -FromB2(m.normal) : FromB2(m.normal);
            // A Box2D manifold has at most two points, so a single contact fits the array of four.
            for (int i = 0; i < c->GetManifold()->pointCount; ++i)
                e.points[e.pointCount++] = {FromB2(m.points[i]), normal};
        }
        e.pair.a = Handle<Collider>(swapped ? cb : ca);
        e.pair.b = Handle<Collider>(swapped ? ca : cb);
        found.push_back(std::move(e));
    }
    // One event per collider pair, however many of their pieces touch.
    std::stable_sort(found.begin(), found.end(),
                     [](const Event& x, const Event& y) { return x.pair.key < y.pair.key; });
    // Events with equal keys are now neighbours and are folded in place into the first of them,
    // whose velocities and trigger flag stay. Pieces with 2, 2 and 1 points give one event with 4
    // points; the fifth is dropped.
    size_t kept = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        if (kept > 0 && found[kept - 1].pair.key == found[i].pair.key) {
            Event& into = found[kept - 1];
            for (int p = 0; p < found[i].pointCount && into.pointCount < MAX_EVENT_POINTS; ++p)
                into.points[into.pointCount++] = found[i].points[p];
            continue;
        }
        if (kept != i)
            found[kept] = std::move(found[i]);
        ++kept;
    }
    found.resize(kept);

    // Both lists are sorted: walk them together.
    touchingNow.clear();
    // With {1,2} and {1,5} touching before and {1,5} and {2,3} found now, {1,2} gets an exit,
    // {1,5} a stay and {2,3} an enter.
    size_t o = 0;
    for (Event& e : found) {
        while (o < touching.size() && touching[o].key < e.pair.key)
            QueueExit(touching[o++]);
        const bool same = o < touching.size() && touching[o].key == e.pair.key;
        // A pair that changed between trigger and solid ends under its old kind and enters under
        // the new one, so handlers see matching enters and exits.
        if (same && touching[o].trigger != e.pair.trigger)
            QueueExit(touching[o]);
        e.type = same && touching[o].trigger == e.pair.trigger ? Event::Type::stay : Event::Type::enter;
        if (same)
            ++o;
        touchingNow.push_back(e.pair);
    }
    while (o < touching.size())
        QueueExit(touching[o++]);
    // Exits first, then enters and stays in key order.
    for (Event& e : found)
        events.push_back(std::move(e));
    // The new list has to be in place before delivery: Deliver looks each enter and stay up in it,
    // and handlers may ask IsTouching. Swapping also keeps both buffers for the next step.
    std::swap(touching, touchingNow);
    DeliverQueued();
}

void PhysicsWorld::DeliverQueued() {
    // A handler that ends contacts queues their exits behind the event it is handling.
    if (delivering)
        return;
    // Calls made from inside a handler return above and leave their events to this loop. Handlers
    // therefore never nest, which Send needs for its shared `scratch`.
    delivering = true;
    while (!events.empty()) {
        // The event leaves the queue before its handlers run. Whatever they add goes to the back,
        // behind the events already waiting.
        Event e = std::move(events.front());
        events.pop_front();
        Deliver(e);
    }
    delivering = false;
}

void PhysicsWorld::Deliver(const Event& e) {
    Collider* a = e.pair.a.Get();
    Collider* b = e.pair.b.Get();
    // An event is dropped, exits included, when either handle no longer gives a collider.
    if (!a || !b)
        return;
    // Exits skip this check because their pair has already left `touching`.
    if (e.type != Event::Type::exit) {
        // Ended by a handler earlier in this step.
        const Touch* t = FindTouch(e.pair.key);
        if (!t || t->trigger != e.pair.trigger)
            return;
    }
    // The side with the lower id hears the event first.
    Send(*a, *b, e, true);
    // The first side's handlers may have destroyed the second.
    a = e.pair.a.Get();
    b = e.pair.b.Get();
    if (a && b)
        Send(*b, *a, e, false);
}

void PhysicsWorld::Send(Collider& own, Collider& other, const Event& e, bool ownIsA) {
    // The collider's object hears it, and the body's object when the collider is on a child.
    GameObject* receivers[2] = {&own.Owner(), nullptr};
    // When collider and body sit on the same object there is one receiver, so its components do
    // not hear the event twice.
    if (Rigidbody* rb = own.AttachedRigidbody(); rb && &rb->Owner() != &own.Owner())
        receivers[1] = &rb->Owner();

    const bool trigger = e.pair.trigger;
    // One Collision object is reused to save allocations. The next Send overwrites it, so a
    // handler must copy what it wants to keep.
    Collision& collision = scratch;
    if (!trigger) {
        collision.collider = &other;
        collision.gameObject = &other.Owner();
        collision.rigidbody = other.AttachedRigidbody();
        collision.ownCollider = &own;
        // The other's velocity as seen from this side: own (1, 0) and other (-2, 0) give (-3, 0).
        collision.relativeVelocity = ownIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        collision.contacts.assign(e.points.begin(), e.points.begin() + e.pointCount);
        // Stored normals point from a to b. Turning them for a makes both sides receive a normal
        // that points from the other collider towards their own.
        if (ownIsA)
            for (ContactPoint& p : collision.contacts)
                p.normal = -p.normal;
    }
    for (GameObject* object : receivers) {
        // Objects and components live on to the end of the frame even when destroyed; indexes
        // stay valid when a handler adds components.
        if (!object || !object->Exists())
            continue;
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            Component& c = object->ComponentAt(i);
            // Tested anew for each component, since a hook called just before may have destroyed
            // this component or the other collider.
            if (!c.Exists() || !other.Exists())
                continue;
            // Disabled components hear contacts too, so they can switch themselves on.
            const char* hook = "";
            try {
                switch (e.type) {
                    case Event::Type::enter:
                        // The name is set before the call, so the catch block can report which
                        // hook failed.
                        hook = trigger ? "OnTriggerEnter" : "OnCollisionEnter";
                        trigger ? c.OnTriggerEnter(other) : c.OnCollisionEnter(collision);
                        break;
                    case Event::Type::stay:
                        hook = trigger ? "OnTriggerStay" : "OnCollisionStay";
                        trigger ? c.OnTriggerStay(other) : c.OnCollisionStay(collision);
                        break;
                    case Event::Type::exit:
                        hook = trigger ? "OnTriggerExit" : "OnCollisionExit";
                        trigger ? c.OnTriggerExit(other) : c.OnCollisionExit(collision);
                        break;
                }
            } catch (const std::exception& ex) {
                // As for every hook: a fault stops the component that raised it.
                Log::Error(std::string(hook) + " of '" + object->Name() + "': " + ex.what());
                c.SetEnabled(false);
            }
        }
    }
}

// --- the step ---

void PhysicsWorld::FixedStep(Engine&, float step) {
    // Shapes come first so that the step works with current ones, and rigidbodies then set their
    // velocities for it.
    SyncShapes();
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (auto* rb = reinterpret_cast<Rigidbody*>(b->GetUserData().pointer))
            rb->BeforeStep(step);
    // Box2D is locked during this call, and RequireUnlocked turns away body changes until it
    // returns.
    world->Step(step, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (auto* rb = reinterpret_cast<Rigidbody*>(b->GetUserData().pointer))
            rb->AfterStep();
    // Comes after AfterStep, so handlers find the objects at their new poses and events carry the
    // velocities restored after a move.
    GatherContacts();
}

// --- queries ---

bool PhysicsWorld::ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b,
                                 int childB, const b2Transform& xfB) const {
    b2DistanceInput input;
    input.proxyA.Set(&a, childA);
    input.proxyB.Set(&b, childB);
    input.transformA = xfA;
    input.transformB = xfB;
    // Box2D then measures between the core shapes, and the radii that count are taken off below.
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // Two circles of radius 1 with centres 1.5 apart give 1.5 - 1 - 1 = -0.5 and overlap. Boxes
    // sharing an edge measure 0 and count too, while a gap of 0.001 does not.
    return output.distance - ShapeRadius(a) - ShapeRadius(b) < 1e-5f;
}

uint32_t PhysicsWorld::NextQueryMark() {
    // Each query has its own number, and a collider bearing it has already been reported, so one
    // with many pieces appears once without a search. Zero is kept for "no mark".
    if (++queryMarks == 0) {
        // Wrapped: no collider may still carry a mark of the queries to come.
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                if (Collider* c = ColliderOf(f))
                    c->queryMark = 0;
        queryMarks = 1;
    }
    return queryMarks;
}

// Callers run SyncShapes first. The shape must have a single child, as only child 0 is tested. The
// layer matrix plays no part here; only the filter decides.
std::vector<Collider*> PhysicsWorld::QueryShape(const b2Shape& shape, const b2Transform& xf,
                                                const Collider* self, QueryFilter queryFilter, bool firstOnly,
                                                const std::function<bool(const Collider&)>* wanted) {
    struct Callback : b2QueryCallback {
        PhysicsWorld* owner;
        const b2Shape* shape;
        b2Transform xf;
        const Collider* self;
        QueryFilter filter;
        bool firstOnly;
        uint32_t mark;
        const std::function<bool(const Collider&)>* wanted;
        std::vector<Collider*> out;
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = ColliderOf(f);
            if (!c || c == self || !filter.Accepts(c->layer, f->IsSensor()))
                return true;
            // `wanted` can be asked again for each further piece of a collider not yet reported.
            // It must not start a query itself, which would overwrite the marks this one relies
            // on.
            if (c->queryMark == mark || (wanted && !(*wanted)(*c)))
                return true;
            const b2Transform& other = f->GetBody()->GetTransform();
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                if (owner->ShapesOverlap(*shape, 0, xf, *f->GetShape(), child, other)) {
                    c->queryMark = mark;
                    out.push_back(c);
                    // Returning false makes Box2D stop the query, so `firstOnly` ends at the first
                    // hit in broad-phase order, which need not be the nearest.
                    return !firstOnly;
                }
            }
            return true;
        }
    } cb;
    cb.owner = this;
    cb.shape = &shape;
    cb.xf = xf;
    cb.self = self;
    cb.filter = queryFilter;
    cb.firstOnly = firstOnly;
    cb.mark = NextQueryMark();
    cb.wanted = wanted;
    b2AABB box;
    // The box only picks candidates; Box2D enlarges its stored boxes, so every candidate still
    // needs the exact test.
    shape.ComputeAABB(&box, xf, 0);
    world->QueryAABB(&cb, box);
    return std::move(cb.out);
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 point, QueryFilter queryFilter) {
    SyncShapes();
    struct Callback : b2QueryCallback {
        b2Vec2 p;
        QueryFilter filter;
        uint32_t mark;
        std::vector<Collider*> out;
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = ColliderOf(f);
            // Box2D's edge shapes contain no point, so a collider made of edges is not reported
            // here.
            if (c && c->queryMark != mark && filter.Accepts(c->layer, f->IsSensor()) && f->TestPoint(p)) {
                c->queryMark = mark;
                out.push_back(c);
            }
            return true;
        }
    } cb;
    cb.p = ToB2(point);
    cb.filter = queryFilter;
    cb.mark = NextQueryMark();
    b2AABB box;
    // A tiny box for the broad phase, from 1.9999 to 2.0001 around x = 2; TestPoint uses the exact
    // point.
    box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
    world->QueryAABB(&cb, box);
    return std::move(cb.out);
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, QueryFilter queryFilter) {
    auto all = OverlapPointAll(point, queryFilter);
    // With several colliders at the point, this is the first in broad-phase order.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, QueryFilter queryFilter) {
    SyncShapes();
    b2CircleShape circle;
    // A negative radius counts as 0. Such a circle acts as a point, but unlike OverlapPoint it can
    // also hit an edge it lies on.
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform xf;
    xf.Set(ToB2(center), 0.0f);
    return QueryShape(circle, xf, nullptr, queryFilter, false);
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, QueryFilter queryFilter,
                                                      const std::function<bool(const Collider&)>& wanted) {
    SyncShapes();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform xf;
    xf.Set(ToB2(center), 0.0f);
    // Passing the address is enough, because the query ends before this call returns.
    return QueryShape(circle, xf, nullptr, queryFilter, false, &wanted);
}

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, QueryFilter queryFilter) {
    SyncShapes();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform xf;
    xf.Set(ToB2(center), 0.0f);
    auto found = QueryShape(circle, xf, nullptr, queryFilter, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> PhysicsWorld::OverlapPolygonAll(const std::vector<Vec2>& points,
                                                       QueryFilter queryFilter) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices)
        return {};
    SyncShapes();
    b2Vec2 vertices[b2_maxPolygonVertices];
    float twiceArea = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        // Box2D welds near points and would put a stand-in box in place of the hull.
        if (Vec2::Distance(a, b) < b2_linearSlop)
            return {};
        twiceArea += a.x * b.y - b.x * a.y;
        vertices[i] = ToB2(a);
    }
    // A query with no area finds nothing.
    if (std::fabs(twiceArea) < b2_linearSlop * b2_linearSlop)
        return {};
    b2PolygonShape polygon;
    polygon.Set(vertices, static_cast<int32>(points.size()));
    b2Transform xf;
    xf.SetIdentity();
    return QueryShape(polygon, xf, nullptr, queryFilter, false);
}

std::vector<Collider*> PhysicsWorld::OverlapCollider(const Collider& collider, QueryFilter queryFilter) {
    // Has to come before the loop, since a pending rebuild may change the fixtures it walks.
    SyncShapes();
    std::vector<Collider*> out;
    for (b2Fixture* f : collider.fixtures) {
        // Our shapes are circles, polygons and single edges: one child each.
        for (Collider* c :
             QueryShape(*f->GetShape(), f->GetBody()->GetTransform(), &collider, queryFilter, false))
            if (std::find(out.begin(), out.end(), c) == out.end())
                out.push_back(c);
    }
    return out;
}

}  // namespace rv::platform
