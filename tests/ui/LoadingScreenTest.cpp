// The loading screen follows the loading script's bar and says which step runs.
#include <gtest/gtest.h>

#include <string>

#include "net/LoadingGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "support/TestEngine.h"
#include "ui/LoadingScreen.h"

namespace rv {
namespace {

TEST(LoadingScreenStatus, EachThirdOfTheBarNamesItsStep) {
    EXPECT_STREQ(LoadingScreen::StatusKey(0.0f), "LOADING_LOGIN");
    EXPECT_STREQ(LoadingScreen::StatusKey(0.3f), "LOADING_LOGIN");
    EXPECT_STREQ(LoadingScreen::StatusKey(0.34f), "LOADING_UPLOAD");
    EXPECT_STREQ(LoadingScreen::StatusKey(0.7f), "LOADING_DOWNLOAD");
    EXPECT_STREQ(LoadingScreen::StatusKey(1.0f), "LOADING_DOWNLOAD");
}

class LoadingScreenTest : public test::EngineTest {};

TEST_F(LoadingScreenTest, TheBarShowsTheScriptsProgressEveryFrame) {
    LoadingGame::permissionAsked = true;
    // No server: the login fails at once and the script goes on with the stored profile.
    E().GetSettings().Set("server_base_url", "https://127.0.0.1:1");
    E().RegisterScene(LoadingGame::NEXT_SCENE, [](platform::Scene&) {});
    LoadingGame& game = LoadingGame::BuildScene(S());
    LoadingScreen& screen = LoadingScreen::Build(S(), game);
    for (int i = 0; i < 30 && S().Name() != LoadingGame::NEXT_SCENE; ++i) {
        Frames(1);
        if (S().Name() == LoadingGame::NEXT_SCENE)
            break;
        EXPECT_FLOAT_EQ(screen.bar->fillAmount, game.Progress());
        EXPECT_EQ(screen.status->key, LoadingScreen::StatusKey(game.Progress()));
    }
}

}  // namespace
}  // namespace rv
