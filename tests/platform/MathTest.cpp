/*
 * Checks angle blending, stepping, rounding and random ranges by calling the functions directly,
 * with no engine running.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/math/MathUtil.h"

using namespace rv::platform;

namespace {

TEST(MathTest, AnglesGoAlongTheShorterArcWithTheFactorClamped) {
    struct Case {
        float from, to, t, expected;
    };
    // From 350 to 10 the short way is 20 degrees up, so halfway is 360, and the result is not
    // wrapped to 0. From -170 to 170 it is 20 down, giving -180.
    for (const Case& c : std::initializer_list<Case>{{350, 10, 0.5f, 360},
                                                     {10, 350, 0.5f, 0},
                                                     {0, 90, 2.0f, 90},
                                                     {0, 90, -1.0f, 0},
                                                     {-170, 170, 0.5f, -180}}) {
        EXPECT_NEAR(math::LerpAngle(c.from, c.to, c.t), c.expected, 1e-4) << c.from << "->" << c.to;
    }
    EXPECT_NEAR(math::HeadingDegrees({0, 0}, {1, 0}), -90.0f, 1e-4) << "sprites face up";
}

TEST(MathTest, MoveTowardsNeverOvershootsAndRoundingGoesToEven) {
    EXPECT_EQ(math::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(math::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    // The target is 5 away and the step is 10, so the result must be the target exactly.
    Vec2 p = math::MoveTowards(Vec2{0, 0}, Vec2{3, 4}, 10.0f);
    EXPECT_EQ(p, (Vec2{3, 4}));
    // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
    for (auto [v, r] : std::initializer_list<std::pair<float, int>>{
             {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}})
        EXPECT_EQ(math::RoundToInt(v), r) << v;
}

TEST(MathTest, RandomRangesIncludeBothEnds) {
    // The fixed seed makes the 2000 draws repeatable, so finding both ends does not depend on
    // luck.
    Random r(7);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Int(3, 5);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 5);
        low |= v == 3;
        high |= v == 5;
        float f = r.Float(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(r.Int(4, 4), 4);
    EXPECT_EQ(r.Float(2.0f, 2.0f), 2.0f);
}

}  // namespace
