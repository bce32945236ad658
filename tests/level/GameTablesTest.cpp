/*
 * Checks the fixed medal times, the sorting layer names and the slots that carry one value per
 * type between scenes. The first two are only read, through shared accessors. The slots are static
 * state that outlives a test, so the slot test empties them both before and after its work.
 */
#include <gtest/gtest.h>

#include "level/CrossSceneParameters.h"
#include "level/GameData.h"
#include "level/LevelCompletedFirstTime.h"
#include "level/LevelStart.h"
#include "level/SortingLayer.h"

using namespace rv;

namespace {

TEST(GameTablesTest, MedalTimesHoldTheTwentyLevelsAndNothingElse) {
    struct Row {
        const char* level;
        int gold, silver, bronze;
    };
    const Row rows[] = {
        {"Level1", 360, 600, 900},    {"Level2", 270, 540, 900},    {"Level3", 300, 450, 900},
        {"Level4", 270, 420, 900},    {"Level5", 220, 360, 900},    {"Level2-1", 220, 360, 900},
        {"Level3-1", 220, 360, 900},  {"Level4-1", 220, 360, 900},  {"Level5-1", 220, 360, 900},
        {"Level6", 220, 360, 900},    {"Level7", 220, 360, 900},    {"Level8", 230, 330, 900},
        {"Level8-1", 95, 150, 900},   {"Level9", 140, 210, 900},    {"Level9-1", 130, 180, 900},
        {"Level10", 165, 210, 900},   {"Level10-1", 170, 215, 900}, {"Level11", 170, 210, 900},
        {"Level11-1", 110, 170, 900}, {"Level12", 300, 600, 900}};
    const auto& table = GameData::Instance().LevelTimes();
    // The equal size, together with finding every row below by its own name, proves that the table
    // has no further level.
    EXPECT_EQ(table.size(), std::size(rows));
    for (const Row& r : rows) {
        const LevelTime* t = GameData::Instance().Find(r.level);
        // Stops the test on a missing level, before the null pointer is read.
        ASSERT_NE(t, nullptr) << r.level;
        EXPECT_EQ(t->gold, r.gold) << r.level;
        EXPECT_EQ(t->silver, r.silver) << r.level;
        EXPECT_EQ(t->bronze, r.bronze) << r.level;
    }
    EXPECT_EQ(GameData::Instance().Find("Level12-1"), nullptr);
    EXPECT_EQ(&GameData::Instance(), &GameData::Instance());
}

TEST(GameTablesTest, SortingLayerNames) {
    EXPECT_EQ(SortingLayer::Name(1), "layer1");
    EXPECT_EQ(SortingLayer::Name(6), SortingLayer::Layer6);
    // LowerThan lists the layers under the given number from the lowest up, so 3 gives layer1 and
    // layer2. Unlike Name, it answers a number below the range with an empty list and does not
    // throw.
    EXPECT_TRUE(SortingLayer::LowerThan(1).empty());
    EXPECT_TRUE(SortingLayer::LowerThan(-3).empty());
    EXPECT_EQ(SortingLayer::LowerThan(3), (std::vector<std::string>{"layer1", "layer2"}));
    // Valid numbers run from 1 to 6, so 0 and 7 are the nearest bad ones on either side; the
    // message must end with the number asked for.
    for (int bad : {0, 7, -1}) {
        try {
            SortingLayer::Name(bad);
            ADD_FAILURE() << bad;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), "Unknown Sorting Layer number - " + std::to_string(bad));
        }
    }
}

TEST(GameTablesTest, CrossSceneSlotsHoldOneValuePerType) {
    CrossSceneParameters<LevelStart>::RemoveParam();
    CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam();
    // Filled with other values on purpose: a failed GetParam must overwrite its argument, not
    // leave it alone.
    LevelStart start{PlayMode::Survive, "stale"};
    EXPECT_FALSE(CrossSceneParameters<LevelStart>::GetParam(start));
    EXPECT_EQ(start.playMode, PlayMode::Story) << "an empty slot gives an all-empty value";
    EXPECT_TRUE(start.nextSceneName.empty());

    CrossSceneParameters<LevelStart>::SetParam({PlayMode::Story, "Level1_intro"});
    // Replaces the first value; the slot is not a queue.
    CrossSceneParameters<LevelStart>::SetParam({PlayMode::Survive, "Level3"});
    CrossSceneParameters<LevelCompletedFirstTime>::SetParam({"Level2", "Level2", {"Level3", "Level2-1"}});
    ASSERT_TRUE(CrossSceneParameters<LevelStart>::GetParam(start));
    EXPECT_EQ(start.playMode, PlayMode::Survive);
    EXPECT_EQ(start.nextSceneName, "Level3");
    ASSERT_TRUE(CrossSceneParameters<LevelStart>::GetParam(start)) << "reading does not empty the slot";

    CrossSceneParameters<LevelStart>::RemoveParam();
    // Removing from an already empty slot has to be harmless.
    CrossSceneParameters<LevelStart>::RemoveParam();
    EXPECT_FALSE(CrossSceneParameters<LevelStart>::GetParam(start));
    LevelCompletedFirstTime done;
    ASSERT_TRUE(CrossSceneParameters<LevelCompletedFirstTime>::GetParam(done))
        << "the other type's slot stays";
    EXPECT_EQ(done.showScaleLevelID, (std::vector<std::string>{"Level3", "Level2-1"}));
    CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam();
}

}  // namespace
