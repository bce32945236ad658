// Loading assets by address: cached, missing ones reported, asynchronous ones on a later frame.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <SDL.h>

#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/TestEngine.h"

namespace rv::platform {
namespace {

// A() asks the test's own engine for its asset service on each call, so a test keeps no reference
// of its own to it.
class AssetsTest : public test::EngineTest {
protected:
    Assets& A() { return Assets::Of(E()); }
};

TEST_F(AssetsTest, EachKindLoadsByAddressOnceAndIsShared) {
    auto sprite = A().Load<Sprite>("demo/hero_idle0.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture()->Width(), 32);
    EXPECT_FLOAT_EQ(sprite->WorldSize().x, 1.0f);  // 32 px per unit
    // Comparing the pointers shows that the second load hands back the same object, which an equal
    // but separate copy would fail.
    EXPECT_EQ(A().Load<Sprite>("demo/hero_idle0.png"), sprite);
    // The sprite's texture comes through the cache too.
    EXPECT_EQ(A().Load<Texture>(A().Resolve("demo/hero_idle0.png")->string()), sprite->GetTexture());
    EXPECT_TRUE(A().Load<Material>("demo/flash.mat"));
    EXPECT_TRUE(A().Load<Font>("DejaVuSans.ttf"));
    auto clip = A().Load<AudioClip>("demo/bump.wav");
    ASSERT_TRUE(clip);
    // The tolerance accepts a length from 0.11 to 0.13 seconds.
    EXPECT_NEAR(clip->Length(), 0.12f, 0.01f);
    auto controller = A().Load<AnimatorController>("demo/hero.controller.json");
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->FindState("Walk")->frames.size(), 4u);
    // An address written the editor's way finds the same file.
    EXPECT_EQ(A().Load<Sprite>("Assets/demo/hero_idle0.png"), sprite);
}

TEST_F(AssetsTest, MissingOrBrokenAssetsGiveNullAndALogLine) {
    EXPECT_FALSE(A().Load<Sprite>("demo/nothing.png"));
    EXPECT_TRUE(Log::Instance().Contains("Asset not found: 'demo/nothing.png'"));
    const auto bad = dir.Path() / "bad.mat";
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the loads below open it.
    std::ofstream(bad) << "{ not json";
    // Makes the scratch folder a place to search. Without it the short address would not be found,
    // and the loads would fail before reaching the broken contents.
    A().AddRoot(dir.Path());
    EXPECT_FALSE(A().Load<Material>("bad.mat"));
    EXPECT_FALSE(A().Load<Texture>("bad.mat"));
    // A failed load, of either type, leaves no entry behind under that address.
    EXPECT_FALSE(A().IsCached("bad.mat"));
}

// A PNG's pixels are decoded when first asked for; its size is known from the start.
TEST_F(AssetsTest, PngPixelsAreReadOnFirstUseAndBrokenPixelsReadAsNone) {
    const auto good = A().Resolve("demo/hero_idle0.png");
    ASSERT_TRUE(good);
    auto texture = Texture::Load(*good);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 32);
    ASSERT_TRUE(texture->Surface());
    EXPECT_EQ(texture->Surface()->w, 32);
    // A colour key applies to the decoded pixels.
    const uint32_t corner = texture->PixelAt(0, 0);
    texture->ClearColor(corner >> 8);
    EXPECT_EQ(texture->PixelAt(0, 0), 0u);

    // The same header over pixel data cut short: sized, but no pixels, and a log line.
    std::ifstream in(*good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto broken = dir.Path() / "broken.png";
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, 40);
    auto cut = Texture::Load(broken);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Width(), 32);
    EXPECT_FALSE(cut->Surface());
    EXPECT_EQ(cut->PixelAt(0, 0), 0u);
    EXPECT_TRUE(Log::Instance().Contains("Texture: cannot read 'broken.png'"));

    // Bytes that are no image at all are found out at once.
    const auto text = dir.Path() / "text.png";
    std::ofstream(text) << "not an image";
    EXPECT_FALSE(Texture::Load(text));
}

TEST_F(AssetsTest, AsyncLoadsCompleteOnALaterFrameAndReportFailure) {
    // The callbacks write to these locals by reference, which works because both run inside the
    // Frames call below, while the locals still exist.
    std::shared_ptr<Material> got;
    bool failedCalled = false;
    auto ok = A().LoadAsync<Material>("demo/flash.mat", [&](std::shared_ptr<Material> m) { got = m; });
    auto bad = A().LoadAsync<Material>("demo/missing.mat", [&](std::shared_ptr<Material> m) {
        failedCalled = true;
        EXPECT_FALSE(m);
    });
    // Making the request loads nothing yet, even though the file is there.
    EXPECT_FALSE(ok->Done());
    EXPECT_FALSE(A().IsCached("demo/flash.mat"));
    Frames(1);
    EXPECT_TRUE(ok->Succeeded());
    EXPECT_EQ(ok->Result(), got);
    // Done means finished, not found: the missing asset ends up done but not succeeded, and its
    // callback still runs, with null.
    EXPECT_TRUE(bad->Done());
    EXPECT_FALSE(bad->Succeeded());
    EXPECT_TRUE(failedCalled);
}

TEST_F(AssetsTest, ARequestMadeDuringAFrameWaitsForTheNext) {
    Frames(1);
    std::shared_ptr<const AssetRequest<Material>> inner;
    auto outer = A().LoadAsync<Material>("demo/flash.mat", [&](std::shared_ptr<Material>) {
        // Asks for the very material the outer request has just delivered, so the wait checked
        // below cannot be blamed on slow loading.
        inner = A().LoadAsync<Material>("demo/flash.mat");
    });
    Frames(1);
    ASSERT_TRUE(outer->Done());
    ASSERT_TRUE(inner);
    // A request made inside a callback is left for the following frame, so a callback that keeps
    // asking cannot hold one frame open for ever.
    EXPECT_FALSE(inner->Done());
    Frames(1);
    EXPECT_TRUE(inner->Succeeded());
}

}  // namespace
}  // namespace rv::platform
