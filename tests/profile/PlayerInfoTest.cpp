// The profile records: defaults, the compact JSON, reading and migration helpers.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "profile/PlayerInfo.h"

namespace rv {
namespace {

using C = CharacterID;

// Collects the ids in iteration order, so comparing the result checks the order of the levels as
// well as their presence.
std::vector<std::string> LevelIds(const LevelsDictionary& levels) {
    std::vector<std::string> ids;
    for (const auto& [id, stats] : levels)
        ids.push_back(id);
    return ids;
}

// The order in which a full record lists its levels: the five of versions 1 and 2 first, then the
// fifteen added for version 3. It is neither alphabetical nor grouped by main level.
const std::vector<std::string> ALL_LEVELS = {"Level1",   "Level2",    "Level3",   "Level4",    "Level5",
                                             "Level2-1", "Level3-1",  "Level4-1", "Level5-1",  "Level6",
                                             "Level7",   "Level8",    "Level8-1", "Level9",    "Level9-1",
                                             "Level10",  "Level10-1", "Level11",  "Level11-1", "Level12"};

TEST(ProfileRecord, NewRecordHasTheFreshInstallDefaults) {
    PlayerInfo info;
    EXPECT_EQ(info.version, 3);
    EXPECT_EQ(info.points, PlayerPoints{});
    EXPECT_EQ(info.currentCharacter, C::_1);
    EXPECT_EQ(info.openCharacters, (std::vector<C>{C::_1, C::_100000}));
    EXPECT_EQ(info.watchAdToUnlockCharacters, (std::vector<C>{C::_12, C::_11112, C::_11211}));
    EXPECT_EQ(info.watchAdToUnlockCharactersAgain, (std::vector<C>{C::_12, C::_11112, C::_11211}));
    EXPECT_EQ(LevelIds(info.levels), ALL_LEVELS);
    // Only Level1 starts open; the other stats are equal to those of a new LevelStats.
    for (const auto& [id, stats] : info.levels)
        EXPECT_EQ(stats, LevelStats(id == "Level1")) << id;
}

TEST(ProfileRecord, OlderRecordTypesKeepTheirOwnDefaults) {
    // These defaults matter when reading, because a field missing from an old text keeps the value
    // of the type it is read into. An old type must therefore not pick up newer levels or
    // character 100000.
    PlayerInfoV1 v1;
    EXPECT_EQ(v1.version, 1);
    EXPECT_EQ(LevelIds(v1.levels),
              (std::vector<std::string>{"Level1", "Level2", "Level3", "Level4", "Level5"}));
    EXPECT_EQ(v1.openCharacters, std::vector<C>{C::_1});
    PlayerInfoV2 v2;
    EXPECT_EQ(v2.version, 2);
    EXPECT_EQ(v2.levels.Size(), 5u);
    EXPECT_EQ(v2.watchAdToUnlockCharacters, (std::vector<C>{C::_12, C::_11112, C::_11211}));
}

// A small record, so the whole text can be written out by hand.
PlayerInfo SmallRecord() {
    PlayerInfo info;
    info.points = {4, 1, 2, 3};
    info.levels.Clear();
    LevelStats won(true);
    won.playedTimes = 2;
    won.bestTime = 61.237f;
    won.currentState = LevelState::silver;
    won.surviveScoreReached = 5;
    won.surviveMaxScore = 1230;
    info.levels.Add("Level1", won);
    info.levels.Add("Level2-1", LevelStats(false));
    info.openCharacters = {C::_1, C::_11, C::_100000};
    info.currentCharacter = C::_11;
    info.watchAdToUnlockCharacters = {C::_11112};
    info.watchAdToUnlockCharactersAgain = {};
    return info;
}

// Written by hand and not generated, so a renamed or moved field is noticed. Enums appear as
// numbers (silver is 2), a zero float as "0" and an empty list as [].
const char* SMALL_RECORD_JSON =
    R"({"version":3,"points":{"free":4,"speed":1,"defense":2,"rollback":3},)"
    R"("levels":{"keys":["Level1","Level2-1"],"values":[)"
    R"({"enabled":true,"playedTimes":2,"bestTime":61.237,"currentState":2,"surviveScoreReached":5,"surviveMaxScore":1230},)"
    R"({"enabled":false,"playedTimes":0,"bestTime":0,"currentState":0,"surviveScoreReached":0,"surviveMaxScore":0}]},)"
    R"("openCharacters":[1,11,100000],"currentCharacter":11,"watchAdToUnlockCharacters":[11112],)"
    R"("watchAdToUnlockCharactersAgain":[]})";

TEST(ProfileRecord, WritesCompactJsonInFieldOrder) {
    EXPECT_EQ(SmallRecord().ToJson(), SMALL_RECORD_JSON);
}

TEST(ProfileRecord, ReadsBackWhatItWrote) {
    PlayerInfo read;
    // The record read into starts with twenty levels, and the text has two. Equal output shows
    // that lists are replaced, not merged.
    read.FromJson(SMALL_RECORD_JSON);
    EXPECT_EQ(read.ToJson(), SMALL_RECORD_JSON);
    EXPECT_EQ(read.levels.Find("Level1")->bestTime, 61.237f);
}

TEST(ProfileRecord, FloatsAreTheShortestTextThatReadsBackExactly) {
    // Covers the extremes: 1e-45 is the smallest positive float and FLT_MAX the largest. NaN and
    // infinity have no JSON form and are written as 0.
    const std::pair<float, const char*> cases[] = {
        {61.237f, "61.237"}, {0.1f, "0.1"},     {247.25f, "247.25"},        {0.0f, "0"},
        {300.0f, "300"},     {1e-45f, "1e-45"}, {FLT_MAX, "3.4028235e+38"}, {-2.5f, "-2.5"},
        {NAN, "0"},          {INFINITY, "0"},
    };
    for (const auto& [value, text] : cases) {
        PlayerInfo info;
        info.levels.Find("Level1")->bestTime = value;
        const std::string json = info.ToJson();
        // The comma after the number is part of the search, so a longer text such as 0.10000000149
        // does not pass for 0.1.
        EXPECT_NE(json.find(std::string("\"bestTime\":") + text + ","), std::string::npos) << text;
    }

    // Random bit patterns, finite ones only: every one must come back bit for bit.
    std::mt19937 bits(7);
    for (int i = 0; i < 3000; ++i) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(bits()));
        if (!std::isfinite(value))
            continue;
        PlayerInfo info;
        info.levels.Find("Level3")->bestTime = value;
        PlayerInfo read;
        read.FromJson(info.ToJson());
        // Comparing bits tells -0 from 0, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<uint32_t>(read.levels.Find("Level3")->bestTime),
                  std::bit_cast<uint32_t>(value))
            << value;
    }
}

TEST(ProfileRecord, MissingFieldsKeepTheReadTypesDefaults) {
    PlayerInfoV3 v3;
    v3.FromJson(R"({"version":3,"points":{"speed":2},"currentCharacter":12})");
    // Defaults apply inside nested objects too: only speed was given, and the other three points
    // stay 0.
    EXPECT_EQ(v3.points, (PlayerPoints{0, 2, 0, 0}));
    EXPECT_EQ(v3.currentCharacter, C::_12);
    EXPECT_EQ(v3.levels.Size(), 20u);
    EXPECT_EQ(v3.openCharacters, (std::vector<C>{C::_1, C::_100000}));

    // The level table comes from the two lists alone; a value lacking fields gets zeros.
    PlayerInfoV2 v2;
    // Level9 is not among the five default levels of version 2, yet it ends up as the only one:
    // the defaults are dropped as soon as the text has a level table.
    v2.FromJson(R"({"version":2,"levels":{"keys":["Level9"],"values":[{"playedTimes":4}]}})");
    EXPECT_EQ(LevelIds(v2.levels), std::vector<std::string>{"Level9"});
    EXPECT_EQ(v2.levels.Find("Level9")->playedTimes, 4);
    EXPECT_FALSE(v2.levels.Find("Level9")->enabled);
}

TEST(ProfileRecord, RejectsMalformedJson) {
    // Apart from broken syntax, these are well-formed texts with unfit values: 3.5 is not whole,
    // 4294967296 is 2^32 and exceeds 32 bits, 1e300 exceeds the largest float, 1 is not taken for
    // true, and a level id may not occur twice.
    const char* bad[] = {
        "",
        "{",
        "[]",
        "3",
        R"({"version":"3"})",
        R"({"version":3.5})",
        R"({"version":4294967296})",
        R"({"points":{"free":true}})",
        R"({"levels":{"keys":[1],"values":[{}]}})",
        R"({"levels":{"keys":["Level1"],"values":[7]}})",
        R"({"levels":{"keys":["Level1"],"values":[{"enabled":1}]}})",
        R"({"levels":{"keys":["Level1"],"values":[{"bestTime":1e300}]}})",
        R"({"levels":{"keys":["Level1","Level1"],"values":[{},{}]}})",
        R"({"openCharacters":[1,"11"]})",
        R"({"levels":[]})",
    };
    for (const char* json : bad) {
        // A new record for each text, so whatever a failed read leaves behind cannot affect the
        // next case.
        PlayerInfoV3 v3;
        EXPECT_THROW(v3.FromJson(json), std::runtime_error) << json;
    }
}

TEST(ProfileRecord, UnequalLevelListsRaiseTheDictionaryError) {
    PlayerInfoV3 v3;
    // EXPECT_THROW would check the type alone; the wording matters here because the store test
    // looks for the same sentence in the log.
    try {
        v3.FromJson(R"({"version":3,"levels":{"keys":["Level1","Level2"],"values":[{}]}})");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(
            e.what(),
            "there are 2 keys and 1 values after deserialization. Make sure that both key and value types "
            "are serializable.");
    }
}

TEST(ProfileRecord, ToLatestVersionKeepsOnlyKnownMedals) {
    const std::pair<int32_t, LevelState> cases[] = {
        {0, LevelState::noMedal}, {1, LevelState::bronze},  {2, LevelState::silver},
        {3, LevelState::gold},    {7, LevelState::noMedal}, {-1, LevelState::noMedal},
    };
    for (const auto& [stored, expected] : cases) {
        PlayerInfoV3 v3;
        // The medal is set through the text because that is how an unknown number gets into a
        // record. Reading 7 or -1 raises no error; the value has become noMedal once
        // ToLatestVersion() returns.
        v3.FromJson(R"({"version":3,"levels":{"keys":["Level1"],"values":[{"currentState":)" +
                    std::to_string(stored) + "}]}}");
        EXPECT_EQ(v3.ToLatestVersion().levels.Find("Level1")->currentState, expected) << stored;
    }
}

TEST(ProfileRecord, ToLatestVersionCopiesEachVersionsFields) {
    PlayerInfoV2 v2;
    v2.points = {1, 2, 3, 4};
    v2.openCharacters = {C::_1, C::_12};
    v2.currentCharacter = C::_12;
    v2.watchAdToUnlockCharacters = {};
    const PlayerInfo latest = v2.ToLatestVersion();
    // The conversion only copies fields. The version stays 2 and the levels stay five, because
    // adding levels and characters is left to AddNewLevels() and AddNewCharacters().
    EXPECT_EQ(latest.version, 2);
    EXPECT_EQ(latest.points, (PlayerPoints{1, 2, 3, 4}));
    EXPECT_EQ(latest.openCharacters, (std::vector<C>{C::_1, C::_12}));
    EXPECT_EQ(latest.currentCharacter, C::_12);
    EXPECT_TRUE(latest.watchAdToUnlockCharacters.empty());
    EXPECT_EQ(LevelIds(latest.levels),
              (std::vector<std::string>{"Level1", "Level2", "Level3", "Level4", "Level5"}));
    // A field version 2 lacks comes from the new default record.
    EXPECT_EQ(latest.watchAdToUnlockCharactersAgain, (std::vector<C>{C::_12, C::_11112, C::_11211}));

    PlayerInfoV3 v3;
    // Differs from the default of three characters, so the value must have been copied and not
    // filled in.
    v3.watchAdToUnlockCharactersAgain = {C::_12};
    EXPECT_EQ(v3.ToLatestVersion().watchAdToUnlockCharactersAgain, std::vector<C>{C::_12});
}

TEST(ProfileRecord, AddNewLevelsOpensSideLevelsWithTheirMainLevel) {
    PlayerInfoV3 info;
    info.levels.Clear();
    info.levels.Add("Level1", LevelStats(true));
    info.levels.Add("Level2", LevelStats(true));
    info.levels.Add("Level3", LevelStats(false));
    info.levels.Add("Level4", LevelStats(false));
    info.levels.Add("Level5", LevelStats(true));
    info.AddNewLevels();
    EXPECT_EQ(LevelIds(info.levels), ALL_LEVELS);
    for (const auto& [id, stats] : info.levels) {
        // Level2-1 follows Level2, while Level5-1 and Level6 both follow Level5. Level3-1 and
        // Level4-1 stay shut with their main levels, and so does everything after Level6.
        const bool open = id == "Level1" || id == "Level2" || id == "Level5" || id == "Level2-1" ||
                          id == "Level5-1" || id == "Level6";
        EXPECT_EQ(stats, LevelStats(open)) << id;
    }
}

TEST(ProfileRecord, AddNewLevelsTakesAMissingLevelAsShutAndKeepsLevelsPresent) {
    PlayerInfoV3 info;
    info.levels.Clear();
    info.levels.Add("Level1", LevelStats(true));
    info.levels.Add("Level3", LevelStats(true));
    LevelStats played(true);
    played.playedTimes = 3;
    info.levels.Add("Level7", played);
    // Level2, Level4 and Level5 are absent. They are not added themselves, only the fifteen newer
    // ids are, and those depending on them count them as shut: Level2-1 and Level6 stay closed,
    // while Level3-1 opens with Level3.
    info.AddNewLevels();
    EXPECT_EQ(LevelIds(info.levels),
              (std::vector<std::string>{"Level1", "Level3", "Level7", "Level2-1", "Level3-1", "Level4-1",
                                        "Level5-1", "Level6", "Level8", "Level8-1", "Level9", "Level9-1",
                                        "Level10", "Level10-1", "Level11", "Level11-1", "Level12"}));
    EXPECT_FALSE(info.levels.Find("Level2-1")->enabled);
    EXPECT_TRUE(info.levels.Find("Level3-1")->enabled);
    EXPECT_FALSE(info.levels.Find("Level6")->enabled);
    // Level7 was already there, so it keeps its third place and its three plays and is not
    // replaced by a new entry.
    EXPECT_EQ(*info.levels.Find("Level7"), played);
}

TEST(ProfileRecord, AddNewCharactersIsASetUnion) {
    // Repeated ids collapse to their first occurrence, so 1, 12, 1, 12 becomes 1, 12 before 100000
    // is appended. An id already present keeps its place.
    const std::pair<std::vector<C>, std::vector<C>> cases[] = {
        {{C::_1}, {C::_1, C::_100000}},
        {{C::_1, C::_12, C::_1, C::_12}, {C::_1, C::_12, C::_100000}},
        {{C::_100000, C::_1}, {C::_100000, C::_1}},
        {{}, {C::_100000}},
    };
    for (const auto& [before, after] : cases) {
        PlayerInfoV3 info;
        info.openCharacters = before;
        info.watchAdToUnlockCharactersAgain = {};
        info.AddNewCharacters();
        EXPECT_EQ(info.openCharacters, after);
        EXPECT_EQ(info.watchAdToUnlockCharactersAgain, (std::vector<C>{C::_12, C::_11112, C::_11211}));
    }
}

TEST(ProfileDictionary, KeepsInsertionOrderAndUniqueKeys) {
    SerializableDictionary<std::string, int> d;
    EXPECT_TRUE(d.Add("b", 1));
    EXPECT_TRUE(d.Add("a", 2));
    // Add() refuses a key that exists and leaves its value at 1. Set() overwrites instead: "a"
    // keeps its second place with the value 4, and the unknown "c" is appended.
    EXPECT_FALSE(d.Add("b", 3));
    d.Set("a", 4);
    d.Set("c", 5);
    // Fills the two public lists from the entries; they are read only after this call.
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(d.values, (std::vector<int>{1, 4, 5}));
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.Contains("a"));
    // "c" stood behind the removed entry, so finding it shows that lookups still match the
    // positions after a removal.
    EXPECT_EQ(*d.Find("c"), 5);
}

}  // namespace
}  // namespace rv
