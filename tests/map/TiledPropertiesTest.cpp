/*
 * Checks how the text of map properties becomes typed values. The first two tests call the parsers
 * directly, and the last goes through TiledProperties::Of, which reads a game object's string map
 * into one struct. Bad text raises no error at any stage: numbers become 0, flags false and
 * enumerations unknown. A caller therefore can't tell a misspelt value from a default, and only an
 * object without any properties is reported as such.
 */
#include <gtest/gtest.h>

#include "map/TiledProperties.h"
#include "platform/core/Properties.h"
#include "support/TestEngine.h"

using namespace rv;

namespace {

TEST(TiledPropertiesTest, ValueRules) {
    struct IntCase {
        const char* text;
        int value;
    };
    // The whole text must be one number with at most one sign. Spaces, fractions and trailing
    // characters give 0 instead of the digits read so far, and a value too large for an int gives
    // 0 instead of the nearest limit.
    for (const IntCase& c : std::initializer_list<IntCase>{{"12", 12},
                                                           {"-3", -3},
                                                           {"+4", 4},
                                                           {"", 0},
                                                           {" 5", 0},
                                                           {"5 ", 0},
                                                           {"1.5", 0},
                                                           {"x", 0},
                                                           {"+-2", 0},
                                                           {"99999999999", 0}})
        EXPECT_EQ(TiledProperties::ParseInt(c.text), c.value) << '"' << c.text << '"';

    // Letter case doesn't matter for the one word that means true.
    for (const char* t : {"true", "TRUE", "True", "tRuE"})
        EXPECT_TRUE(TiledProperties::ParseBool(t)) << t;
    // Everything else is false, including "1" and a "true" with a space before it, since nothing
    // is trimmed.
    for (const char* t : {"false", "1", "yes", "", " true"})
        EXPECT_FALSE(TiledProperties::ParseBool(t)) << t;

    struct FloatCase {
        const char* text;
        float value;
    };
    // Digits may be missing on one side of the point but not on both. "inf", "nan" and "0x10" are
    // forms strtof would accept, yet they give 0 here, so no infinity or NaN gets in from a map.
    // "2e" is rejected whole and not read as 2.
    for (const FloatCase& c : std::initializer_list<FloatCase>{{"0.5", 0.5f},
                                                               {"-2", -2.0f},
                                                               {"3.", 3.0f},
                                                               {".25", 0.25f},
                                                               {"1e-2", 0.01f},
                                                               {"inf", 0.0f},
                                                               {"nan", 0.0f},
                                                               {"0x10", 0.0f},
                                                               {"1,5", 0.0f},
                                                               {".", 0.0f},
                                                               {"2e", 0.0f}})
        EXPECT_FLOAT_EQ(TiledProperties::ParseFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(TiledPropertiesTest, EnumerationsByNameOrNumber) {
    // A value may be a member's exact name or its number. Numbers are checked against the members,
    // so 10 is taken while 11 becomes unknown and isn't cast to a value the enumeration lacks.
    EXPECT_EQ(TiledProperties::ParseTrapType("GasTrap"), TrapType::GasTrap);
    EXPECT_EQ(TiledProperties::ParseTrapType("10"), TrapType::PlayerDetector);
    EXPECT_EQ(TiledProperties::ParseTrapType("gastrap"), TrapType::unknown) << "names are exact";
    EXPECT_EQ(TiledProperties::ParseTrapType("11"), TrapType::unknown) << "a number naming no member";
    EXPECT_EQ(TiledProperties::ParseEffectType("invulnerability"), EffectType::invulnerability);
    EXPECT_EQ(TiledProperties::ParseEffectType("4"), EffectType::level);
    EXPECT_EQ(TiledProperties::ParseParallaxDirection("bottomRight"), ParallaxDirection::bottomRight);
    EXPECT_EQ(TiledProperties::ParseParallaxDirection("-1"), ParallaxDirection::unknown);
    EXPECT_EQ(TiledProperties::ParseDangerZone("2"), DangerZone::collider);
    // The capital letter alone makes this unknown: names keep their case, unlike flags.
    EXPECT_EQ(TiledProperties::ParseDangerZone("Sprite"), DangerZone::unknown);
}

// Gives the test below an engine scene to create its objects in, which the plain parser tests
// don't need.
class TiledPropertiesHolderTest : public test::EngineTest {};

TEST_F(TiledPropertiesHolderTest, ReadsEveryKeyFromAHolderAndDefaultsTheRest) {
    platform::GameObject& bare = S().CreateObject("bare");
    // An empty optional lets a caller tell an object without properties from one whose values all
    // happen to be defaults.
    EXPECT_FALSE(TiledProperties::Of(bare).has_value()) << "no properties at all is not the same as defaults";

    platform::GameObject& o = S().CreateObject("o");
    // Values are stored as text, as in a map file. The bad ones, "bogus" and "abc", sit among good
    // ones to show that one failure doesn't spoil the other keys.
    o.AddComponent<platform::Properties>(std::map<std::string, std::string>{{"level_lock_min", "2"},
                                                                            {"level_lock_max", "4"},
                                                                            {"trap_type", "zone"},
                                                                            {"trap_radius", "17"},
                                                                            {"effect_type", "1"},
                                                                            {"effect_time", "5"},
                                                                            {"effect_value", "-40"},
                                                                            {"effect2_type", "bogus"},
                                                                            {"parallax_value", "0.3"},
                                                                            {"parallax_direction", "topLeft"},
                                                                            {"path_reverse", "True"},
                                                                            {"moveClouds", "false"},
                                                                            {"dangerZone", "obstacle"},
                                                                            {"npc_level_path", "abc"}});
    auto p = TiledProperties::Of(o);
    // Stops the test here if nothing was read, because the checks below dereference the optional.
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->level_lock_min, 2);
    EXPECT_EQ(p->level_lock_max, 4);
    EXPECT_EQ(p->trap_type, TrapType::zone);
    // The key is "trap_radius", though the field it fills has a longer name.
    EXPECT_EQ(p->trap_radius_pointer, 17);
    EXPECT_EQ(p->effect_type, EffectType::speed);
    EXPECT_EQ(p->effect_time, 5);
    EXPECT_EQ(p->effect_value, -40);
    EXPECT_EQ(p->effect2_type, EffectType::unknown);
    EXPECT_FLOAT_EQ(p->parallax_value, 0.3f);
    EXPECT_EQ(p->parallax_direction, ParallaxDirection::topLeft);
    EXPECT_TRUE(p->path_reverse);
    EXPECT_FALSE(p->moveClouds);
    EXPECT_EQ(p->dangerZone, DangerZone::obstacle);
    // "abc" ends as 0, the same value that the absent key for `pointer` leaves in the next check.
    EXPECT_EQ(p->npc_level_path, 0);
    EXPECT_EQ(p->pointer, 0);
    EXPECT_FALSE(p->visibleOutsideMask);
}

}  // namespace
