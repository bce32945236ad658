// The loading screen follows the loading script's bar and says which step runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/LoadingGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/locale/Localization.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedLabel.h"
#include "support/ImageCompare.h"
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

// The bar and the status line of each step, drawn in both languages against committed pictures.
TEST_F(LoadingScreenTest, EachStepInEveryLanguageMatchesItsPicture) {
    constexpr platform::Int2 SIZE{640, 360};
    platform::RenderSystem& render = platform::RenderSystem::Of(E());
    render.SetBackend(std::make_unique<platform::SdlRenderBackend>(SIZE));
    platform::Input::Of(E()).SetScreenSize(SIZE.x, SIZE.y);
    LoadingGame& game = LoadingGame::BuildScene(S());
    LoadingScreen& screen = LoadingScreen::Build(S(), game);
    // The script stays out: the pictures show the bar where each case puts it.
    game.Owner().SetActive(false);
    screen.loading.Reset();
    struct Case {
        const char* name;
        float progress;
    };
    const Case cases[] = {{"login", 0.2f}, {"upload", 0.5f}, {"download", 0.85f}};
    const test::ScratchDir scratch;
    for (const char* language : {"en", "ru"}) {
        ASSERT_TRUE(platform::Localization::Of(E()).SetLanguage(language));
        for (const Case& c : cases) {
            const std::string name = std::string("loading_") + c.name + "_" + language;
            SCOPED_TRACE(name);
            screen.bar->fillAmount = c.progress;
            screen.status->SetKey(LoadingScreen::StatusKey(c.progress));
            Frames(1);
            render.CaptureNextFrame();
            Frames(1);
            const auto shot = scratch.Path() / (name + ".png");
            ASSERT_TRUE(render.SaveCapture(shot));
            test::ExpectMatchesReference(shot, name + ".png");
        }
    }
}

}  // namespace
}  // namespace rv
