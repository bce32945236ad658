// The level table's rules, and every level of it built from one scene file that names every
// species: each loads, takes its line-up from the scene's templates and steps without errors.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "level/CrossSceneParameters.h"
#include "level/GameData.h"
#include "level/LevelCompletedFirstTime.h"
#include "level/LevelTable.h"
#include "levels/Level.h"
#include "levels/Level1.h"
#include "levels/LevelSceneLoader.h"
#include "npc/NPC.h"
#include "npc/Species.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using namespace rv;
using platform::GameObject;
using platform::Log;

namespace {

// CrossSceneParameters is reached through static calls, so a record set by one test would still be
// there for the next. The destructor clears it whatever the test did.
class LevelCatalogueTest : public test::EngineTest {
protected:
    ~LevelCatalogueTest() override { CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam(); }

    // Clears any earlier record before asking the level to store its own. Without that, a level
    // that stored nothing would pass on the record of the level asked before it.
    static LevelCompletedFirstTime FirstTimeRecordOf(Level& level) {
        CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam();
        level.SetLevelCompletedFirstTime();
        LevelCompletedFirstTime first;
        EXPECT_TRUE(CrossSceneParameters<LevelCompletedFirstTime>::GetParam(first));
        return first;
    }
};

// Checks each row twice, as an entry of the table and through a Level component built from it, so
// that a mistake in either shows up under the row's ID.
TEST_F(LevelCatalogueTest, EveryLevelHasItsIdentifiersMedalTimesAndStoryMaximum) {
    // The maxima that differ from the default 173 x 10.
    const std::map<std::string, int> maxima{
        {"Level1", 1380}, {"Level8", 1300}, {"Level9", 2580}, {"Level10-1", 2580}};
    // Compared for equality further down, so the test fails both when a listed level stops being
    // free-roaming and when an unlisted one becomes so. A new free-roaming level has to be added
    // here.
    const std::set<std::string> freeRoaming{"Level1", "Level3", "Level3-1", "Level4", "Level5", "Level5-1"};
    ASSERT_EQ(LevelTable::All().size(), 20u);
    std::set<std::string> ids;
    for (const LevelRow& row : LevelTable::All()) {
        SCOPED_TRACE(row.levelID);
        // insert reports false in second for an ID already in the set, which is how a duplicate
        // row is caught.
        EXPECT_TRUE(ids.insert(row.levelID).second);
        // Compares addresses: Find has to return the table's own row, not an equal copy. With two
        // rows of one ID, at least one of them would fail here.
        EXPECT_EQ(LevelTable::Find(row.levelID), &row);
        GameObject& o = S().CreateObject(row.levelID);
        Level& level = o.AddComponent<Level>(&row);
        EXPECT_EQ(level.LevelID(), row.levelID);
        // "Level2-1" plays on "Stage2-1".
        EXPECT_EQ(level.LeaderboardID(), "Stage" + row.levelID.substr(5));
        auto it = maxima.find(row.levelID);
        EXPECT_EQ(level.MaxScore(), it == maxima.end() ? 1730 : it->second);
        // An ASSERT, because front() on an empty vector is undefined.
        ASSERT_EQ(level.LevelScore().size(), 6u);
        EXPECT_EQ(level.LevelScore().front(), 0);
        EXPECT_NE(GameData::Instance().Find(row.levelID), nullptr) << "every level has medal times";
        EXPECT_EQ(row.creatures == LevelRow::Creatures::freeRoaming, freeRoaming.count(row.levelID) == 1);
        for (const std::string& next : level.NextLevelsIDs())
            EXPECT_NE(LevelTable::Find(next), nullptr) << next;
        // Comes last, as the mode changes what MaxScore returns: "Level8" gives 1300 in Story and
        // the largest 32-bit int from here on.
        level.SetPlayMode(PlayMode::Survive);
        EXPECT_EQ(level.MaxScore(), 2147483647) << "Survive is never capped";
    }
    // An empty list of next levels is valid in the table, and an unknown ID gives null rather than
    // a default row.
    EXPECT_TRUE(LevelTable::Find("Level12")->nextLevelsIDs.empty());
    EXPECT_EQ(LevelTable::Find("Level13"), nullptr);
}

TEST_F(LevelCatalogueTest, SideLevelsShareTheirMainLevelsNextLevelsAndFirstWinRecord) {
    for (const LevelRow& row : LevelTable::All()) {
        // A dash marks a side level. In "Level10-1" it stands at index 7, so substr(0, 7) gives
        // the main level's ID, "Level10".
        const size_t dash = row.levelID.find('-');
        if (dash == std::string::npos)
            continue;
        SCOPED_TRACE(row.levelID);
        const LevelRow* main = LevelTable::Find(row.levelID.substr(0, dash));
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(row.nextLevelsIDs, main->nextLevelsIDs);
        Level& side = S().CreateObject("side").AddComponent<Level>(&row);
        Level& mainLevel = S().CreateObject("main").AddComponent<Level>(main);
        // The record is returned by value, so the first one survives when the second call clears
        // the shared slot and fills it again.
        const LevelCompletedFirstTime a = FirstTimeRecordOf(side);
        const LevelCompletedFirstTime b = FirstTimeRecordOf(mainLevel);
        EXPECT_EQ(a.showOnCenterLevelID, b.showOnCenterLevelID);
        EXPECT_EQ(a.showSuviveModeLevelID, b.showSuviveModeLevelID);
        EXPECT_EQ(a.showScaleLevelID, b.showScaleLevelID);
    }
    // Main and side level agree on what to show, and for this pair it is the side level: winning
    // "Level2" highlights "Level2-1".
    Level& level2 = S().CreateObject("Level2").AddComponent<Level>(LevelTable::Find("Level2"));
    EXPECT_EQ(FirstTimeRecordOf(level2).showOnCenterLevelID, "Level2-1");
    // Without a row there is nothing to highlight.
    Level& none = S().CreateObject("none").AddComponent<Level>();
    // Even without a row a record is stored, as FirstTimeRecordOf expects to find one; its IDs are
    // just empty.
    const LevelCompletedFirstTime empty = FirstTimeRecordOf(none);
    EXPECT_TRUE(empty.showOnCenterLevelID.empty() && empty.showScaleLevelID.empty());
}

TEST_F(LevelCatalogueTest, LineUpsTakeTheScenesTemplatesByName) {
    GameObject& o = S().CreateObject("Level1");
    Level1& level = o.AddComponent<Level1>();
    GameObject& beetle = S().CreateTemplate("smallBeetle", &o);
    GameObject& lizard = S().CreateTemplate("lizard", &o);
    // The line-up finds a template by the key given here, "smallBeetleNPC", which differs from the
    // object's own name, "smallBeetle".
    level.SetTemplate("smallBeetleNPC", beetle);
    level.SetTemplate("lizardNPC", lizard);
    const std::vector<NPCInfo>& npcs = level.NPCs();
    EXPECT_EQ(&npcs, &level.NPCs()) << "the same array on every call";
    // All five entries are there although only two templates were set. An entry without its
    // template stays in the line-up with an empty handle, as npcs[1] shows below.
    ASSERT_EQ(npcs.size(), 5u);
    EXPECT_TRUE(npcs.front().npcTemplate.Is(&beetle));
    EXPECT_EQ(npcs.front().maxNumberAllowed, 12);
    EXPECT_EQ(npcs.front().size, NPCInfo::Size::small);
    EXPECT_TRUE(npcs.back().npcTemplate.Is(&lizard));
    EXPECT_EQ(npcs.back().size, NPCInfo::Size::large);
    EXPECT_FALSE(npcs[1].npcTemplate.Exists()) << "a template the scene does not hold";
    EXPECT_FALSE(level.Template("wolfNPC").Exists());
}

// One scene with a template of every species, loaded as each level in turn.
TEST_F(LevelCatalogueTest, EveryLevelLoadsFromASceneWithEverySpeciesAndSteps) {
    std::ifstream in(std::string(RAVENOUS_TEST_DATA) + "/every_species.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::set<std::string> species;
    for (const auto& c : scene.at("creatures"))
        species.insert(c.at("species").get<std::string>());
    // The set folds repeated species into one, so a creature listed twice cannot hide one that is
    // left out.
    ASSERT_EQ(species.size(), Species::All().size());

    for (const LevelRow& row : LevelTable::All()) {
        SCOPED_TRACE(row.levelID);
        // Each level gets a fresh engine, so nothing of the last one is left in the scene. The log
        // is cleared after the restart, so the error count below covers this level alone.
        RestartEngine();
        Log::Instance().Clear();
        // Works on a copy, as the shared scene is read again for the next level; only the level's
        // ID differs between the runs.
        nlohmann::json data = scene;
        data["level"] = row.levelID;
        ASSERT_TRUE(LevelSceneLoader::Build(S(), data, "every_species.json"));
        Level* level = S().Find("Level")->GetComponent<Level>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->LevelID(), row.levelID);
        for (const NPCInfo& info : level->NPCs())
            EXPECT_TRUE(info.npcTemplate.Exists());
        // Every species once in play, walking across the map.
        for (const auto& c : scene.at("creatures")) {
            const GameObject* proto = level->Template(c.at("template").get<std::string>()).Get();
            ASSERT_NE(proto, nullptr);
            GameObject& copy = E().Instantiate(*proto, proto->Parent());
            NPC* npc = copy.GetComponent<NPC>();
            ASSERT_NE(npc, nullptr);
            npc->Init({{10.0f, -10.0f}, {20.0f, -12.0f}}, "1", 0);
        }
        // Three seconds at 60 Hz, long enough for errors that come from stepping the creatures
        // rather than from loading them.
        Frames(180);
        EXPECT_EQ(Log::Instance().ErrorCount(), 0u);
    }
}

}  // namespace
