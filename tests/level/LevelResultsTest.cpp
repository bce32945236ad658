/*
 * Checks what winning a level writes into the player's profile: medal, points, play count, best
 * time, the next levels and the characters opened. Most tests put the profile into a known state
 * with Reset, set the level's timeSpent, call UpdateLevelData with the next level identifiers and
 * read the profile back. The cases of a test share one profile, so each has to set up again
 * whatever an earlier one changed. One test also restarts the engine, to see that the result was
 * stored.
 */
#include <gtest/gtest.h>

#include "LevelScene.h"

using namespace rv;

namespace rv::test {
namespace {

class LevelResultsTest : public LevelScene {
protected:
    // Builds the scene in the constructor, so that the level is there before a test body runs.
    LevelResultsTest() { Build({}); }

    // A fresh entry for Level1 and a known point count and character list.
    void Reset(LevelState state, int32_t played, float best) {
        LevelStats stats(true);
        stats.currentState = state;
        stats.playedTimes = played;
        stats.bestTime = best;
        Profile().levels.Set("Level1", stats);
        // Switched off so that finding it enabled later proves the update did it. Level2 must
        // already be in the profile, as the result of Find is used unchecked.
        Profile().levels.Find("Level2")->enabled = false;
        Profile().points.free = 10;
        Profile().currentCharacter = CharacterID::_1;
        Profile().openCharacters = {CharacterID::_1};
    }
};

TEST_F(LevelResultsTest, UpdateLevelDataFollowsTheMedalTable) {
    // Level1: gold 360 s, silver 600 s, bronze 900 s.
    const float GOLD = 360.0f, SILVER = 600.0f, BRONZE = 900.0f, SLOW = 900.5f;
    struct Case {
        LevelState stored;
        int32_t played;
        float best;
        float run;
        LevelState after;
        int32_t points;
    };
    using S = LevelState;
    // Points are the worth of the new state less that of the stored one, with gold 3, silver 2,
    // and bronze or no medal 1; before the first play the stored state is worth 0. So a first gold
    // gives 3, gold after plays without a medal 3 - 1 = 2, and gold after silver 3 - 2 = 1. A
    // slower run neither lowers the medal nor takes points. The limits are inclusive: exactly 900
    // s earns bronze, 900.5 s nothing.
    const Case cases[] = {
        {S::noMedal, 0, 0.0f, GOLD, S::gold, 3},       {S::noMedal, 0, 0.0f, SILVER, S::silver, 2},
        {S::noMedal, 0, 0.0f, BRONZE, S::bronze, 1},   {S::noMedal, 0, 0.0f, SLOW, S::noMedal, 1},
        {S::noMedal, 2, 950.0f, GOLD, S::gold, 2},     {S::noMedal, 2, 950.0f, SILVER, S::silver, 1},
        {S::noMedal, 2, 950.0f, BRONZE, S::bronze, 0}, {S::noMedal, 2, 950.0f, SLOW, S::noMedal, 0},
        {S::bronze, 1, 850.0f, GOLD, S::gold, 2},      {S::bronze, 1, 850.0f, SILVER, S::silver, 1},
        {S::bronze, 1, 850.0f, BRONZE, S::bronze, 0},  {S::bronze, 1, 850.0f, SLOW, S::bronze, 0},
        {S::silver, 1, 550.0f, GOLD, S::gold, 1},      {S::silver, 1, 550.0f, SILVER, S::silver, 0},
        {S::silver, 1, 550.0f, BRONZE, S::silver, 0},  {S::silver, 1, 550.0f, SLOW, S::silver, 0},
        {S::gold, 1, 350.0f, GOLD, S::gold, 0},        {S::gold, 1, 350.0f, SILVER, S::gold, 0},
        {S::gold, 1, 350.0f, BRONZE, S::gold, 0},      {S::gold, 1, 350.0f, SLOW, S::gold, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << static_cast<int>(c.stored) << ", played " << c.played
                                        << ", run " << c.run);
        // Undoes the previous case, whose points, medal and unlocked characters would otherwise
        // carry over.
        Reset(c.stored, c.played, c.best);
        level->timeSpent = c.run;
        level->UpdateLevelData("Level1", level->NextLevelsIDs());
        const LevelStats& stats = *Profile().levels.Find("Level1");
        EXPECT_EQ(stats.currentState, c.after);
        EXPECT_EQ(Profile().points.free, 10 + c.points);
        EXPECT_EQ(stats.playedTimes, c.played + 1);
        // Before the first play the stored best is 0, which is no real time; taking the smaller of
        // the two would keep that 0 for good, so the first run is stored as it is.
        EXPECT_EQ(stats.bestTime, c.played == 0 ? c.run : std::min(c.best, c.run)) << "never raised";
        EXPECT_TRUE(Profile().levels.Find("Level2")->enabled);
        EXPECT_FALSE(Profile().levels.Contains("NoSuchLevel")) << "unknown next levels are skipped";
        EXPECT_EQ(Profile().openCharacters,
                  (std::vector<CharacterID>{CharacterID::_1, CharacterID::_11, CharacterID::_12}));
    }
}

TEST_F(LevelResultsTest, AWinIsSavedAndSurvivesARestart) {
    Reset(LevelState::noMedal, 0, 0.0f);
    // Lies between the gold limit of 360 and the silver limit of 600. A first silver is worth 2
    // points, hence the 12 expected below.
    level->timeSpent = 500.0f;
    level->UpdateLevelData("Level1", level->NextLevelsIDs());
    // The test makes no save call of its own; after the restart the profile is read back from the
    // cache.
    RestartEngine();
    PlayerData::Instance().LoadFromCache(PlayerData::Instance().Id());
    const LevelStats* stored = PlayerData::Instance().player.levels.Find("Level1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->currentState, LevelState::silver);
    EXPECT_EQ(stored->bestTime, 500.0f);
    EXPECT_EQ(PlayerData::Instance().player.points.free, 12);
    EXPECT_TRUE(PlayerData::Instance().player.levels.Find("Level2")->enabled);
    EXPECT_EQ(PlayerData::Instance().player.openCharacters.size(), 3u);
}

TEST_F(LevelResultsTest, UpdateLevelDataChangesNothingForAnUnknownLevel) {
    struct Case {
        const char* name;
        std::string id;
        bool inProfile;
    };
    // An update needs an identifier found both in the profile and in the medal table. Level1 fails
    // only the first condition, NotALevel only the second.
    const Case cases[] = {
        {"empty identifier", "", false},
        {"missing from the profile", "Level1", false},
        {"missing from the medal table", "NotALevel", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(LevelState::noMedal, 0, 0.0f);
        if (!c.inProfile)
            Profile().levels.Remove("Level1");
        else
            Profile().levels.Set(c.id, LevelStats(true));
        // A copy, so that the comparisons below see the values from before the update.
        const PlayerInfo before = Profile();
        level->timeSpent = 100.0f;
        level->UpdateLevelData(c.id, level->NextLevelsIDs());
        EXPECT_EQ(Profile().points.free, before.points.free);
        EXPECT_EQ(Profile().openCharacters, before.openCharacters) << "no unlock";
        EXPECT_FALSE(Profile().levels.Find("Level2")->enabled);
        if (c.inProfile) {
            EXPECT_EQ(Profile().levels.Find(c.id)->playedTimes, 0);
        }
        // Takes the added NotALevel out again; Reset restores only Level1.
        Profile().levels.Remove(c.id);
    }
}

TEST_F(LevelResultsTest, UnlockCharactersOpensTheSuccessors) {
    using C = CharacterID;
    struct Case {
        C current;
        std::vector<C> added;
    };
    // A successor's number is the current one with a 1 or 2 added at the end, as 11 leads to 111
    // and 112. Characters with five digits or more open nothing.
    const Case cases[] = {
        {C::_1, {C::_12}},  // 11 is already open
        {C::_11, {C::_111, C::_112}},
        {C::_12, {C::_121}},
        {C::_111, {C::_1111}},
        {C::_112, {C::_1121}},
        {C::_121, {C::_1211}},
        {C::_1111, {C::_11111, C::_11112}},
        {C::_1121, {C::_11211, C::_11212}},
        {C::_1211, {C::_12111}},
        {C::_11111, {}},
        {C::_11112, {}},
        {C::_11211, {}},
        {C::_11212, {}},
        {C::_12111, {}},
        {C::_100000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.current));
        Profile().currentCharacter = c.current;
        Profile().openCharacters = {C::_1, C::_11};
        level->UnlockCharacters();
        std::vector<C> expected = {C::_1, C::_11};
        // New characters go at the end in the order listed, after those already open; the
        // comparison checks the order too.
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(Profile().openCharacters, expected);
        level->UnlockCharacters();
        EXPECT_EQ(Profile().openCharacters, expected) << "no duplicates";
    }
}

TEST_F(LevelResultsTest, LevelCompletedFirstTimeOnlyAfterTheFirstStoryWin) {
    Reset(LevelState::noMedal, 0, 0.0f);
    // Slower than bronze: a win without a medal still counts as the first completion.
    level->timeSpent = 950.0f;
    level->UpdateLevelData("Level1", level->NextLevelsIDs());
    EXPECT_TRUE(level->IsLevelCompletedFirstTime());
    level->UpdateLevelData("Level1", level->NextLevelsIDs());
    EXPECT_FALSE(level->IsLevelCompletedFirstTime()) << "the second win";

    // One play is the state right after a first win, so in Survive it is the mode that makes the
    // answer false.
    Reset(LevelState::noMedal, 1, 900.0f);
    level->SetPlayMode(PlayMode::Survive);
    EXPECT_FALSE(level->IsLevelCompletedFirstTime()) << "never in Survive";
    // Back to Story, so that only the missing entry can decide the last check.
    level->SetPlayMode(PlayMode::Story);
    Profile().levels.Remove("Level1");
    EXPECT_FALSE(level->IsLevelCompletedFirstTime()) << "not in the profile";
}

}  // namespace
}  // namespace rv::test
