// Overlap queries, closest points and bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "PhysicsScene.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/PolygonCollider.h"

using namespace rv;
using namespace rv::platform;

namespace {

// Asks a fixed row of colliders about points, circles and other colliders and compares what is
// found. SetUp lays out the row anew for each test, and a test adds its own shapes where it needs
// them. No test runs a step, so the answers have to be right straight after the objects are
// created or changed.
class PhysicsQueries : public test::PhysicsTest {
protected:
    // Unit boxes along x: solid at 0, trigger (layer 2) at 3, disabled at 6, on an inactive
    // object at 9, a circle on layer 4 at 12, and a template at 15.
    void SetUp() override {
        solid = &Box("solid", 0.0f).GetComponent<Collider>()->Owner();
        trigger = &Box("trigger", 3.0f);
        trigger->GetComponent<Collider>()->SetTrigger(true);
        ObjectLayer::Set(*trigger, 2);
        Box("disabled", 6.0f).GetComponent<Collider>()->SetEnabled(false);
        Box("inactive", 9.0f).SetActive(false);
        circle = &S().CreateObject("circle");
        circle->SetPosition(Vec2{12.0f, 0.0f});
        circle->AddComponent<CircleCollider>(0.5f);
        ObjectLayer::Set(*circle, 4);
        GameObject& t = S().CreateTemplate("template");
        t.SetPosition(Vec2{15.0f, 0.0f});
        t.AddComponent<BoxCollider>();
    }
    GameObject& Box(const std::string& name, float x) {
        GameObject& o = S().CreateObject(name);
        o.SetPosition(Vec2{x, 0.0f});
        o.AddComponent<BoxCollider>();
        return o;
    }
    // Sorted, so that a comparison does not depend on the order in which a query reports.
    static std::vector<std::string> NamesOf(const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found)
            out.push_back(c->Owner().Name());
        std::sort(out.begin(), out.end());
        return out;
    }
    GameObject* solid = nullptr;
    GameObject* trigger = nullptr;
    GameObject* circle = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(PhysicsQueries, PointQueriesSeeTriggersAndSkipWhatIsNotInPlay) {
    struct Case {
        float x;
        QueryFilter filter;
        const char* found;  // empty: nothing
    };
    // The box at 0 ends at 0.5, so 0.49 hits and 0.6 misses. A default filter also finds triggers;
    // Solid drops them, and Layers keeps the colliders whose layer bit is set, so 1 << 2 finds the
    // trigger on layer 2.
    const Case cases[] = {
        {0.0f, {}, "solid"},
        {0.49f, {}, "solid"},
        {0.6f, {}, ""},
        {3.0f, {}, "trigger"},
        {3.0f, QueryFilter::Solid(), ""},
        {3.0f, QueryFilter::Layers(1u << 2), "trigger"},
        {3.0f, QueryFilter::Layers(1u << 0), ""},
        {6.0f, {}, ""},
        {9.0f, {}, ""},
        {12.0f, QueryFilter::Layers(1u << 4), "circle"},
        {12.4f, QueryFilter::Layers(~(1u << 4)), ""},
        {15.0f, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x = " << c.x);
        Collider* hit = World().OverlapPoint({c.x, 0.0f}, c.filter);
        EXPECT_EQ(hit ? hit->Owner().Name() : "", c.found);
    }
}

// The query with a wanted test is the plain one filtered, in the plain one's order; a concave
// outline (several fixtures) is reported once by both.
TEST_F(PhysicsQueries, ACircleQueryWithAWantedTestIsThePlainOneFiltered) {
    GameObject& l = S().CreateObject("concave");
    l.SetPosition(Vec2{1.5f, 2.0f});
    l.AddComponent<PolygonCollider>(std::vector<Vec2>{
        {-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 1.0f}});
    struct Case {
        Vec2 center;
        float radius;
    };
    // The first circle reaches the solid, the trigger and the concave shape, each 1.0 away with a
    // radius of 1.1. The one of radius 0.2 sits on the concave shape's inner corner, where its
    // pieces meet, and the last reaches nothing.
    for (const Case& c : {Case{{1.5f, 0.0f}, 1.1f}, Case{{1.5f, 1.0f}, 3.0f}, Case{{6.0f, 0.0f}, 9.0f},
                          Case{{1.5f, 2.0f}, 0.2f}, Case{{20.0f, 0.0f}, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.center.x << ", " << c.center.y << " r " << c.radius);
        const std::vector<Collider*> all = World().OverlapCircleAll(c.center, c.radius);
        for (const char* skipped : {"", "solid", "concave", "trigger"}) {
            std::vector<Collider*> expected;
            // copy_if keeps the order, and comparing vectors compares order too, so a filtered
            // query that reported in another order would fail.
            std::copy_if(all.begin(), all.end(), std::back_inserter(expected),
                         [&](const Collider* k) { return k->Owner().Name() != skipped; });
            EXPECT_EQ(
                World().OverlapCircleAll(c.center, c.radius, {},
                                         [&](const Collider& k) { return k.Owner().Name() != skipped; }),
                expected)
                << "without " << skipped;
        }
        // unique only drops equal neighbours, so a copy is sorted first; if it returns the end, no
        // collider was in the result twice.
        std::vector<Collider*> once = all;
        std::sort(once.begin(), once.end());
        EXPECT_EQ(std::unique(once.begin(), once.end()), once.end());
    }
}

TEST_F(PhysicsQueries, CircleAndColliderQueriesReportEachColliderOnce) {
    // From 1.5 both boxes are 1.0 away, their faces being at 0.5 and 2.5, so a radius of 1.1 finds
    // both and 0.9 finds none.
    EXPECT_EQ(NamesOf(World().OverlapCircleAll({1.5f, 0.0f}, 1.1f)), (Names{"solid", "trigger"}));
    EXPECT_EQ(NamesOf(World().OverlapCircleAll({1.5f, 0.0f}, 1.1f, QueryFilter::Solid())), (Names{"solid"}));
    EXPECT_EQ(NamesOf(World().OverlapCircleAll({1.5f, 0.0f}, 0.9f)), Names{});
    EXPECT_EQ(NamesOf(World().OverlapCircleAll({7.5f, 0.0f}, 2.0f)), Names{}) << "disabled and inactive";

    GameObject& probe = S().CreateObject("probe");
    probe.SetPosition(Vec2{6.0f, 0.0f});
    // Spans x from -0.5 to 12.5 and so covers the row up to the circle, along with the disabled
    // and inactive boxes, which must not show up. The template at 15 lies outside.
    auto& box = probe.AddComponent<BoxCollider>(Vec2{13.0f, 0.5f});
    box.SetTrigger(true);
    EXPECT_EQ(NamesOf(box.Overlap()), (Names{"circle", "solid", "trigger"})) << "itself excluded";
    EXPECT_EQ(NamesOf(box.Overlap(QueryFilter::Layers(1u << 2))), (Names{"trigger"}));
    EXPECT_EQ(NamesOf(World().OverlapCollider(box, QueryFilter::Solid())), (Names{"circle", "solid"}));
    box.SetEnabled(false);
    EXPECT_TRUE(box.Overlap().empty());
}

TEST_F(PhysicsQueries, ClosestPointsAndBounds) {
    Collider& box = *solid->GetComponent<Collider>();
    Collider& round = *circle->GetComponent<Collider>();
    struct Case {
        Collider* collider;
        Vec2 from, closest;
    };
    // A point outside goes to the nearest place on the outline; one inside comes back unchanged,
    // as (0.1, 0.2) does.
    const Case cases[] = {
        {&box, {5.0f, 0.0f}, {0.5f, 0.0f}},    {&box, {2.0f, 2.0f}, {0.5f, 0.5f}},
        {&box, {0.1f, 0.2f}, {0.1f, 0.2f}},    {&round, {12.0f, 3.0f}, {12.0f, 0.5f}},
        {&round, {9.0f, 0.0f}, {11.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Vec2 p = c.collider->ClosestPoint(c.from);
        EXPECT_NEAR(p.x, c.closest.x, 1e-4f);
        EXPECT_NEAR(p.y, c.closest.y, 1e-4f);
    }
    // Turned by 45 degrees, the unit box reaches half its diagonal, 0.7071, along each axis, so
    // (0, 0.7) is just inside.
    solid->SetRotation(45.0f);
    const Bounds2D b = box.GetBounds();
    EXPECT_NEAR(b.Size().x, 1.41421f, 1e-4f);
    EXPECT_TRUE(b.Contains({0.0f, 0.7f}));
    EXPECT_TRUE(box.OverlapPoint({0.0f, 0.7f}));
    // This point is inside the bounds, and was inside the box before it turned, but 0.45 + 0.45 =
    // 0.9 is more than 0.7071: the query goes by the turned outline and not by the bounds.
    EXPECT_FALSE(box.OverlapPoint({0.45f, 0.45f}));
}

}  // namespace

namespace {

// A wedge from the solid box toward the circle; degenerate outlines find nothing.
TEST_F(PhysicsQueries, PolygonQueriesFindWhatTheOutlineCoversAndNothingForDegenerateOnes) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        QueryFilter filter;
        Names found;
    };
    const std::vector<Case> cases{
        {"a wedge over three boxes",
         {{0.0f, 0.0f}, {13.0f, 2.0f}, {13.0f, -2.0f}},
         {},
         {"circle", "solid", "trigger"}},
        {"solid only",
         {{0.0f, 0.0f}, {13.0f, 2.0f}, {13.0f, -2.0f}},
         QueryFilter::Solid(),
         {"circle", "solid"}},
        {"between the boxes", {{1.0f, 0.2f}, {2.0f, 0.2f}, {1.5f, -0.2f}}, {}, {}},
        {"collinear", {{0.0f, 0.0f}, {5.0f, 0.0f}, {10.0f, 0.0f}}, {}, {}},
        {"two points the same", {{0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}}, {}, {}},
        {"too few points", {{0.0f, 0.0f}, {1.0f, 1.0f}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NamesOf(World().OverlapPolygonAll(c.points, c.filter)), c.found);
    }
}

}  // namespace
