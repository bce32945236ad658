// The character selection: which cells are usable and which need a video, for old and new
// levels; unlocking by video; choosing a character; the stat points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdManager.h"
#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "profile/EnergyManager.h"
#include "profile/PlayerData.h"
#include "support/TestEngine.h"
#include "ui/AdDialogs.h"
#include "ui/PlayerCell.h"
#include "ui/PlayerStats.h"
#include "ui/SelectPlayerScene.h"

namespace rv {
namespace {

using C = CharacterID;
using platform::Log;

TEST(SelectPlayerRules, AncestorsAndOldLevels) {
    EXPECT_TRUE(SelectPlayerScene::IsAncestor(C::_12, C::_121));
    EXPECT_TRUE(SelectPlayerScene::IsAncestor(C::_12, C::_12111));
    EXPECT_TRUE(SelectPlayerScene::IsAncestor(C::_1, C::_100000));
    EXPECT_FALSE(SelectPlayerScene::IsAncestor(C::_12, C::_12));
    EXPECT_FALSE(SelectPlayerScene::IsAncestor(C::_12, C::_1121));
    EXPECT_FALSE(SelectPlayerScene::IsAncestor(C::_121, C::_12));
    for (const char* old : {"Level1", "Level5", "Level2-1", "Level5-1"})
        EXPECT_TRUE(SelectPlayerScene::IsOldLevel(old)) << old;
    for (const char* later : {"Level1_intro", "Level6", "Level8-1", ""})
        EXPECT_FALSE(SelectPlayerScene::IsOldLevel(later)) << later;
}

class SelectPlayerTest : public test::EngineTest {
protected:
    void SetUp() override { PlayerData::Instance().LoadFromCache("1"); }
    void TearDown() override {
        CrossSceneParameters<LevelStart>::RemoveParam();
        EngineTest::TearDown();
    }
    SelectPlayerScene& Open(const std::string& next) {
        if (next.empty())
            CrossSceneParameters<LevelStart>::RemoveParam();
        else
            CrossSceneParameters<LevelStart>::SetParam({PlayMode::Story, next});
        E().RegisterScene("Level1", [](platform::Scene&) {});
        E().RegisterScene("Level1_intro", [](platform::Scene&) {});
        E().RegisterScene("SelectLevel", [](platform::Scene&) {});
        SelectPlayerScene& scene = SelectPlayerScene::BuildScene(S(), "SelectLevel");
        Frames(2);
        return scene;
    }
    PlayerCell& Cell(C id) {
        for (PlayerCell* cell : S().FindObjectsOfType<PlayerCell>(true))
            if (cell->characterID == id)
                return *cell;
        throw std::runtime_error("no cell");
    }
    bool Plus(C id) { return Cell(id).plusSign->ActiveSelf(); }
    PlayerInfo& Player() { return PlayerData::Instance().player; }
};

// A cell shows its character's whole first frame, of the size the art tool wrote for the sheet.
TEST_F(SelectPlayerTest, EveryCellShowsTheWholeFirstFrameOfItsCharactersSheet) {
    std::ifstream in(std::filesystem::path(RAVENOUS_ASSETS_DIR) / "characters" / "sheets.json");
    const nlohmann::json layouts = nlohmann::json::parse(in);
    Open("Level2");
    const auto cells = S().FindObjectsOfType<PlayerCell>(true);
    ASSERT_EQ(cells.size(), 15u);
    for (const PlayerCell* cell : cells) {
        const std::string id = std::to_string(static_cast<int64_t>(cell->characterID));
        SCOPED_TRACE(id);
        ASSERT_TRUE(layouts.contains(id));
        const auto look = cell->Owner().GetComponentInChildren<platform::Image>()->sprite;
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->Rect().x, 0);
        EXPECT_EQ(look->Rect().y, 0);
        EXPECT_EQ(look->Rect().w, layouts[id].at("frameWidth").get<int>());
        EXPECT_EQ(look->Rect().h, layouts[id].at("frameHeight").get<int>());
    }
}

// The cells show the looks the characters file gives; a character it gives none, or a file that
// does not read, shows the player's art.
TEST_F(SelectPlayerTest, CellsShowTheCharactersFilesLooksAndThePlayersArtWithoutThem) {
    const auto width = [](const std::string& folder, const char* sheet) {
        std::ifstream in(std::filesystem::path(RAVENOUS_ASSETS_DIR) / folder / "sheets.json");
        return nlohmann::json::parse(in).at(sheet).at("frameWidth").get<int>();
    };
    const int own = width("characters", "1");
    const int fallback = width("level1", "player1");
    ASSERT_NE(own, fallback);
    struct Case {
        const char* name;
        const char* file;
        int width1;
        int width11;
        bool logged;
    };
    const Case cases[] = {
        {"only 1 has a look",
         R"({"lookSheets": "characters/sheets.json", "characters": [], "looks": {"1": {"sheet": "1"}}})", own,
         fallback, false},
        {"a look of no known sheet",
         R"({"lookSheets": "characters/sheets.json", "looks": {"1": {"sheet": "nobody"}, "11": {"sheet": "11"}}})",
         fallback, own, false},
        {"not JSON", "{\"looks\": ", fallback, fallback, true},
    };
    const std::filesystem::path root = dir.Path() / "assets";
    std::filesystem::create_directories(root / "characters");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        platform::Assets::Of(E()).AddRoot(root);
        PlayerData::Instance().LoadFromCache("1");
        Log::Instance().Clear();
        std::ofstream(root / "characters" / "characters.json") << c.file;
        Open("Level2");
        const auto shown = [&](C id) {
            return Cell(id).Owner().GetComponentInChildren<platform::Image>()->sprite->Rect().w;
        };
        EXPECT_EQ(shown(C::_1), c.width1);
        EXPECT_EQ(shown(C::_11), c.width11);
        EXPECT_EQ(Log::Instance().Contains("cannot read the looks of characters/characters.json"), c.logged);
    }
}

TEST_F(SelectPlayerTest, ANewLevelGreysTheDescendantsOfACharacterStillToBeWatchedAgain) {
    Player().openCharacters = {C::_1, C::_12, C::_121, C::_1211, C::_12111};
    Player().watchAdToUnlockCharactersAgain = {C::_12};
    Player().watchAdToUnlockCharacters = {C::_12};
    for (const char* level : {"Level1_intro", "Level1"}) {
        SCOPED_TRACE(level);
        const bool old = std::string(level) == "Level1";
        Open(level);
        EXPECT_TRUE(Cell(C::_12).IsEnabled());
        for (C id : {C::_121, C::_1211, C::_12111})
            EXPECT_EQ(Cell(id).IsEnabled(), old);
        EXPECT_FALSE(Cell(C::_11).IsEnabled()) << "not open";
        EXPECT_TRUE(Plus(C::_12));
        EXPECT_FALSE(Plus(C::_121));
        E().LoadScene("SelectLevel");
    }
}

TEST_F(SelectPlayerTest, ChoosingAUsableCharacterStoresItAndOpensTheLevel) {
    Player().openCharacters = {C::_1, C::_11};
    Player().watchAdToUnlockCharactersAgain.clear();
    Open("Level1_intro");
    Cell(C::_11).OnSelect();
    Frames(20);
    EXPECT_EQ(Player().currentCharacter, C::_11);
    EXPECT_EQ(S().Name(), "Level1_intro");
}

TEST_F(SelectPlayerTest, WithoutALevelStartRecordChoosingGoesBackToTheLevelSelection) {
    Open("");
    Cell(C::_1).OnSelect();
    Frames(20);
    EXPECT_EQ(S().Name(), "SelectLevel");
    EXPECT_TRUE(Log::Instance().Contains("no level start record"));
}

TEST_F(SelectPlayerTest, AGreyCellShowsTheAlert) {
    SelectPlayerScene& scene = Open("Level1");
    Cell(C::_11).OnSelect();
    EXPECT_TRUE(scene.alert->ActiveSelf());
}

class SelectPlayerVideoTest : public SelectPlayerTest {
protected:
    void SetUp() override {
        SelectPlayerTest::SetUp();
        E().RegisterScene("Start", [this](platform::Scene& s) {
            s.CreateObject("Energy").AddComponent<EnergyManager>();
            platform::GameObject& dialogs = AdDialogs::BuildTemplate(s);
            auto& ads = s.CreateObject("Ads").AddComponent<AdManager>();
            ads.dialogsTemplate = dialogs;
            // A connection counts as a watched video.
            ads.developmentMode = true;
            ads.SetConnectionCheck([this](std::function<void(bool)> done) -> std::function<void()> {
                done(connected);
                return {};
            });
        });
        E().LoadScene("Start");
        Frames(2);
        EnergyManager::Instance()->SetPlayerEnergy(3);
    }
    void Watch(C id, bool accept) {
        Cell(id).OnSelect();
        Frames(1);
        AdManagerDialogs* d = AdManager::Instance()->Dialogs();
        ASSERT_TRUE(d);
        if (accept)
            d->OnShowAd();
        else
            d->RemoveDialog();
        Frames(3);
        if (AdManagerDialogs* left = AdManager::Instance()->Dialogs())
            left->RemoveDialog();
        Frames(2);
    }
    int Energy() { return EnergyManager::Instance()->PlayerEnergy().energy; }
    bool connected = true;
};

TEST_F(SelectPlayerVideoTest, AWatchedVideoForTwelveOnANewLevelUnlocksItsLineAndRefillsEnergy) {
    Player().openCharacters = {C::_1, C::_12};
    Player().watchAdToUnlockCharacters = {C::_12, C::_11112};
    Player().watchAdToUnlockCharactersAgain = {C::_12};
    Open("Level1_intro");
    Watch(C::_12, true);
    EXPECT_EQ(Player().watchAdToUnlockCharacters, std::vector<C>{C::_11112});
    EXPECT_TRUE(Player().watchAdToUnlockCharactersAgain.empty());
    EXPECT_EQ(Player().openCharacters, (std::vector<C>{C::_1, C::_12, C::_121, C::_1211, C::_12111}));
    EXPECT_EQ(Energy(), EnergyManager::MAX_ENERGY);
    EXPECT_FALSE(Plus(C::_12));
    // Saved: a restart reads the same lists.
    PlayerData::Instance().LoadFromCache("1");
    EXPECT_TRUE(Player().watchAdToUnlockCharactersAgain.empty());
    EXPECT_EQ(Player().currentCharacter, C::_1) << "the player taps again to play";
}

TEST_F(SelectPlayerVideoTest, ARefusedOrFailedVideoChangesNeitherTheListsNorEnergy) {
    Player().openCharacters = {C::_1, C::_12};
    Player().watchAdToUnlockCharacters = {C::_12};
    Player().watchAdToUnlockCharactersAgain = {C::_12};
    Open("Level1");
    Watch(C::_12, false);
    EXPECT_TRUE(Log::Instance().Contains("ShowAd Failed RefusedToWatch"));
    connected = false;
    Watch(C::_12, true);
    EXPECT_TRUE(Log::Instance().Contains("ShowAd Failed NoInternet"));
    EXPECT_EQ(Player().watchAdToUnlockCharacters, std::vector<C>{C::_12});
    EXPECT_EQ(Player().watchAdToUnlockCharactersAgain, std::vector<C>{C::_12});
    EXPECT_EQ(Energy(), 3);
    EXPECT_TRUE(Plus(C::_12));
}

TEST_F(SelectPlayerTest, StatPointsMoveInAndOutWithinTheCapAndAreSaved) {
    Player().points = {};
    Player().points.free = 2;
    Open("Level1");
    auto* stats = S().FindObjectOfType<PlayerStats>();
    ASSERT_TRUE(stats);
    PlayerStatRow& speed = *stats->speedRow;
    PlayerStatRow& defense = *stats->defenseRow;
    EXPECT_EQ(stats->scores->text, "2");
    EXPECT_FALSE(speed.min->interactable) << "nothing to take out";
    speed.max->onClick.Raise();
    speed.max->onClick.Raise();
    EXPECT_EQ(Player().points.speed, 2);
    EXPECT_EQ(Player().points.free, 0);
    EXPECT_FLOAT_EQ(speed.slider->Value(), 2.0f);
    EXPECT_EQ(stats->scores->text, "") << "no free points: nothing shown";
    EXPECT_FALSE(defense.max->interactable);
    defense.max->onClick.Raise();
    EXPECT_EQ(Player().points.defense, 0) << "no free point to put in";
    speed.min->onClick.Raise();
    EXPECT_EQ(Player().points.speed, 1);
    EXPECT_EQ(Player().points.free, 1);
    defense.max->onClick.Raise();
    EXPECT_EQ(Player().points.defense, 1);
    PlayerData::Instance().LoadFromCache("1");
    EXPECT_EQ(Player().points.speed, 1);
    EXPECT_EQ(Player().points.defense, 1);
    EXPECT_EQ(Player().points.free, 0);
}

TEST_F(SelectPlayerTest, AStatStopsAtItsCap) {
    Player().points = {};
    Player().points.free = 30;
    Open("Level1");
    PlayerStatRow& rollback = *S().FindObjectOfType<PlayerStats>()->rollbackRow;
    for (int i = 0; i < 15; ++i)
        rollback.max->onClick.Raise();
    EXPECT_EQ(Player().points.rollback, static_cast<int>(rollback.slider->MaxValue()));
    EXPECT_EQ(Player().points.free, 30 - Player().points.rollback);
}

}  // namespace
}  // namespace rv
