// Every key the game's screens ask for has a text in every shipped language, and no text on
// screen is a raw key.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "level/LevelTable.h"
#include "level/LevelTexts.h"
#include "level/PlayMode.h"
#include "levels/LevelHudBuilder.h"
#include "levels/LevelSceneLoader.h"
#include "net/LoadingGame.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/locale/Localization.h"
#include "platform/render/Font.h"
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

// Runs the listed screens in each language and checks that the keys they ask for have texts
// everywhere and that no text shows a bare key. Scenes() pairs a builder with the number of frames
// to run, and the main test starts a new engine for each screen and language. The second test
// covers keys put together from ranks and level ids, which the screens might not all ask for in
// one run.
struct SceneCase {
    const char* name;
    // Returns false when the scene could not be built. Only the level loader passes on a result of
    // its own; the other builders return true.
    std::function<bool(platform::Scene&)> build;
    // Frames to run so the screen shows what it shows a player.
    int frames;
};

const std::vector<SceneCase>& Scenes() {
    static const std::vector<SceneCase> scenes{
        {"Level1", [](platform::Scene& s) { return LevelSceneLoader::Build(s, "scenes/Level1.json"); }, 5},
        {"Level1 in Survive",
         [](platform::Scene& s) {
             CrossSceneParameters<LevelStart>::SetParam({PlayMode::Survive, "Level1"});
             return LevelSceneLoader::Build(s, "scenes/Level1.json");
         },
         5},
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
    // Asks for each language by name, so the current language does not matter, and goes on after a
    // failure so that one run lists the gaps in all of them.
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
            // The language is set after the restart, since L() looks up the localization of the
            // current engine.
            L().SetLanguage(lang);
            // A copy of the keys used before the build. The count must grow afterwards, or a
            // screen that asked for nothing would pass without testing anything.
            const std::set<std::string> before = L().UsedKeys();
            ASSERT_TRUE(scene.build(S()));
            Frames(scene.frames);
            EXPECT_GT(L().UsedKeys().size(), before.size()) << "the scene asked for no key";
            for (const std::string& key : L().UsedKeys())
                ExpectInEveryLanguage(key);
            const std::vector<std::string> keys = L().Keys(lang);
            // Only a text that equals a key as a whole is caught; a key inside a longer text would
            // pass.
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

TEST_F(LocalizationKeysTest, EveryLevelHasItsGoalsAndTutorialPagesInEveryLanguage) {
    // Levels without a scene file yet find their texts by their identifier when they get one.
    for (const LevelRow& level : LevelTable::All()) {
        for (PlayMode mode : {PlayMode::Story, PlayMode::Survive}) {
            SCOPED_TRACE(level.levelID + (mode == PlayMode::Story ? " Story" : " Survive"));
            ExpectInEveryLanguage(LevelTexts::GoalKey(level.levelID, mode));
            // The same pages in every language, without a gap: the builder stops at the first
            // page the English table lacks.
            int pages = 0;
            while (L().Has(Localization::FALLBACK_LANGUAGE,
                           LevelTexts::TutorialKey(level.levelID, mode, pages + 1)))
                ++pages;
            EXPECT_GE(pages, 1);
            EXPECT_LE(pages, LevelTexts::MAX_TUTORIAL_PAGES);
            for (const std::string& lang : Localization::Languages())
                for (int page = 1; page <= LevelTexts::MAX_TUTORIAL_PAGES + 1; ++page)
                    EXPECT_EQ(L().Has(lang, LevelTexts::TutorialKey(level.levelID, mode, page)),
                              page <= pages)
                        << lang << " page " << page;
        }
    }
    for (const std::string& key : {LevelTexts::FinalTutorialKey(1), LevelTexts::FinalTutorialKey(2),
                                   std::string(LevelTexts::TUTORIAL_START_KEY), std::string("NEXT")})
        ExpectInEveryLanguage(key);
}

TEST_F(LocalizationKeysTest, EachLevelsStoryTextsAreItsOwn) {
    // A copied row would tell a level's player another level's win condition.
    std::set<std::string> pages;
    for (const LevelRow& level : LevelTable::All()) {
        SCOPED_TRACE(level.levelID);
        for (const std::string& lang : Localization::Languages()) {
            L().SetLanguage(lang);
            EXPECT_TRUE(
                pages.insert(lang + L().Get(LevelTexts::TutorialKey(level.levelID, PlayMode::Story, 1)))
                    .second)
                << lang << ": the same first Story page as another level";
        }
    }
}

TEST_F(LocalizationKeysTest, EveryGoalAndTutorialPageFitsItsPlaceInEveryLanguage) {
    const auto font = platform::Assets::Of(E()).Load<platform::Font>(platform::Text::DEFAULT_FONT);
    ASSERT_NE(font, nullptr);
    // Laid out as drawn at the reference size: wrapped to the width, then measured.
    auto fits = [&](const std::string& text, platform::Vec2 box, int fontSize) {
        const platform::Vec2 size =
            font->Measure(platform::Text::Wrapped(*font, text, fontSize, box.x), fontSize);
        return size.x <= box.x && size.y <= box.y;
    };
    for (const std::string& lang : Localization::Languages()) {
        L().SetLanguage(lang);
        for (const LevelRow& level : LevelTable::All())
            for (PlayMode mode : {PlayMode::Story, PlayMode::Survive}) {
                const std::string goal = LevelTexts::GoalKey(level.levelID, mode);
                EXPECT_TRUE(fits(L().Get(goal), LevelHudBuilder::GOAL_SIZE, LevelHudBuilder::GOAL_FONT_SIZE))
                    << lang << " " << goal;
                for (int page = 1; page <= LevelTexts::MAX_TUTORIAL_PAGES; ++page) {
                    const std::string key = LevelTexts::TutorialKey(level.levelID, mode, page);
                    if (!L().Has(lang, key))
                        continue;
                    EXPECT_TRUE(fits(L().Get(key), LevelHudBuilder::TUTORIAL_PAGE_SIZE,
                                     LevelHudBuilder::TUTORIAL_FONT_SIZE))
                        << lang << " " << key;
                }
            }
    }
}

}  // namespace
}  // namespace rv
