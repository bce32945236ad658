/*
 * Drives PlayerAppliedEffectsManager by hand with chosen time steps and no engine. The manager
 * takes ownership of added effects, advances their clocks in Update and totals their speed. It
 * shows and hides icons on the panel it gets from the player. Here that panel is a fake that
 * remembers which icons are up, so a test can compare the effects' values with what the player
 * would see.
 */
#include <gtest/gtest.h>

#include <set>

#include "player/IPlayerEffectDelegate.h"
#include "player/PlayerAppliedEffectsManager.h"
#include "player/PlayerEffectsPanel.h"
#include "player/PlayerInvulnerabilityEffect.h"
#include "player/PlayerSizeEffect.h"
#include "player/PlayerSpeedEffect.h"

using namespace rv;
using Icon = PlayerEffectsPanel::EffectType;

namespace {

class FakePanel : public PlayerEffectsPanel {
public:
    // A set makes a repeated add count once and lets the removal of an absent icon pass without
    // effect.
    void AddEffect(EffectType t) override { shown.insert(t); }
    void RemoveEffect(EffectType t) override { shown.erase(t); }
    bool Shows(EffectType t) const { return shown.count(t) > 0; }
    std::set<EffectType> shown;
};

class FakePlayer : public IPlayerEffectDelegate {
public:
    void ShowTextPopup(const std::string&) override {}
    PlayerEffectsPanel* GetPlayerEffectsPanel() override { return &panel; }
    FakePanel panel;
};

constexpr float FRAME = 0.1f;

class AppliedEffectsTest : public ::testing::Test {
protected:
    // Must stay above manager, which is built with its address and so has to be destroyed first.
    FakePlayer player;
    PlayerAppliedEffectsManager manager{&player};
    // Runs frames of FRAME seconds for `seconds`; records the speed and the icons at each frame.
    struct Sample {
        float speed;
        bool speedup, slowdown, shield;
    };
    std::vector<Sample> Run(float seconds) {
        std::vector<Sample> out;
        // Adding 0.5 rounds to the nearest frame count; plain truncation could turn a quotient
        // just under 60 into 59.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            manager.Update(FRAME);
            out.push_back({manager.Speed(), player.panel.Shows(Icon::speedup),
                           player.panel.Shows(Icon::slowdown), player.panel.Shows(Icon::shield)});
        }
        return out;
    }
};

TEST_F(AppliedEffectsTest, SpeedIconLeavesTwoSecondsEarlyWhileTheEffectLastsItsFullTime) {
    // With 5 s in total the icon should go at 3.0 s. The checks sit 0.1 s to either side of 3.0
    // and 5.0, since summed float steps need not land exactly on those times.
    manager.AddEffect(std::make_unique<PlayerSpeedEffect>(5.0f, 20.0f, "default"), false);
    auto s = Run(6.0f);
    // Frame i ends at (i + 1) * 0.1 s.
    EXPECT_TRUE(s[0].speedup);
    EXPECT_TRUE(s[28].speedup);           // 2.9 s
    EXPECT_FALSE(s[30].speedup);          // 3.1 s
    EXPECT_FLOAT_EQ(s[48].speed, 20.0f);  // 4.9 s
    EXPECT_FLOAT_EQ(s[50].speed, 0.0f);   // 5.1 s
    EXPECT_EQ(manager.EffectCount(), 0u);
    EXPECT_FLOAT_EQ(manager.ApplySpeedEffect(10.0f), 10.0f);
}

TEST_F(AppliedEffectsTest, SpeedEffectsSumAndPickTheIcon) {
    manager.AddEffect(std::make_unique<PlayerSpeedEffect>(10.0f, -40.0f, "trap"), false);
    manager.AddEffect(std::make_unique<PlayerSpeedEffect>(10.0f, 15.0f, "default"), false);
    auto s = Run(0.1f);
    // The sum is -40 + 15 = -25, and its sign picks the slowdown icon although one of the effects
    // is a speed-up.
    EXPECT_FLOAT_EQ(s[0].speed, -25.0f);
    EXPECT_TRUE(s[0].slowdown);
    EXPECT_FALSE(s[0].speedup);
    // Speed is a percentage: 8 less 25 % is 6.
    EXPECT_FLOAT_EQ(manager.ApplySpeedEffect(8.0f), 6.0f);
}

TEST_F(AppliedEffectsTest, EqualEffectsStackUnlessReplaced) {
    struct Case {
        bool replace;
        float expected;
        size_t count;
    };
    for (const Case& c : {Case{false, 20.0f, 2}, Case{true, 10.0f, 1}}) {
        PlayerAppliedEffectsManager m(&player);
        m.AddEffect(std::make_unique<PlayerSpeedEffect>(5.0f, 10.0f, "zone"), false);
        m.AddEffect(std::make_unique<PlayerSpeedEffect>(5.0f, 10.0f, "zone"), c.replace);
        // A zero step refreshes the total without using up the effects' time.
        m.Update(0.0f);
        EXPECT_FLOAT_EQ(m.Speed(), c.expected) << "replace=" << c.replace;
        EXPECT_EQ(m.EffectCount(), c.count);
    }
    // Equality is the concrete class plus the tag.
    PlayerSpeedEffect zone(1.0f, 5.0f, "zone");
    // Duration, strength and mute flag all differ here, and the two still count as equal.
    EXPECT_TRUE(zone.SameAs(PlayerSpeedEffect(9.0f, -5.0f, true, "zone")));
    EXPECT_FALSE(zone.SameAs(PlayerSpeedEffect(1.0f, 5.0f, "other")));
    EXPECT_FALSE(PlayerSizeEffect(1.0f, 1, "zone").SameAs(zone));
    EXPECT_EQ(PlayerSpeedEffect(1.0f, 5.0f, true).Tag(), "default");
    // C++ prefers to convert a string literal to bool over std::string, so this guards the choice
    // of constructor.
    EXPECT_FALSE(PlayerSpeedEffect(1.0f, 5.0f, "x").Muted()) << "a text tag is not read as the mute flag";
}

TEST_F(AppliedEffectsTest, ShieldIconOnlyForUnmutedInvulnerability) {
    manager.AddEffect(std::make_unique<PlayerInvulnerabilityEffect>(2.0f, true), false);
    EXPECT_FALSE(player.panel.Shows(Icon::shield));
    manager.Update(FRAME);
    EXPECT_TRUE(manager.HasInvulnerability()) << "muted still protects";

    manager.AddEffect(std::make_unique<PlayerInvulnerabilityEffect>(3.0f, "default"), false);
    EXPECT_TRUE(player.panel.Shows(Icon::shield));
    // Outlasts both the muted 2 s effect and the visible 3 s one.
    auto s = Run(3.5f);
    EXPECT_FALSE(s.back().shield);
    EXPECT_FALSE(manager.HasInvulnerability());
}

TEST_F(AppliedEffectsTest, ShortEffectsNeverShowASpeedIconAndDropInTheirLastFrame) {
    // The icon leaves two seconds before the end, which for a 2 s effect is its very start.
    manager.AddEffect(std::make_unique<PlayerSpeedEffect>(2.0f, 50.0f, "default"), false);
    manager.AddEffect(std::make_unique<PlayerSizeEffect>(1.0f, 2, "default"), false);
    manager.Update(0.5f);
    EXPECT_FALSE(player.panel.Shows(Icon::speedup));
    // The size effect adds its value: 1 + 2 = 3.
    EXPECT_EQ(manager.ApplySizeEffect(1), 3);
    manager.Update(0.5f);  // the size effect's clock reaches 1.0 exactly
    EXPECT_EQ(manager.ApplySizeEffect(1), 1);
    EXPECT_EQ(manager.EffectCount(), 1u);
    // The probe's zero time and strength don't matter, as the lookup goes by class and tag.
    EXPECT_TRUE(manager.HasEffect(PlayerSpeedEffect(0.0f, 0.0f, "default")));
}

TEST_F(AppliedEffectsTest, WorksWithoutAPanel) {
    // No player is given, so there is no panel to receive the shield icon; protection must work
    // all the same.
    PlayerAppliedEffectsManager bare;
    bare.AddEffect(std::make_unique<PlayerInvulnerabilityEffect>(1.0f, "default"), false);
    bare.Update(0.5f);
    EXPECT_TRUE(bare.HasInvulnerability());
}

}  // namespace
