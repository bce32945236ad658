// The login against the real server: the profile it loads, the picture, what is logged, and
// every way it can fail falling back to the cached profile.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "http/RawHttpPeer.h"
#include "net/DeviceToken.h"
#include "net/LoginRequest.h"
#include "net/NetFixture.h"
#include "net/SubmitScoreRequest.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "profile/PlayerData.h"

namespace rv::test {
namespace {

using platform::Log;

// Thirty-two lowercase hex digits, the usual text form of an MD5 digest; uppercase letters or
// separators fail it, so the spelling is checked as well as the length.
bool IsMd5Text(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// No line holds any of the secrets.
void ExpectNotLogged(const std::vector<std::string>& secrets) {
    // The search is for a part of a line, so a secret inside a longer text is found too. An empty
    // secret would match at position 0 and fail.
    for (const std::string& line : Log::Instance().Lines())
        for (const std::string& secret : secrets)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(NetTest, LoginLoadsTheProfileAndPictureTheServerNames) {
    std::vector<float> progress;
    ASSERT_TRUE(Login(&progress));
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));

    PlayerData& data = PlayerData::Instance();
    const std::string token = DeviceToken::Get();
    EXPECT_TRUE(IsMd5Text(token));
    EXPECT_EQ(data.Id(), token);
    EXPECT_TRUE(data.IsLoaded());
    EXPECT_FALSE(data.IsOffline());
    ASSERT_TRUE(data.AccessToken().has_value());
    EXPECT_FALSE(data.AccessToken()->empty());
    EXPECT_FALSE(data.Name().empty());
    const std::optional<platform::Picture> picture = PlayerData::Userpic();
    ASSERT_TRUE(picture.has_value());
    EXPECT_GT(picture->Width(), 0);

    const auto& device = platform::DeviceInfo::Of(E());
    for (const std::string& line :
         std::vector<std::string>{"PostLogin - start", "language: de", "deviceModel: " + device.Model(),
                                  "deviceName: " + device.Name(), "response.display_name: " + data.Name()})
        EXPECT_EQ(Log::Instance().Count(line), 1u) << line;
    EXPECT_TRUE(Log::Instance().Contains("response.userpic_url: https://127.0.0.1:"));
    ExpectNotLogged({token, device.UniqueIdentifier(), *data.AccessToken()});
}

// Three things must survive: the name the server gave this device, the points saved locally, and
// the score held by the server, which stays up while the engine restarts.
TEST_F(NetTest, TheSameDeviceIsTheSamePlayerAfterARestart) {
    ASSERT_TRUE(Login());
    const std::string name = PlayerData::Instance().Name();
    PlayerData::Instance().player.points.free = 7;
    PlayerData::Instance().Save();
    std::optional<bool> posted;
    // The request object is a temporary and is gone before the frames below run, so the callback
    // writes only to a local that outlives the wait.
    SubmitScoreRequest().PostTimeScore("Global", 6123, [&](bool ok) { posted = ok; });
    ASSERT_TRUE(PumpUntil([&] { return posted.has_value(); }));
    ASSERT_TRUE(*posted);

    Restart();
    ASSERT_TRUE(Login());
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.Name(), name);
    EXPECT_EQ(data.player.points.free, 7);
    EXPECT_EQ(data.DisplayRank(), 1);
    EXPECT_EQ(data.DisplayScore(), 6123);
    EXPECT_TRUE(Log::Instance().Contains("response.display_score: 6123"));
}

// The server writes picture URLs for an origin where nothing listens.
class UnreachablePictureTest : public NetTest {
protected:
    // The closed port goes only into the picture URLs. The fixture still points the engine at the
    // server's own address, so the login itself is answered and just the download fails.
    UnreachablePictureTest()
        : NetTest({"--public-url", "https://127.0.0.1:" + std::to_string(RawHttpPeer::ClosedPort())}) {}
};

TEST_F(UnreachablePictureTest, AFailedPictureDownloadStillCompletesTheLoginAndKeepsTheOldPicture) {
    // A picture 3 pixels wide is set first, so a width of 3 at the end shows that the failed
    // download neither replaced nor cleared it.
    PlayerData::SetUserpic(platform::Picture(3, 3));
    std::vector<float> progress;
    EXPECT_TRUE(Login(&progress));
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_TRUE(Log::Instance().Contains("LoadImage error: "));
    EXPECT_TRUE(PlayerData::Instance().AccessToken().has_value());
    const std::optional<platform::Picture> picture = PlayerData::Userpic();
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), 3);
}

TEST_F(NetTest, EveryFailedLoginLoadsTheCachedProfile) {
    ASSERT_TRUE(Login());
    // The server is never told of the 11 points, so reading 11 after a failed login shows that the
    // saved profile was loaded.
    PlayerData::Instance().player.points.free = 11;
    PlayerData::Instance().Save();
    const std::string token = DeviceToken::Get();

    RawHttpPeer peer;
    struct Case {
        const char* what;
        std::optional<RawHttpPeer::Reply> reply;  // none: never answers
        std::string baseUrl;
    };
    // The first case uses a closed port, so its empty reply is only a filler that the peer never
    // gets to send. The time-out must stay last, because the log is cleared in each case and is
    // read once more after the loop.
    const std::vector<Case> cases = {
        {"no server", RawHttpPeer::Reply{}, "https://127.0.0.1:" + std::to_string(RawHttpPeer::ClosedPort())},
        {"no access token", RawHttpPeer::Reply{200, "application/json", R"({"display_name":"X"})"},
         peer.Url("")},
        {"an empty access token", RawHttpPeer::Reply{200, "application/json", R"({"access_token":""})"},
         peer.Url("")},
        {"a token of the wrong type", RawHttpPeer::Reply{200, "application/json", R"({"access_token":5})"},
         peer.Url("")},
        {"not JSON", RawHttpPeer::Reply{200, "text/html", "<html>"}, peer.Url("")},
        {"an error status", RawHttpPeer::Reply{500, "application/json", R"({"access_token":"abc"})"},
         peer.Url("")},
        {"no answer in time", std::nullopt, peer.Url("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply) {
            peer.Answer(*c.reply);
        } else {
            peer.NeverAnswer();
        }
        // Order matters: the restart points the engine back at the previous URL, so the case's own
        // URL is set after it, and the log is cleared last so that the count covers this login
        // alone.
        Restart();
        PointAt(c.baseUrl);
        Log::Instance().Clear();
        std::vector<float> progress;
        EXPECT_FALSE(Login(&progress));
        EXPECT_TRUE(progress.empty());
        EXPECT_EQ(Log::Instance().Count("PostLogin error: "), 1u);
        PlayerData& data = PlayerData::Instance();
        EXPECT_TRUE(data.IsOffline());
        EXPECT_TRUE(data.IsLoaded());
        EXPECT_EQ(data.Id(), token);
        EXPECT_FALSE(data.AccessToken().has_value());
        EXPECT_EQ(data.player.points.free, 11);
    }
    EXPECT_TRUE(Log::Instance().Contains("PostLogin error: timed out after 3 s"));
    const size_t received = peer.Requests().size();
    // Seven cases, one of them aimed at the closed port: 7 - 1 = 6 requests reach the peer, one
    // per login, so a failed login is not retried.
    EXPECT_EQ(received, cases.size() - 1);
    for (const auto& r : peer.Requests()) {
        EXPECT_EQ(r.target, "/login");
        EXPECT_EQ(r.body, R"({"token":")" + token + R"(","language":"de"})");
    }
}

}  // namespace
}  // namespace rv::test
