// What creatures see does not depend on how sight finds it: Level1 with ten times its line-up,
// run once with the plain sight (every collider's components looked up by type) and once with
// the registry of targets, gives every creature the same targetsInViewRange on every step,
// order and repeats included.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "../../bench/Level1Crowd.h"
#include "npc/NPCSight.h"

using namespace rv;

namespace {

constexpr int STEPS = 600;
constexpr float STEP = 0.02f;

struct Recording {
    // One line per step: each creature, in scene order, and what it sees.
    std::vector<std::string> steps;
    size_t creatures = 0;
    size_t sightings = 0;
};

Recording Record(bool plainSight) {
    NPCSight::SetPlainQuery(plainSight);
    Recording r;
    bench::Level1Session session;
    EXPECT_TRUE(session.Load());
    EXPECT_GE(session.StepUntil([&] { return session.IntroConfirmable(); }, 20000), 0);
    EXPECT_TRUE(session.ConfirmAndRun(20000));
    EXPECT_TRUE(bench::PutOutCrowd(session, 10, 0));
    for (int step = 0; step < STEPS && !testing::Test::HasFailure(); ++step) {
        session.E().Step(STEP);
        const std::vector<NPC*> npcs = session.E().FindObjectsOfType<NPC>();
        // Targets named by their place in the scene's creature list, so two runs compare.
        std::map<const platform::Component*, size_t> place;
        for (size_t i = 0; i < npcs.size(); ++i)
            place[npcs[i]] = i;
        std::string line;
        for (const NPC* npc : npcs) {
            if (npc->Owner().IsTemplate())
                continue;
            line += npc->Owner().Name() + ":";
            for (const auto& h : npc->TargetsInViewRange()) {
                const platform::Component* c = h.Get();
                const auto it = place.find(c);
                line += !c                  ? " gone"
                        : it == place.end() ? " " + c->Owner().Name()
                                            : " #" + std::to_string(it->second);
                ++r.sightings;
            }
            line += ";";
        }
        r.creatures = std::max(r.creatures, npcs.size());
        r.steps.push_back(std::move(line));
    }
    NPCSight::SetPlainQuery(false);
    return r;
}

TEST(Level1SightTest, TheRegistrySeesWhatThePlainSightSeesAtTenTimesTheLineUp) {
    const Recording plain = Record(true);
    const Recording fast = Record(false);
    ASSERT_EQ(plain.steps.size(), static_cast<size_t>(STEPS));
    ASSERT_EQ(fast.steps.size(), plain.steps.size());
    for (size_t i = 0; i < plain.steps.size(); ++i)
        ASSERT_EQ(fast.steps[i], plain.steps[i]) << "step " << i;
    // Not a run where nobody sees anything.
    EXPECT_GT(plain.creatures, 250u);
    EXPECT_GT(plain.sightings, 2000u);
}

}  // namespace
