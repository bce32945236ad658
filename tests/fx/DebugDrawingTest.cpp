// The debug ellipse and the switch that shows the debug line list.
#include <gtest/gtest.h>

#include <cmath>

#include "fx/DrawUtils.h"
#include "fx/GizmoManager.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/RenderSystem.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

using platform::Color;
using platform::Vec3;

// Checks the debug ellipse and the gizmo switch by reading back the renderer's line list instead
// of pixels. Drawing calls add lines to that list, and LinesToDraw returns the ones that would
// show at a given time. The list carries over between calls, so the ellipse test clears it before
// each count that must start from nothing.
class DebugDrawingTest : public EngineTest {
protected:
    platform::DebugDraw& Debug() { return platform::RenderSystem::Of(E()).Debug(); }
};

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST_F(DebugDrawingTest, AnEllipseIsAClosedRingOfSegmentsInThePlaneItFaces) {
    struct Case {
        const char* name;
        Vec3 forward, up;
        // The first point (angle 0, along up) and the quarter point (along the side axis).
        Vec3 top, side;
    };
    const Vec3 at(1.0f, 2.0f, 0.0f);
    for (const Case& c : {Case{"facing the map", {0, 0, 1}, {0, 1, 0}, {1, 3, 0}, {3, 2, 0}},
                          Case{"up to the left", {0, 0, 1}, {-1, 0, 0}, {0, 2, 0}, {1, 4, 0}},
                          Case{"standing up", {0, 1, 0}, {0, 0, -1}, {1, 2, -1}, {3, 2, 0}}}) {
        Debug().ClearTimed();
        // Radius 2 lies along the side axis and 1 along up. Facing the map, the side is up x
        // forward = (1, 0, 0), so the ring starts at (1, 3, 0) and, with four segments, reaches
        // (3, 2, 0) after one.
        DrawUtils::DebugDrawEllipse(at, c.forward, c.up, 2.0f, 1.0f, 4, Color::Red(), 1.0f);
        const auto lines = Debug().LinesToDraw(0.0);
        ASSERT_EQ(lines.size(), 4u) << c.name;
        ExpectNear(lines[0].from, c.top, std::string(c.name) + ": top");
        ExpectNear(lines[0].to, c.side, std::string(c.name) + ": side");
        for (size_t i = 1; i < lines.size(); ++i)
            ExpectNear(lines[i].from, lines[i - 1].to, c.name);
        ExpectNear(lines.back().to, lines.front().from, std::string(c.name) + ": closed");
    }
    // Lines last their duration; a degenerate ellipse draws nothing.
    Debug().ClearTimed();
    // Forward and up are parallel, which leaves no side axis; the next call has zero segments.
    DrawUtils::DebugDrawEllipse(at, {0, 0, 1}, {0, 0, 1}, 1.0f, 1.0f, 8, Color::Red(), 1.0f);
    DrawUtils::DebugDrawEllipse(at, {0, 0, 1}, {0, 1, 0}, 1.0f, 1.0f, 0, Color::Red(), 1.0f);
    EXPECT_EQ(Debug().TimedCount(), 0u);
    DrawUtils::DebugDrawEllipse(at, {0, 0, 1}, {0, 1, 0}, 1.0f, 1.0f, 32, Color::Red(), 0.5f);
    // The half second counts from this first query, not from an earlier clock time: lines end at
    // 10.5 and are gone by 10.6.
    EXPECT_EQ(Debug().LinesToDraw(10.0).size(), 32u);
    EXPECT_EQ(Debug().LinesToDraw(10.6).size(), 0u);
}

TEST_F(DebugDrawingTest, TheGizmoSwitchDecidesWhetherTheListIsDrawn) {
    auto& gizmos = S().CreateObject("Main Camera").AddComponent<GizmoManager>();
    // Added only once: the line must outlast the hidden frame to be counted after the switch goes
    // back on.
    GizmoManager::Lines().AddToList({{0, 0, 0}, {1, 1, 0}, Color::Blue()});
    gizmos.showGizmos = false;
    // The switch is a plain field that reaches the debug list when a frame runs.
    Frames(1);
    EXPECT_FALSE(Debug().show);
    EXPECT_TRUE(Debug().LinesToDraw(1.0).empty());
    gizmos.showGizmos = true;
    Frames(1);
    EXPECT_EQ(Debug().LinesToDraw(1.0).size(), 1u);
}

}  // namespace
}  // namespace rv::test
