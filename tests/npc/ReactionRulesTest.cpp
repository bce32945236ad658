// The reaction rules over targets that tell them apart, and the kill rules.
#include "npc/ReactionRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FakeTargets.h"

namespace rv::test {
namespace {

// One column of the expectation table: a target described by its facts, and the creature's own
// side of the decision in self. Decisions turns the probes, in order, into one letter each, so a
// letter's index in an expected string is the probe's index in PROBES. Inserting or reordering
// probes shifts every string.
struct Probe {
    const char* what;
    bool player;
    TargetFacts facts;
    ReactionContext self;
};

// The number in each name is the creature's own level. IGNORING_3 differs from STORY_3 only in its
// second field, so a player of level 2 met under both shows what that field alone changes. STORY_4
// puts the creature one level above the players of level 3.
constexpr ReactionContext STORY_3{3, false, PlayMode::Story};
constexpr ReactionContext SURVIVE_3{3, false, PlayMode::Survive};
constexpr ReactionContext IGNORING_3{3, true, PlayMode::Story};
constexpr ReactionContext STORY_4{4, false, PlayMode::Story};

// Columns of the expectations below, in this order.
const std::vector<Probe> PROBES = {
    {"creature, lower level", false, {2, false, false, false}, STORY_3},
    {"creature, same level", false, {3, false, false, false}, STORY_3},
    {"creature, level 4", false, {4, false, false, false}, STORY_3},
    {"creature, level 5", false, {5, false, false, false}, STORY_3},
    {"boss, lower level", false, {2, false, true, false}, STORY_3},
    {"boss, level 4", false, {4, false, true, false}, STORY_3},
    {"player, lower level", true, {2, false, false, false}, STORY_3},
    {"player, lower, untouchable", true, {2, true, false, false}, STORY_3},
    {"player, higher level", true, {4, false, false, false}, STORY_3},
    {"player, higher, untouchable", true, {4, true, false, false}, STORY_3},
    {"player, lower, max score", true, {2, false, false, true}, STORY_3},
    {"player level 5, Story", true, {5, false, false, false}, STORY_3},
    {"player level 5, Survive", true, {5, false, false, false}, SURVIVE_3},
    {"player level 5, Survive, untouchable", true, {5, true, false, false}, SURVIVE_3},
    {"player, lower, creature ignoring", true, {2, false, false, false}, IGNORING_3},
    {"player level 3, creature level 4", true, {3, false, false, false}, STORY_4},
    {"player level 3, max score, creature level 4", true, {3, false, false, true}, STORY_4},
};

// One letter per probe: P(assive), A(gressive), N(eutral).
const std::vector<std::pair<ReactionRule, std::string>> EXPECTED = {
    {ReactionRule::A, "APPPAPANPPAPPPAAA"}, {ReactionRule::B, "NNNNNNANPPAPPPAAA"},
    {ReactionRule::C, "PPPPPPNNPPNPPPNNN"}, {ReactionRule::D, "NNNNPPNNNNNNNNNNN"},
    {ReactionRule::E, "PPPPPPPPPPPPPPPPP"}, {ReactionRule::F, "NNNNNNNNNNNNNNNNN"},
    {ReactionRule::G, "NNNNNNPPPPPPPPPPP"}, {ReactionRule::H, "NPPPNPNNPPNPPPNNN"},
    {ReactionRule::I, "NNNNNNANANPAANAAP"}, {ReactionRule::J, "NNNNNNANANNAANNAN"},
    {ReactionRule::K, "NNNNNNANANNAANAAN"}, {ReactionRule::L, "ANAAAAANANAPANAAA"},
    {ReactionRule::M, "ANAANNANANAPANAAA"}, {ReactionRule::N, "NNNNNNANPNAPPNAAA"},
    {ReactionRule::O, "NNAANNANANPAANAAP"}, {ReactionRule::P, "ANNNANAANNANNNAAA"},
    {ReactionRule::Q, "APPPAPAAPPAPPPAAA"}, {ReactionRule::R, "NNNNNNANPPAPPPNAA"},
    {ReactionRule::S, "APPPAPNNPPNPPPNAA"}, {ReactionRule::T, "NPPPNPNNPNNPPNNAA"},
    {ReactionRule::U, "ANNNANANNNANNNAAA"}, {ReactionRule::V, "NNNNPPANNNANNNAAA"},
    {ReactionRule::W, "NNNNPPANPNAPPNAAA"},
};

// An enumerator added to Behaviour without a case here falls through to '?', which matches none of
// the expected letters and so fails the comparison.
char Short(NPC::Behaviour b) {
    switch (b) {
        case NPC::Behaviour::Passive:
            return 'P';
        case NPC::Behaviour::Agressive:
            return 'A';
        case NPC::Behaviour::Neutral:
            return 'N';
    }
    return '?';
}

// Runs one rule over all probes and joins the results into a string. For rule A the first letter
// is 'A' (creature of level 2 against own level 3) and the eighth is 'N' (untouchable player of
// level 2). That eighth probe is the only one that separates A from Q, which gives 'A' there.
std::string Decisions(ReactionRule rule) {
    std::string out;
    for (const Probe& p : PROBES) {
        std::unique_ptr<NPCTarget> target;
        // Being a player is carried by the target's type and not by TargetFacts, so equal facts
        // can give different letters: under rule B, level 2 is 'N' for a creature and 'A' for a
        // player.
        if (p.player)
            target = std::make_unique<FakePlayer>(p.facts);
        else
            target = std::make_unique<FakeCreature>(p.facts);
        out += Short(ReactionRules::Decide(rule, p.self, *target));
    }
    return out;
}

TEST(ReactionRules, EachRuleDecidesEveryProbeAsListed) {
    // Rules A to W make 23 rows. A row lost from the table would otherwise go unnoticed, since
    // both tests loop over the table itself.
    ASSERT_EQ(EXPECTED.size(), 23u);
    for (const auto& [rule, expected] : EXPECTED) {
        const std::string got = Decisions(rule);
        // This has to stop the test: a probe added without a new letter in each row would make the
        // loop below read past the end of expected.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], expected[i])
                << "rule " << ReactionRules::Letter(rule) << ", " << PROBES[i].what;
    }
}

// Compares the strings the rules really produce, not the expected ones. insert returns false in
// second when an earlier rule gave the same string, which means no probe separates the two.
TEST(ReactionRules, TheProbesTellEveryRuleApart) {
    std::set<std::string> seen;
    for (const auto& [rule, expected] : EXPECTED)
        EXPECT_TRUE(seen.insert(Decisions(rule)).second) << "rule " << ReactionRules::Letter(rule);
}

// The fixed level numbers of rules L, M, O, S and T compare the target's level, whatever
// the creature's own level.
TEST(ReactionRules, FixedLevelComparisonsIgnoreTheCreaturesLevel) {
    // Own levels 1 and 6 lie on different sides of target levels 2, 4 and 5, so a comparison with
    // the creature's own level would turn round between the two passes.
    const ReactionContext low{1, false, PlayMode::Story};
    const ReactionContext high{6, false, PlayMode::Story};
    for (const ReactionContext& self : {low, high}) {
        EXPECT_EQ(ReactionRules::Decide(ReactionRule::O, self, FakeCreature({4})), NPC::Behaviour::Agressive);
        EXPECT_EQ(ReactionRules::Decide(ReactionRule::O, self, FakeCreature({6})), NPC::Behaviour::Neutral);
        EXPECT_EQ(ReactionRules::Decide(ReactionRule::L, self, FakePlayer({5})), NPC::Behaviour::Passive);
        EXPECT_EQ(ReactionRules::Decide(ReactionRule::S, self, FakeCreature({2})), NPC::Behaviour::Agressive);
        EXPECT_EQ(ReactionRules::Decide(ReactionRule::T, self, FakePlayer({2})), NPC::Behaviour::Neutral);
    }
}

TEST(KillRules, DecideByLevelMaxScoreAndDying) {
    struct Case {
        KillRule rule;
        int ownLevel;
        bool dying;
        int playerLevel;
        bool maxScore;
        bool expected;
    };
    // With size, an equal level is enough (3 against 3) but a dying creature is refused, and
    // maximum score does not make up for level 2 against 3. With level, dying makes no difference.
    // With max, only the score counts: level 1 succeeds against 6, while level 5 against 1 fails
    // without it.
    const Case cases[] = {
        {KillRule::size, 3, false, 2, false, false}, {KillRule::size, 3, false, 3, false, true},
        {KillRule::size, 3, false, 5, false, true},  {KillRule::size, 3, true, 5, false, false},
        {KillRule::size, 3, false, 2, true, false},  {KillRule::level, 3, false, 2, false, false},
        {KillRule::level, 3, false, 3, false, true}, {KillRule::level, 3, true, 3, false, true},
        {KillRule::max, 1, false, 5, false, false},  {KillRule::max, 6, false, 1, true, true},
        {KillRule::max, 6, true, 1, true, true},
    };
    for (const Case& c : cases) {
        const FakePlayer player({c.playerLevel, false, false, c.maxScore});
        EXPECT_EQ(ReactionRules::CanBeKilled(c.rule, c.ownLevel, c.dying, player), c.expected)
            << ReactionRules::Name(c.rule) << " own " << c.ownLevel << " dying " << c.dying << " player "
            << c.playerLevel << " max " << c.maxScore;
    }
}

}  // namespace
}  // namespace rv::test
