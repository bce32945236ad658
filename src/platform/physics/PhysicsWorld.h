// The 2D physics world of an engine (Box2D 2.4, zero gravity), made on first use.
// Each fixed step: queued shape rebuilds, move-position targets, the Box2D step, poses back to
// the objects, then the contact events. Box2D has no stay callback and its begin/end
// callbacks run inside the step, where bodies must not change, so events are derived after the
// step from the touching pairs and delivered then: no game code ever runs inside Box2D.
// Exits caused by disabling, destroying, a trigger switch or the layer matrix are queued at
// once and delivered right after the handler that is running (or at once outside events).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/QueryFilter.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;
struct b2BodyDef;

namespace rv::platform {

class Collider;
class Engine;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, added if missing.
    static PhysicsWorld& Of(Engine& engine);
    static PhysicsWorld* Find(Engine& engine);

    // --- layer matrix ---
    // Existing contacts of the pair end with exits; pairs switched back on meet on the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return !matrix.Collides(a, b); }
    bool LayersCollide(int a, int b) const { return matrix.Collides(a, b); }
    // Bit n set: `layer` collides with layer n.
    uint32_t CollisionMask(int layer) const { return matrix.Mask(layer); }

    // --- queries: triggers included unless filtered; disabled colliders are not in the world ---
    Collider* OverlapPoint(Vec2 point, QueryFilter filter = {});
    std::vector<Collider*> OverlapPointAll(Vec2 point, QueryFilter filter = {});
    Collider* OverlapCircle(Vec2 center, float radius, QueryFilter filter = {});
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, QueryFilter filter = {});
    // The same, less the colliders `wanted` turns down, which are then not tested for overlap:
    // the same colliders in the same order as the plain query, filtered afterwards.
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, QueryFilter filter,
                                            const std::function<bool(const Collider&)>& wanted);
    std::vector<Collider*> OverlapCollider(const Collider& collider, QueryFilter filter = {});
    // A convex polygon of 3 to 8 world points; nothing for fewer, more or degenerate ones.
    std::vector<Collider*> OverlapPolygonAll(const std::vector<Vec2>& points, QueryFilter filter = {});
    bool IsTouching(const Collider& a, const Collider& b) const;

    void FixedStep(Engine& engine, float step) override;
    void SceneUnloaded(Engine& engine) override;
    // Runs the queued shape rebuilds now (queries do this themselves).
    void SyncShapes();

    size_t BodyCount() const;
    size_t TouchingPairCount() const { return touching.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class ObjectLayer;

    struct PairKey {
        uint64_t low = 0, high = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Touch {
        PairKey key;
        Handle<Collider> a, b;  // a has the lower id
        bool trigger = false;
    };
    static constexpr int MAX_EVENT_POINTS = 4;
    struct Event {
        enum class Type { enter, stay, exit };
        Type type = Type::enter;
        Touch pair;
        Vec2 velocityA, velocityB;
        // Normals point from a to b.
        std::array<ContactPoint, MAX_EVENT_POINTS> points{};
        int pointCount = 0;
    };
    class LayerFilter;

    static PairKey KeyOf(const Collider& a, const Collider& b);
    static Collider* ColliderOf(const b2Fixture* fixture);

    void MakeWorld();
    b2Body* CreateBody(const b2BodyDef& def);
    b2Body* CreateStaticBody(Vec2 position, float degrees);
    void DestroyBody(b2Body* body);
    void RequireUnlocked() const;
    // Box2D finds pairs for touched proxies only at the end of a step; a moved body makes it
    // look at the start of the next one.
    void LookForNewContactsNextStep();
    void QueueRebuild(Collider& collider);
    void LayerChanged(Collider& collider);
    void Refilter(const std::vector<b2Fixture*>& fixtures);

    // Ends every touching pair of `collider` (all, or those its layer no longer allows).
    void EndContactsOf(const Collider& collider, bool onlyFilteredOut = false);
    void QueueExit(const Touch& t);
    const Touch* FindTouch(const PairKey& key) const;
    void GatherContacts();
    void DeliverQueued();
    void Deliver(const Event& e);
    void Send(Collider& own, Collider& other, const Event& e, bool ownIsA);

    // A fresh mark for one overlap query (see Collider::queryMark).
    uint32_t NextQueryMark();
    bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                       const b2Transform& xfB) const;
    std::vector<Collider*> QueryShape(const b2Shape& shape, const b2Transform& xf, const Collider* self,
                                      QueryFilter filter, bool firstOnly,
                                      const std::function<bool(const Collider&)>* wanted = nullptr);

    LayerMatrix matrix;
    std::unique_ptr<LayerFilter> filter;
    std::unique_ptr<b2World> world;
    b2Body* anchor = nullptr;
    // Sorted by key, so events come in the same order on every run.
    std::vector<Touch> touching;
    std::vector<Touch> touchingNow;
    std::vector<Event> found;
    std::deque<Event> events;
    bool delivering = false;
    Collision scratch;
    std::vector<Handle<Collider>> rebuildQueue;
    uint32_t queryMarks = 0;
};

}  // namespace rv::platform
