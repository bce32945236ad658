// Every key the game's screens ask for has a text in every shipped language, and no text on
// screen is a raw key.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "level/LevelTable.h"
#include "levels/LevelSceneLoader.h"
#include "net/LoadingGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "support/TestEngine.h"
#include "ui/AdDialogs.h"
#include "ui/InitialScreen.h"
#include "ui/IntroScene.h"
#include "ui/LeaderboardScene.h"
#include "ui/LoadingScreen.h"
#include "ui/SelectLevelScene.h"
#include "ui/SelectPlayerScene.h"

namespace rv {
namespace {

using platform::Localization;

struct SceneCase {
    const char* name;
    std::function<bool(platform::Scene&)> build;
    // Frames to run so the screen shows what it shows a player.
    int frames;
};

const std::vector<SceneCase>& Scenes() {
    static const std::vector<SceneCase> scenes{
        {"Level1", [](platform::Scene& s) { return LevelSceneLoader::Build(s, "scenes/Level1.json"); }, 5},
        {"SelectLevel",
         [](platform::Scene& s) {
             SelectLevelScene::BuildScene(s, "InitialScreen");
             return true;
         },
         2},
        {"SelectLevel's warning",
         [](platform::Scene& s) {
             SelectLevelScene::BuildScene(s, "InitialScreen")
                 .ShowLevelWarning(1, SelectLevelScene::LEVEL3_WARNING_KEY);
             return true;
         },
         2},
        {"InitialScreen",
         [](platform::Scene& s) {
             InitialScreen::BuildScene(s);
             return true;
         },
         2},
        {"InitialScreen with a profile",
         [](platform::Scene& s) {
             PlayerData::Instance().Load("7", "Player", "token");
             s.GetEngine().Prefs().SetInt(InitialScreen::V1_UPDATE_PREF, 1);
             InitialScreen::BuildScene(s);
             return true;
         },
         2},
        {"Leaderboard",
         [](platform::Scene& s) {
             // Offline: the own row's rank title, the alert.
             s.GetEngine().GetSettings().Set("server_base_url", "https://127.0.0.1:1");
             LeaderboardScene::BuildScene(s, "InitialScreen");
             return true;
         },
         2},
        {"Level1_intro",
         [](platform::Scene& s) {
             IntroScene::Build(s, "INTRO_LEVEL1", "Level1", "SelectLevel");
             return true;
         },
         2},
        {"SelectCharacter",
         [](platform::Scene& s) {
             SelectPlayerScene::BuildScene(s, "SelectLevel");
             return true;
         },
         2},
        {"LoadingScreen",
         [](platform::Scene& s) {
             LoadingScreen::Build(s, LoadingGame::BuildScene(s));
             return true;
         },
         1},
        {"the video offers",
         [](platform::Scene& s) {
             // Every panel shown at once, so each asks for its texts.
             platform::GameObject& copy = s.GetEngine().Instantiate(AdDialogs::BuildTemplate(s));
             for (size_t i = 0; i < copy.ChildCount(); ++i)
                 copy.Child(i).SetActive(true);
             return true;
         },
         2},
    };
    return scenes;
}

class LocalizationKeysTest : public test::EngineTest {
protected:
    Localization& L() { return Localization::Of(E()); }
    void ExpectInEveryLanguage(const std::string& key) {
        for (const std::string& lang : Localization::Languages())
            EXPECT_TRUE(L().Has(lang, key)) << "'" << key << "' has no " << lang << " text";
    }
};

TEST_F(LocalizationKeysTest, EveryKeyTheScenesShowHasATextInEveryLanguage) {
    for (const SceneCase& scene : Scenes()) {
        for (const std::string& lang : Localization::Languages()) {
            SCOPED_TRACE(std::string(scene.name) + " in " + lang);
            RestartEngine();
            L().SetLanguage(lang);
            const std::set<std::string> before = L().UsedKeys();
            ASSERT_TRUE(scene.build(S()));
            Frames(scene.frames);
            EXPECT_GT(L().UsedKeys().size(), before.size()) << "the scene asked for no key";
            for (const std::string& key : L().UsedKeys())
                ExpectInEveryLanguage(key);
            const std::vector<std::string> keys = L().Keys(lang);
            const std::set<std::string> all(keys.begin(), keys.end());
            for (platform::Text* text : E().FindObjectsOfType<platform::Text>(true))
                EXPECT_FALSE(all.count(text->text))
                    << text->Owner().Name() << " shows the key " << text->text;
        }
    }
}

TEST_F(LocalizationKeysTest, RankTitlesAndStageNamesHaveTexts) {
    for (int rank : {0, 1, 2, 3, 4, 10, 11, 50, 51, 100, 101, 1000, 1001, -1})
        ExpectInEveryLanguage(PlayerData::GetRankPlaceholder(rank));
    for (const LevelRow& level : LevelTable::All())
        ExpectInEveryLanguage("STAGE_" + level.levelID.substr(std::string("Level").size()));
    for (const char* key : {"GLOBAL", "CHECK_INTERNET_CONNECTION"})
        ExpectInEveryLanguage(key);
    // The desktop stand-in's consent form and video screen.
    for (const char* key : {"AD_CONSENT_TEXT", "AD_CONSENT_ACCEPT", "AD_CONSENT_DECLINE", "AD_VIDEO_PLAYING",
                            "AD_VIDEO_CLOSE", "LOADING_UPLOAD", "LOADING_DOWNLOAD"})
        ExpectInEveryLanguage(key);
}

}  // namespace
}  // namespace rv
