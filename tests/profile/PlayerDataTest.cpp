// The profile store against the real preferences file: keys, loads, migrations, recovery.
#include <gtest/gtest.h>

#include <functional>

#include <climits>
#include <filesystem>
#include <fstream>

#include "ProfileFixture.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "profile/PlayerData.h"

namespace rv {
namespace {

using platform::Log;
using C = CharacterID;

// Adds nothing to the shared fixture. The separate name only keeps the store cases apart from the
// picture suite, which derives from the same fixture.
class ProfileStoreTest : public test::ProfileFixture {};

// A version 2 record exactly as it would be stored. Three details drive the migration test: Level2
// holds medal 7, outside the known 0 to 3; the enabled flags run true, true, false, false, true;
// and neither character 100000 nor the watchAdToUnlockCharactersAgain list is present, so the
// migration has to supply both. The text is also compared byte for byte with the stored one, so it
// has to stay compact.
const char* V2_RECORD =
    R"({"version":2,"points":{"free":3,"speed":1,"defense":0,"rollback":2},)"
    R"("levels":{"keys":["Level1","Level2","Level3","Level4","Level5"],"values":[)"
    R"({"enabled":true,"playedTimes":4,"bestTime":88.5,"currentState":3,"surviveScoreReached":2,"surviveMaxScore":410},)"
    R"({"enabled":true,"playedTimes":1,"bestTime":120.25,"currentState":7,"surviveScoreReached":0,"surviveMaxScore":0},)"
    R"({"enabled":false,"playedTimes":0,"bestTime":0,"currentState":0,"surviveScoreReached":0,"surviveMaxScore":0},)"
    R"({"enabled":false,"playedTimes":0,"bestTime":0,"currentState":0,"surviveScoreReached":0,"surviveMaxScore":0},)"
    R"({"enabled":true,"playedTimes":0,"bestTime":0,"currentState":0,"surviveScoreReached":0,"surviveMaxScore":0}]},)"
    R"("openCharacters":[1,11,12],"currentCharacter":11,"watchAdToUnlockCharacters":[11112]})";

TEST_F(ProfileStoreTest, FreshInstallLoadsAndSavesTheDefaultRecord) {
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.Id(), "1");
    EXPECT_EQ(data.Name(), "Player");
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_TRUE(data.IsOffline());
    EXPECT_FALSE(data.AccessToken());
    // The install number is present before any load, because the first use of the instance settles
    // it. Every profile key is derived from that number.
    EXPECT_TRUE(Prefs().HasKey(INSTALL_KEY));

    data.Load("dev42", "Ann", "token-1");
    EXPECT_TRUE(data.IsLoaded());
    EXPECT_FALSE(data.IsOffline());
    EXPECT_EQ(data.AccessToken(), "token-1");
    EXPECT_EQ(Prefs().GetString("PlayerName-dev42"), "Ann");
    // Comparing the JSON covers each stored field and the order of the levels in one check.
    EXPECT_EQ(data.player.ToJson(), PlayerInfo().ToJson());
    EXPECT_TRUE(Prefs().HasKey("SecurePlayerInfo-dev42"));
    // The access token is kept in memory for the session and must not leak into the log.
    EXPECT_FALSE(Log::Instance().Contains("token-1"));
}

// Also the reopening of the preferences file from disk: the new engine opens it anew.
TEST_F(ProfileStoreTest, SecondStartReadsTheSameNumberAndTheRecordOfTheFirst) {
    PlayerData::Instance().Load("dev42", "Ann", "token-1");
    PlayerData& first = PlayerData::Instance();
    // One change of each kind: a plain number, a level flag, a float and an enum. 61.237 has no
    // exact binary form, so it also shows that the text keeps enough digits.
    first.player.points.free = 9;
    first.player.levels.Find("Level2")->enabled = true;
    first.player.levels.Find("Level1")->bestTime = 61.237f;
    first.player.currentCharacter = C::_12;
    first.Save();
    const std::string json = first.player.ToJson();
    const std::string storedNumber = Prefs().GetString(INSTALL_KEY);

    // The values needed from the first run were copied into strings above. After the restart the
    // instance is fetched again and not reached through the old reference.
    RestartEngine();
    PlayerData& second = PlayerData::Instance();
    EXPECT_EQ(second.player.points.free, 0) << "nothing is read before a load";
    EXPECT_EQ(Prefs().GetString(INSTALL_KEY), storedNumber);
    second.LoadFromCache("dev42");
    EXPECT_TRUE(second.IsLoaded());
    // A cache load brings no token, so the player counts as offline although a record is loaded.
    // The name comes from the preference that the first Load() wrote.
    EXPECT_TRUE(second.IsOffline());
    EXPECT_EQ(second.Name(), "Ann");
    EXPECT_FALSE(second.AccessToken());
    EXPECT_EQ(second.player.ToJson(), json);
    // Exact equality is intended: floats are written as the shortest text that reads back to the
    // same value.
    EXPECT_EQ(second.player.levels.Find("Level1")->bestTime, 61.237f);
    EXPECT_FALSE(Log::Instance().Contains("unreadable"));

    // The stored text opens with the DES and Base64 code alone.
    const std::string number = Unseal(BootstrapKey(), storedNumber);
    // Checked with ASSERT because std::stoi throws on an empty text. The valid range is 100 to
    // 999, so the number always has three digits and no leading zero.
    ASSERT_EQ(number.size(), 3u);
    EXPECT_GE(std::stoi(number), 100);
    EXPECT_LE(std::stoi(number), 999);
    // Rebuilds the profile key from the install number alone, which shows that nothing else kept
    // in memory is needed to open the record.
    EXPECT_EQ(Unseal(ProfileKey(number), Prefs().GetString("SecurePlayerInfo-dev42")), json);
}

// The game may be killed at any moment: a save is on disk when Save() returns.
TEST_F(ProfileStoreTest, SavedProfileIsInTheFileAtOnce) {
    // A planted number makes the profile key known to the test. No load follows, so the record is
    // saved under the default id "1".
    PlantInstallNumber("123");
    PlayerData& data = PlayerData::Instance();
    data.player.points.free = 6;
    data.Save();
    // A second store on the same file sees only what has reached the disk. The test makes no
    // Flush() call of its own after Save().
    platform::PreferencesStore other(Prefs().File());
    EXPECT_EQ(Unseal(ProfileKey("123"), other.GetString("SecurePlayerInfo-1")), data.player.ToJson());
}

TEST_F(ProfileStoreTest, StoredTextIsTheExactCompactJsonUnderTheProfileKey) {
    PlantInstallNumber("123");
    PlayerData& data = PlayerData::Instance();
    // The twenty default levels are dropped so that the whole text can be written out by hand.
    // Fields left untouched below appear with their defaults.
    data.player.levels.Clear();
    LevelStats won(true);
    won.bestTime = 247.25f;
    won.currentState = LevelState::gold;
    data.player.levels.Add("Level2-1", won);
    data.player.openCharacters = {C::_1};
    data.Save();

    const std::filesystem::path file = Prefs().File();
    // The engine's store is closed before another one opens the same file. The path was copied
    // first, as it is asked from the store being closed.
    E().ClosePrefs();
    platform::PreferencesStore store(file);
    EXPECT_EQ(Unseal(ProfileKey("123"), store.GetString("SecurePlayerInfo-1")),
              R"({"version":3,"points":{"free":0,"speed":0,"defense":0,"rollback":0},)"
              R"("levels":{"keys":["Level2-1"],"values":[{"enabled":true,"playedTimes":0,"bestTime":247.25,)"
              R"("currentState":3,"surviveScoreReached":0,"surviveMaxScore":0}]},"openCharacters":[1],)"
              R"("currentCharacter":1,"watchAdToUnlockCharacters":[12,11112,11211],)"
              R"("watchAdToUnlockCharactersAgain":[12,11112,11211]})");
}

TEST_F(ProfileStoreTest, VersionTwoRecordIsMigrated) {
    PlantInstallNumber();
    PlantProfile(V2_RECORD);
    PlayerData& data = PlayerData::Instance();
    data.LoadFromCache("1");
    const PlayerInfo& p = data.player;
    // The load has to raise the version itself: ToLatestVersion() alone leaves a version 2 record
    // at 2.
    EXPECT_EQ(p.version, 3);
    EXPECT_EQ(p.points, (PlayerPoints{3, 1, 0, 2}));
    EXPECT_EQ(p.currentCharacter, C::_11);
    // The stored order is kept and 100000 is appended. The list of version 2 is carried over as it
    // is, while the list that version 2 lacks takes its default.
    EXPECT_EQ(p.openCharacters, (std::vector<C>{C::_1, C::_11, C::_12, C::_100000}));
    EXPECT_EQ(p.watchAdToUnlockCharacters, std::vector<C>{C::_11112});
    EXPECT_EQ(p.watchAdToUnlockCharactersAgain, (std::vector<C>{C::_12, C::_11112, C::_11211}));
    // Five stored levels plus the fifteen that the migration adds.
    ASSERT_EQ(p.levels.Size(), 20u);
    EXPECT_EQ(p.levels.Find("Level1")->currentState, LevelState::gold);
    EXPECT_EQ(p.levels.Find("Level1")->bestTime, 88.5f);
    EXPECT_EQ(p.levels.Find("Level2")->currentState, LevelState::noMedal) << "a stored 7 reads as 0";
    // A side level takes the flag of its main level: Level2 is open, so Level2-1 opens, while
    // Level3 and Level4 are shut and so are theirs. Level5 is open and opens both Level5-1 and
    // Level6. Later levels stay shut.
    const std::pair<const char*, bool> opened[] = {
        {"Level2-1", true}, {"Level3-1", false}, {"Level4-1", false}, {"Level5-1", true},
        {"Level6", true},   {"Level7", false},   {"Level9-1", false}, {"Level12", false},
    };
    for (const auto& [id, enabled] : opened)
        EXPECT_EQ(p.levels.Find(id)->enabled, enabled) << id;
    EXPECT_TRUE(Log::Instance().Contains("basicInfo.version: 2"));

    // Loading from the cache writes nothing back; an online load does.
    EXPECT_EQ(Unseal(ProfileKey("123"), Prefs().GetString("SecurePlayerInfo-1")), V2_RECORD);
    // The same id as in the cache load, so this writes to the same key and the version 2 text
    // gives way to the migrated record.
    data.Load("1", "Ann", "t");
    EXPECT_EQ(Unseal(ProfileKey("123"), Prefs().GetString("SecurePlayerInfo-1")), data.player.ToJson());
}

TEST_F(ProfileStoreTest, VersionOneRecordIsDroppedWithANotice) {
    PlantInstallNumber();
    // The 50 free points make the loss visible: the default record compared below has 0. The only
    // trace of the old record is the preference that asks for the notice.
    PlantProfile(R"({"version":1,"points":{"free":50,"speed":0,"defense":0,"rollback":0}})");
    PlayerData::Instance().LoadFromCache("1");
    EXPECT_EQ(PlayerData::Instance().player.ToJson(), PlayerInfo().ToJson());
    EXPECT_EQ(Prefs().GetInt("ShowV1UpdateMessage"), 1);
}

TEST_F(ProfileStoreTest, PlainProfileMovesToTheEncipheredKey) {
    PlantInstallNumber();
    PlayerInfo plain;
    plain.points.free = 7;
    // The older key has no "Secure" prefix and holds the JSON as plain text. The flush puts it in
    // the file as an earlier run would have left it.
    Prefs().SetString("PlayerInfo-1", plain.ToJson());
    Prefs().Flush();

    PlayerData::Instance().LoadFromCache("1");
    EXPECT_EQ(PlayerData::Instance().player.points.free, 7);
    EXPECT_FALSE(Prefs().HasKey("PlayerInfo-1"));
    // The plain record is already version 3 with all levels and characters, so the migration
    // changes nothing and the text stays the same.
    EXPECT_EQ(Unseal(ProfileKey("123"), Prefs().GetString("SecurePlayerInfo-1")), plain.ToJson());
    // The new engine reads the file again, so the old key can only be missing here if its deletion
    // reached the disk.
    RestartEngine();
    EXPECT_FALSE(Prefs().HasKey("PlayerInfo-1")) << "the move was flushed";
}

// Each unreadable record is kept aside, logged, and the game goes on with the default.
TEST_F(ProfileStoreTest, UnreadableProfileIsKeptAsideAndTheDefaultUsed) {
    struct Case {
        const char* name;
        std::string stored;
        const char* logged;
    };
    PlantInstallNumber();
    const std::string key = ProfileKey("123");
    const Case cases[] = {
        {"unequal level lists",
         Seal(key, R"({"version":3,"levels":{"keys":["Level1","Level2"],"values":[{"enabled":true}]}})"),
         "there are 2 keys and 1 values after deserialization. Make sure that both key and value types are "
         "serializable."},
        {"not Base64", "not base64!", "cannot be deciphered"},
        {"another key", Seal("wrongkey", PlayerInfo().ToJson()), "cannot be deciphered"},
        {"not JSON", Seal(key, "{\"version\":3,"), "the text is not JSON"},
        {"wrong field type", Seal(key, R"({"version":3,"points":{"free":"lots"}})"), "field 'free'"},
        {"newer version", Seal(key, R"({"version":4,"points":{"free":99}})"), "has version 4"},
        {"negative version", Seal(key, R"({"version":-2})"), "has version -2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().DeleteAll();
        PlantInstallNumber();
        Prefs().SetString("SecurePlayerInfo-1", c.stored);
        Prefs().Flush();
        Log::Instance().Clear();
        PlayerData& data = PlayerData::Instance();
        data.player.points.free = 5;

        data.LoadFromCache("1");
        EXPECT_EQ(data.player.ToJson(), PlayerInfo().ToJson());
        EXPECT_TRUE(data.IsLoaded());
        EXPECT_TRUE(Log::Instance().Contains(c.logged));
        EXPECT_EQ(Prefs().GetString("SecurePlayerInfo-1.unreadable"), c.stored);

        // The next save leaves the kept text alone; meeting the same text again adds no copy.
        data.Save();
        EXPECT_EQ(Prefs().GetString("SecurePlayerInfo-1.unreadable"), c.stored);
        Prefs().SetString("SecurePlayerInfo-1", c.stored);
        data.LoadFromCache("1");
        EXPECT_EQ(Prefs().GetString("SecurePlayerInfo-1.unreadable"), c.stored);
        EXPECT_FALSE(Prefs().HasKey("SecurePlayerInfo-1.unreadable.2"));
    }
}

TEST_F(ProfileStoreTest, OnlyTheThreeMostRecentDifferentUnreadableRecordsAreKept) {
    PlantInstallNumber();
    PlayerData& data = PlayerData::Instance();
    const std::string texts[] = {"first!", "second!", "third!", "fourth!", "fifth!"};
    for (const std::string& text : texts) {
        Prefs().SetString("SecurePlayerInfo-1", text);
        Prefs().Flush();
        data.LoadFromCache("1");
        // Each start with the same broken record keeps nothing more.
        Prefs().SetString("SecurePlayerInfo-1", text);
        data.LoadFromCache("1");
    }
    EXPECT_EQ(Prefs().GetString("SecurePlayerInfo-1.unreadable"), "fifth!");
    EXPECT_EQ(Prefs().GetString("SecurePlayerInfo-1.unreadable.2"), "fourth!");
    EXPECT_EQ(Prefs().GetString("SecurePlayerInfo-1.unreadable.3"), "third!");
    EXPECT_FALSE(Prefs().HasKey("SecurePlayerInfo-1.unreadable.4"));
}

TEST_F(ProfileStoreTest, ALostInstallNumberIsFoundAgainByTheProfileItEnciphered) {
    struct Case {
        const char* name;
        std::function<void(platform::PreferencesStore&)> lose;
    };
    const Case cases[] = {
        {"number garbled", [](platform::PreferencesStore& p) { p.SetString(INSTALL_KEY, "garbage"); }},
        {"number gone", [](platform::PreferencesStore& p) { p.DeleteKey(INSTALL_KEY); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        Prefs().DeleteAll();
        PlantInstallNumber("537");
        PlantProfile(R"({"version":3,"currentCharacter":12,"points":{"free":7}})", "1", "537");
        c.lose(Prefs());
        Prefs().Flush();
        PlayerData::Instance().LoadFromCache("1");
        EXPECT_EQ(PlayerData::Instance().player.currentCharacter, C::_12);
        EXPECT_EQ(PlayerData::Instance().player.points.free, 7);
        // Stored back: a number that deciphers the record (DES ignores each key byte's lowest
        // bit, so it may be an equal twin of the one first drawn).
        const std::string number = Unseal(BootstrapKey(), Prefs().GetString(INSTALL_KEY));
        EXPECT_NE(Unseal(ProfileKey(number), Prefs().GetString("SecurePlayerInfo-1")).find("\"free\":7"),
                  std::string::npos);
        EXPECT_FALSE(Prefs().HasKey("SecurePlayerInfo-1.unreadable"));
        // And it holds across a restart, with no search.
        RestartEngine();
        Log::Instance().Clear();
        PlayerData::Instance().LoadFromCache("1");
        EXPECT_EQ(PlayerData::Instance().player.points.free, 7);
        EXPECT_FALSE(Log::Instance().Contains("found the install number"));
    }
}

TEST_F(ProfileStoreTest, UnreadableInstallNumberIsKeptAsideAndReplaced) {
    const std::string bootstrap = BootstrapKey();
    // Besides text that cannot be deciphered, these are numbers that open correctly but break the
    // rule of 100 to 999: too short, letters, too long, a leading zero, and " 12", which has three
    // characters and which std::stoi would accept as 12.
    const std::string bad[] = {
        "",
        "garbage",
        Seal(bootstrap, "12"),
        Seal(bootstrap, "abc"),
        Seal(bootstrap, "1000"),
        Seal(bootstrap, "099"),
        Seal(bootstrap, " 12"),
        Seal("wrongkey", "123"),
    };
    for (const std::string& stored : bad) {
        SCOPED_TRACE(stored);
        // The number is settled at the first use of the instance, so each case needs a new engine
        // before its text is planted.
        RestartEngine();
        Prefs().DeleteAll();
        Prefs().SetString(INSTALL_KEY, stored);
        Prefs().Flush();
        Log::Instance().Clear();

        PlayerData& data = PlayerData::Instance();
        EXPECT_TRUE(Log::Instance().Contains("does not hold a readable install number"));
        EXPECT_EQ(Prefs().GetString(std::string(INSTALL_KEY) + ".unreadable"), stored);
        const std::string number = Unseal(bootstrap, Prefs().GetString(INSTALL_KEY));
        ASSERT_EQ(number.size(), 3u);
        EXPECT_GE(std::stoi(number), 100);

        // The new number works across a restart.
        data.player.points.free = 4;
        data.Save();
        // The record was sealed under the replacement number. It can be read after the restart
        // only if that number was stored as well.
        RestartEngine();
        PlayerData::Instance().LoadFromCache("1");
        EXPECT_EQ(PlayerData::Instance().player.points.free, 4);
    }
}

TEST_F(ProfileStoreTest, ReadableInstallNumbersAreKept) {
    // Both ends of the valid range and a value between them.
    for (const char* number : {"100", "537", "999"}) {
        RestartEngine();
        Prefs().DeleteAll();
        PlantInstallNumber(number);
        // The record is sealed under a key made from the same number, so character 12 comes back
        // only if the planted number is the one in use.
        PlantProfile(R"({"version":3,"currentCharacter":12})", "1", number);
        const std::string stored = Prefs().GetString(INSTALL_KEY);
        PlayerData::Instance().LoadFromCache("1");
        // Compares the sealed text and not just the number: a readable entry is left untouched.
        EXPECT_EQ(Prefs().GetString(INSTALL_KEY), stored);
        EXPECT_EQ(PlayerData::Instance().player.currentCharacter, C::_12) << number;
        EXPECT_FALSE(Prefs().HasKey(std::string(INSTALL_KEY) + ".unreadable"));
    }
}

TEST_F(ProfileStoreTest, MalformedKeyPiecesKeepTheProfileInMemory) {
    PlantInstallNumber();
    const std::string stored = Seal(ProfileKey("123"), R"({"version":3,"currentCharacter":12})");
    Prefs().SetString("SecurePlayerInfo-1", stored);
    // The record was sealed beforehand and is sound; only the key piece is wrong. That makes it a
    // case where writing would destroy good data.
    E().GetSettings().Set("profile_key_suffix", "toolong");
    PlayerData& data = PlayerData::Instance();
    data.LoadFromCache("1");
    // With no usable key, Save() must not write. The load above left the default in memory, and
    // storing that would replace the player's record.
    data.Save();
    EXPECT_TRUE(Log::Instance().Contains("profile_key_suffix"));
    EXPECT_EQ(data.player.ToJson(), PlayerInfo().ToJson());
    EXPECT_EQ(Prefs().GetString("SecurePlayerInfo-1"), stored) << "nothing overwritten";
}

TEST_F(ProfileStoreTest, GetSecureStringFallsBackToTheDefault) {
    PlantInstallNumber();
    PlayerData& data = PlayerData::Instance();
    Prefs().SetString("good", Seal(ProfileKey("123"), "hello"));
    Prefs().SetString("bad", "@@@@");
    Prefs().SetString("empty", "");
    Prefs().SetString("same", "fallback");
    // The fallback is empty here, so "hello" can only come from deciphering.
    EXPECT_EQ(data.GetSecureString("good", ""), "hello");
    EXPECT_EQ(data.GetSecureString("bad", "fallback"), "fallback");
    // The log names the preference key, which tells which entry failed.
    EXPECT_TRUE(Log::Instance().Contains("GetSecureString(\"bad\")"));
    EXPECT_EQ(data.GetSecureString("empty", "fallback"), "fallback");
    EXPECT_EQ(data.GetSecureString("same", "fallback"), "fallback");
    EXPECT_EQ(data.GetSecureString("missing", "fallback"), "fallback");
}

TEST_F(ProfileStoreTest, DisplayRankAndScoreLiveInThePreferences) {
    PlayerData& data = PlayerData::Instance();
    // The value before anything is set is the largest 32-bit integer, which GetRankPlaceholder()
    // maps to RANK_DEFAULT.
    EXPECT_EQ(data.DisplayRank(), 2147483647);
    EXPECT_EQ(data.DisplayScore(), 2147483647);
    data.SetDisplayRank(12);
    data.SetDisplayScore(3400);
    // Save() is not called: the two setters write to the preferences by themselves, apart from the
    // profile record.
    RestartEngine();
    EXPECT_EQ(PlayerData::Instance().DisplayRank(), 12);
    EXPECT_EQ(PlayerData::Instance().DisplayScore(), 3400);
    EXPECT_EQ(Prefs().GetInt("PlayerRank"), 12);
}

// A plain TEST without the fixture, since GetRankPlaceholder() is static and is called here
// without an instance. Both ends of each band are listed, so a bound moved by one shows: 10
// belongs to RANK_4-10 and 11 to RANK_11-50. Zero, negative ranks and ranks above 1000 share the
// default key.
TEST(ProfileRank, PlaceholderKeys) {
    const std::pair<int32_t, const char*> cases[] = {
        {1, "RANK_1"},
        {2, "RANK_2"},
        {3, "RANK_3"},
        {4, "RANK_4-10"},
        {10, "RANK_4-10"},
        {11, "RANK_11-50"},
        {50, "RANK_11-50"},
        {51, "RANK_51-100"},
        {100, "RANK_51-100"},
        {101, "RANK_101-1000"},
        {1000, "RANK_101-1000"},
        {1001, "RANK_DEFAULT"},
        {0, "RANK_DEFAULT"},
        {-1, "RANK_DEFAULT"},
        {INT32_MIN, "RANK_DEFAULT"},
        {2147483647, "RANK_DEFAULT"},
    };
    for (const auto& [rank, key] : cases)
        EXPECT_EQ(PlayerData::GetRankPlaceholder(rank), key) << rank;
}

TEST_F(ProfileStoreTest, BestTimeIsTheLowestCompletedTime) {
    PlayerData& data = PlayerData::Instance();
    // A best time of 0 means the level was not completed. With no completed level the result is 0
    // and an empty id.
    EXPECT_EQ(data.BestTime(), (std::pair<float, std::string>{0.0f, ""}));
    data.player.levels.Find("Level3")->bestTime = 70.5f;
    data.player.levels.Find("Level2-1")->bestTime = 61.237f;
    // Lower than 61.237 but not a real time: only times above zero compete.
    data.player.levels.Find("Level4")->bestTime = -3.0f;
    EXPECT_EQ(data.BestTime(), (std::pair<float, std::string>{61.237f, "Level2-1"}));
    // Two levels now tie, and only the time is checked; which of them is named is left open.
    data.player.levels.Find("Level1")->bestTime = 61.237f;
    EXPECT_EQ(data.BestTime().first, 61.237f);
}

class ProfileUserpicTest : public test::ProfileFixture {
protected:
    std::filesystem::path File() { return E().DataDir() / PlayerData::USERPIC_FILENAME; }
    // Width and height differ, so swapping them would show. The 3 x 2 pixels take 24 bytes, and 23
    // * 11 = 253 still fits in a byte, so every byte is different.
    static platform::Picture Sample() {
        platform::Picture p(3, 2);
        for (size_t i = 0; i < p.Pixels().size(); ++i)
            p.Pixels()[i] = static_cast<std::uint8_t>(i * 11);
        return p;
    }
};

TEST_F(ProfileUserpicTest, RoundTripsThroughThePngFile) {
    EXPECT_FALSE(PlayerData::Userpic());
    PlayerData::SetUserpic(Sample());
    EXPECT_TRUE(std::filesystem::exists(File()));
    // The stored size is the width, 3, not the height, 2.
    EXPECT_EQ(Prefs().GetInt("UserpicSize"), 3);
    RestartEngine();
    std::optional<platform::Picture> read = PlayerData::Userpic();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width(), 3);
    EXPECT_EQ(read->Height(), 2);
    EXPECT_EQ(read->Pixels(), Sample().Pixels());
}

TEST_F(ProfileUserpicTest, TrustsThePngsOwnSize) {
    PlayerData::SetUserpic(Sample());
    // An absurd stored size must not decide how the picture is read; the dimensions come from the
    // PNG header.
    Prefs().SetInt("UserpicSize", 2147483647);
    std::optional<platform::Picture> read = PlayerData::Userpic();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width(), 3);
    // Zero or less means that there is no picture, even though a valid file is still on disk.
    for (int size : {0, -4}) {
        Prefs().SetInt("UserpicSize", size);
        EXPECT_FALSE(PlayerData::Userpic()) << size;
    }
}

TEST_F(ProfileUserpicTest, RefusesFilesThatAreNotUsablePngs) {
    PlayerData::SetUserpic(Sample());
    std::vector<char> png;
    {
        std::ifstream in(File(), std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Truncating matters: the shorter contents below would otherwise be followed by the rest of
    // the earlier file.
    auto write = [&](const std::vector<char>& bytes) {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    std::vector<char> huge = png;
    // In a PNG the width is a big-endian number starting at byte 16, after the signature and the
    // length and type of the first chunk. Setting its top byte turns 3 into 0x01000003.
    huge[16] = 0x01;  // width 16 million: refused before anything is decoded
    write(huge);
    EXPECT_FALSE(PlayerData::Userpic());
    // Thirty bytes hold the signature and the header fields but no image data.
    write(std::vector<char>(png.begin(), png.begin() + 30));
    EXPECT_FALSE(PlayerData::Userpic());
    write({'n', 'o', 'p', 'e'});
    EXPECT_FALSE(PlayerData::Userpic());
    std::filesystem::remove(File());
    EXPECT_FALSE(PlayerData::Userpic());
    EXPECT_TRUE(Log::Instance().Contains("Userpic"));
}

TEST(ProfilePicture, DecodesDownloadedJpegsButStoresOnlyPngs) {
    std::ifstream in(std::string(RAVENOUS_TEST_DATA) + "/avatar.jpg", std::ios::binary);
    const std::vector<std::uint8_t> jpeg((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty, so a missing test picture is reported here and
    // not as a decoding fault.
    ASSERT_FALSE(jpeg.empty());
    std::optional<platform::Picture> picture = platform::Picture::Decode(jpeg);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->Height(), 64);
    // Pixels are held with four bytes each even for a JPEG, which has no alpha channel: 64 * 64 *
    // 4 = 16384.
    EXPECT_EQ(picture->Pixels().size(), 64u * 64u * 4u);
    // The same bytes that Decode() accepts are refused here, as DecodePng() takes PNG data only.
    EXPECT_FALSE(platform::Picture::DecodePng(jpeg));
}

}  // namespace
}  // namespace rv
