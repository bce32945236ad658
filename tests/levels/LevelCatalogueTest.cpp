#include <gtest/gtest.h>

#include "levels/Level1.h"
#include "levels/Level10.h"
#include "levels/Level10_1.h"
#include "levels/Level11.h"
#include "levels/Level11_1.h"
#include "levels/Level12.h"
#include "levels/Level2.h"
#include "levels/Level2_1.h"
#include "levels/Level3.h"
#include "levels/Level3_1.h"
#include "levels/Level4.h"
#include "levels/Level4_1.h"
#include "levels/Level5.h"
#include "levels/Level5_1.h"
#include "levels/Level6.h"
#include "levels/Level7.h"
#include "levels/Level8.h"
#include "levels/Level8_1.h"
#include "levels/Level9.h"
#include "levels/Level9_1.h"
#include "level/GameData.h"
#include "support/TestEngine.h"

using namespace rv;
using platform::GameObject;

namespace {

struct Row {
    const char* name;
    std::function<Level&(GameObject&)> make;
    const char* id;
    const char* board;
    std::vector<std::string> next;
    int storyMax;
    // (maximum alive, size) per line-up entry, in order.
    std::vector<std::pair<int, NPCInfo::Size>> lineUp;
    LevelCompletedFirstTime first;
};

template <class T>
std::function<Level&(GameObject&)> Make() {
    return [](GameObject& o) -> Level& { return o.AddComponent<T>(); };
}

constexpr auto S = NPCInfo::Size::small;
constexpr auto L = NPCInfo::Size::large;

const std::vector<std::pair<int, NPCInfo::Size>> FOREST{{12, S}, {9, S}, {5, S}, {3, L}, {2, L}};
const std::vector<std::pair<int, NPCInfo::Size>> MEADOW{{9, S}, {8, S}, {4, S}, {4, L}, {4, L}};
const std::vector<std::pair<int, NPCInfo::Size>> HILLS{{12, S}, {8, S}, {3, L}, {3, L}, {3, L}};
const std::vector<std::pair<int, NPCInfo::Size>> CAMP{{10, S}, {7, S}, {5, L}, {4, L}};
const std::vector<std::pair<int, NPCInfo::Size>> CAMP_RIDERS{{10, S}, {7, S}, {5, L}, {4, L}, {2, L}};
const std::vector<std::pair<int, NPCInfo::Size>> CASTLE{{10, S}, {8, S}, {5, L}, {3, L}};
const std::vector<std::pair<int, NPCInfo::Size>> SPACE{{10, S}, {8, S}, {5, L}, {3, L}, {2, L}};

const std::vector<Row>& Catalogue() {
    static const std::vector<Row> rows{
        {"Level1", Make<Level1>(), "Level1", "Stage1", {"Level2", "Level2-1"}, 1380, FOREST,
         {"Level2", "Level1", {"Level2", "Level2-1"}}},
        {"Level2", Make<Level2>(), "Level2", "Stage2", {"Level3", "Level3-1"}, 1730, MEADOW,
         {"Level2-1", "Level2", {"Level3", "Level3-1"}}},
        {"Level2_1", Make<Level2_1>(), "Level2-1", "Stage2-1", {"Level3", "Level3-1"}, 1730,
         {{9, S}, {8, S}, {4, S}, {4, L}}, {"Level2-1", "Level2", {"Level3", "Level3-1"}}},
        {"Level3", Make<Level3>(), "Level3", "Stage3", {"Level4", "Level4-1"}, 1730, HILLS,
         {"Level3-1", "Level3", {"Level4", "Level4-1"}}},
        {"Level3_1", Make<Level3_1>(), "Level3-1", "Stage3-1", {"Level4", "Level4-1"}, 1730, HILLS,
         {"Level3-1", "Level3", {"Level4", "Level4-1"}}},
        {"Level4", Make<Level4>(), "Level4", "Stage4", {"Level5", "Level5-1"}, 1730, CAMP,
         {"Level4-1", "Level4", {"Level5", "Level5-1"}}},
        {"Level4_1", Make<Level4_1>(), "Level4-1", "Stage4-1", {"Level5", "Level5-1"}, 1730, CAMP_RIDERS,
         {"Level4-1", "Level4", {"Level5", "Level5-1"}}},
        {"Level5", Make<Level5>(), "Level5", "Stage5", {"Level6"}, 1730, CASTLE, {"Level5-1", "Level5", {"Level6"}}},
        {"Level5_1", Make<Level5_1>(), "Level5-1", "Stage5-1", {"Level6"}, 1730, CASTLE,
         {"Level5-1", "Level5", {"Level6"}}},
        {"Level6", Make<Level6>(), "Level6", "Stage6", {"Level7"}, 1730, SPACE, {"Level7", "", {}}},
        {"Level7", Make<Level7>(), "Level7", "Stage7", {"Level8", "Level8-1"}, 1730, FOREST,
         {"Level8", "", {"Level8", "Level8-1"}}},
        {"Level8", Make<Level8>(), "Level8", "Stage8", {"Level9", "Level9-1"}, 1300, MEADOW,
         {"Level9", "", {"Level9", "Level9-1"}}},
        {"Level8_1", Make<Level8_1>(), "Level8-1", "Stage8-1", {"Level9", "Level9-1"}, 1730,
         {{9, S}, {8, S}, {4, S}, {4, L}, {0, L}}, {"Level9", "", {"Level9", "Level9-1"}}},
        {"Level9", Make<Level9>(), "Level9", "Stage9", {"Level10", "Level10-1"}, 2580,
         {{12, S}, {8, S}, {3, L}, {3, L}, {3, L}, {1, L}}, {"Level10", "", {"Level10", "Level10-1"}}},
        {"Level9_1", Make<Level9_1>(), "Level9-1", "Stage9-1", {"Level10", "Level10-1"}, 1730,
         {{12, S}, {8, S}, {3, L}, {3, L}, {3, L}, {1, L}}, {"Level10", "", {"Level10", "Level10-1"}}},
        {"Level10", Make<Level10>(), "Level10", "Stage10", {"Level11", "Level11-1"}, 1730, CAMP_RIDERS,
         {"Level11", "", {"Level11", "Level11-1"}}},
        {"Level10_1", Make<Level10_1>(), "Level10-1", "Stage10-1", {"Level11", "Level11-1"}, 2580, CAMP_RIDERS,
         {"Level11", "", {"Level11", "Level11-1"}}},
        {"Level11", Make<Level11>(), "Level11", "Stage11", {"Level12"}, 1730, {{10, S}, {8, S}, {5, L}},
         {"Level12", "", {"Level12"}}},
        {"Level11_1", Make<Level11_1>(), "Level11-1", "Stage11-1", {"Level12"}, 1730, {{10, S}, {8, S}, {5, L}},
         {"Level12", "", {"Level12"}}},
        {"Level12", Make<Level12>(), "Level12", "Stage12", {}, 1730, SPACE, {"Level12", "", {}}},
    };
    return rows;
}

class LevelCatalogueTest : public test::EngineTest {};

TEST_F(LevelCatalogueTest, EveryLevelHasItsConstants) {
    ASSERT_EQ(Catalogue().size(), 20u);
    for (const Row& row : Catalogue()) {
        SCOPED_TRACE(row.name);
        GameObject& o = S().CreateObject(row.name);
        Level& level = row.make(o);
        EXPECT_EQ(level.LevelID(), row.id);
        EXPECT_EQ(level.LeaderboardID(), row.board);
        EXPECT_EQ(level.NextLevelsIDs(), row.next);
        EXPECT_EQ(level.MaxScore(), row.storyMax);
        ASSERT_EQ(level.LevelScore().size(), 6u);
        EXPECT_EQ(level.LevelScore().front(), 0);
        EXPECT_NE(GameData::Instance().Find(row.id), nullptr) << "every level has medal times";

        const auto& npcs = level.NPCs();
        EXPECT_EQ(&npcs, &level.NPCs()) << "the same array on every call";
        ASSERT_EQ(npcs.size(), row.lineUp.size());
        for (size_t i = 0; i < npcs.size(); ++i) {
            EXPECT_EQ(npcs[i].maxNumberAllowed, row.lineUp[i].first) << "entry " << i;
            EXPECT_EQ(npcs[i].size, row.lineUp[i].second) << "entry " << i;
        }

        CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam();
        level.SetLevelCompletedFirstTime();
        LevelCompletedFirstTime first;
        ASSERT_TRUE(CrossSceneParameters<LevelCompletedFirstTime>::GetParam(first));
        EXPECT_EQ(first.showOnCenterLevelID, row.first.showOnCenterLevelID);
        EXPECT_EQ(first.showSuviveModeLevelID, row.first.showSuviveModeLevelID);
        EXPECT_EQ(first.showScaleLevelID, row.first.showScaleLevelID);
    }
    CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam();
}

TEST_F(LevelCatalogueTest, LineUpsHoldTheLevelsOwnTemplatesAndSurviveModeIsUncapped) {
    GameObject& o = S().CreateObject("Level1");
    Level1& level = o.AddComponent<Level1>();
    GameObject& beetle = S().CreateTemplate("smallBeetle", &o);
    GameObject& lizard = S().CreateTemplate("lizard", &o);
    level.smallBeetleNPC = beetle;
    level.lizardNPC = lizard;
    EXPECT_TRUE(level.NPCs().front().npcTemplate.Is(&beetle));
    EXPECT_TRUE(level.NPCs().back().npcTemplate.Is(&lizard));
    level.SetPlayMode(PlayMode::Survive);
    EXPECT_EQ(level.MaxScore(), 2147483647);
}

}  // namespace
