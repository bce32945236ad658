// The HTTP layer's own rules, driven byte by byte: framing, header and body limits, deadlines, the
// per-address caps and keep-alive. Clients other than 127.0.0.1 stand for other machines.
#include <gtest/gtest.h>

#include <thread>

#include "RawConnection.h"
#include "ServerFixture.h"

namespace rv::server {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Generous: a deadline of one second must have closed the connection long before this.
constexpr seconds CLOSE_WAIT{15};

class ServerHttpLimits : public ServerFixture {
protected:
    // The base fixture is set up first, and RestartServer comes last because the changed settings
    // must be in place when the server starts. With newPlayersPerHour at 0 the bucket does not
    // refill, so three new players are all an address gets, however slowly the test runs.
    void SetUp() override {
        ServerFixture::SetUp();
        settings.handshakeTimeoutSeconds = 1;
        settings.requestTimeoutSeconds = 1;
        settings.keepAliveTimeoutSeconds = 1;
        settings.maxConnectionsPerAddress = 4;
        settings.newPlayerBurst = 3;
        settings.newPlayersPerHour = 0;
        RestartServer();
    }

    // Returned by pointer so that a test can keep several connections in a list and close one by
    // dropping it.
    std::unique_ptr<RawConnection> Connect(const std::string& from = "127.0.0.2") {
        return std::make_unique<RawConnection>(Port(), from, certificate->caFile);
    }

    // Content-Length is taken from the finished body, so a device of any length gives a
    // well-framed request.
    static std::string LoginRequest(const std::string& device) {
        const std::string body = nlohmann::json{{"token", device}, {"language", "en"}}.dump();
        return "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
               "application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    // Returns 0 when no reply came, which equals no HTTP status. The connection closes on return,
    // so repeated logins do not pile up against the cap of four per address.
    int RawLogin(const std::string& from, const std::string& device) {
        auto connection = Connect(from);
        EXPECT_TRUE(connection->Send(LoginRequest(device)));
        const auto reply = connection->Read();
        return reply ? reply->status : 0;
    }
};

TEST_F(ServerHttpLimits, RefusesBadFramingAndOversizedRequests) {
    // Stops before the blank line, so each case can add its own framing headers.
    const std::string form =
        "POST /scores HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n";
    std::string manyFields = "GET /media/avatar/01.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // Counting from 0 up to and including the limit gives one field more than allowed, even before
    // Host is counted.
    for (int i = 0; i <= settings.maxHeaderCount; ++i)
        manyFields += "X-Field-" + std::to_string(i) + ": v\r\n";
    // The value alone is as long as the limit, so the request line and field names push the
    // headers past it.
    const std::string bigField = "GET /media/avatar/01.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Big: " +
                                 std::string(settings.maxHeaderBytes, 'a') + "\r\n\r\n";
    char hex[16];
    // Chunk sizes are written in hex. A limit of 1024 would give 401, one byte too many.
    std::snprintf(hex, sizeof hex, "%zx", settings.maxBodyBytes + 1);
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    // In the first two cases the body "0\r\n\r\n" is exactly 5 bytes, so both headers agree on
    // where the request ends. It is refused all the same, for carrying both, in either order.
    const std::vector<Case> cases = {
        {"Content-Length then Transfer-Encoding",
         form + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
        {"Transfer-Encoding then Content-Length",
         form + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n", 400},
        {"an unknown coding beside Content-Length",
         form + "Transfer-Encoding: gzip\r\nContent-Length: 1\r\n\r\nx", 400},
        {"more header fields than allowed", manyFields + "\r\n", 431},
        {"headers larger than allowed", bigField, 431},
        {"a chunked body past the limit",
         form + "Transfer-Encoding: chunked\r\n\r\n" + hex + "\r\n" +
             std::string(settings.maxBodyBytes + 1, 'a') + "\r\n0\r\n\r\n",
         413},
        {"a request line that is not HTTP", "HELLO THERE\r\n\r\n", 400},
    };
    const std::string before = DumpDatabase();
    for (const auto& c : cases) {
        auto connection = Connect();
        // The result of Send is not checked: the server may refuse and close while a long request
        // is still being written. Only the answer counts.
        connection->Send(c.request);
        const auto answer = connection->Read();
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name << "\n" << answer->head;
        // With exceptions turned off, a body that is not JSON parses to a discarded value, which
        // contains nothing and so fails here instead of throwing.
        EXPECT_TRUE(nlohmann::json::parse(answer->body, nullptr, false).contains("error")) << c.name;
        // A refused request ends its connection: what follows it cannot be trusted to be a request.
        EXPECT_TRUE(connection->ClosedWithin(CLOSE_WAIT)) << c.name;
    }
    EXPECT_EQ(DumpDatabase(), before);
}

TEST_F(ServerHttpLimits, PictureUrlsNeverComeFromTheHostHeader) {
    auto connection = Connect();
    std::string request = LoginRequest(NewDevice());
    request.replace(request.find("Host: 127.0.0.1"), 15, "Host: evil.example");
    ASSERT_TRUE(connection->Send(request));
    const auto answer = connection->Read();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    const std::string url = nlohmann::json::parse(answer->body)["userpic_url"];
    // rfind with position 0 can only match at the start, so this checks the prefix of the URL.
    EXPECT_EQ(url.rfind("https://127.0.0.1:" + std::to_string(Port()) + "/media/avatar/", 0), 0u) << url;
}

TEST_F(ServerHttpLimits, NewPlayersPerAddressDrawOnABucket) {
    std::vector<std::string> devices;
    // Each new device takes one place of the burst of three; the fourth, below, gets 429.
    for (int i = 0; i < settings.newPlayerBurst; ++i) {
        devices.push_back(NewDevice());
        EXPECT_EQ(RawLogin("127.0.0.2", devices.back()), 200) << i;
    }
    EXPECT_EQ(RawLogin("127.0.0.2", NewDevice()), 429);
    // Players the address already made still get in, and other addresses have buckets of their own.
    EXPECT_EQ(RawLogin("127.0.0.2", devices[0]), 200);
    EXPECT_EQ(RawLogin("127.0.0.3", NewDevice()), 200);
}

TEST_F(ServerHttpLimits, StalledConnectionsAreClosedAtTheirDeadline) {
    struct Case {
        const char* name;
        bool handshake;
        std::string head;     // sent at once
        std::string trickle;  // then one byte of this every 200 ms, far inside any per-read timeout
    };
    const std::vector<Case> cases = {
        {"never starts TLS", false, "", ""},
        {"idle after the handshake", true, "", ""},
        {"headers one byte at a time", true, "GET /scores HTTP/1.1\r\n", std::string(200, 'x')},
        {"body one byte at a time", true,
         "POST /scores HTTP/1.1\r\nHost: a\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 200\r\n\r\n",
         std::string(200, 'x')},
    };
    for (const auto& c : cases) {
        // Without a CA file the connection stays plain TCP, which is how the first case never
        // starts TLS.
        RawConnection connection(Port(), "127.0.0.2", c.handshake ? certificate->caFile : "");
        if (!c.head.empty()) {
            ASSERT_TRUE(connection.Send(c.head)) << c.name;
        }
        bool closed = false;
        const auto giveUp = std::chrono::steady_clock::now() + CLOSE_WAIT;
        std::size_t next = 0;
        // One byte goes out per round, so 200 bytes would take about 40 seconds. That is beyond
        // CLOSE_WAIT, so the trickle cannot end by itself before the test gives up.
        while (!closed && std::chrono::steady_clock::now() < giveUp) {
            // Once the trickle is used up, or was empty, the loop only waits. A failed send leaves
            // the loop, and the check after it decides whether the server has closed.
            if (next < c.trickle.size() && !connection.Send(c.trickle.substr(next++, 1)))
                break;
            // Also paces the loop, waiting up to 200 ms for the close.
            closed = connection.ClosedWithin(milliseconds(200));
        }
        EXPECT_TRUE(closed || connection.ClosedWithin(milliseconds(1))) << c.name;
    }
    // Meanwhile the server went on answering everyone else.
    EXPECT_EQ(Get("/media/avatar/01.jpg", {}).status, 200);
}

TEST_F(ServerHttpLimits, AnAddressOverItsConnectionShareIsHungUpOn) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < settings.maxConnectionsPerAddress; ++i)
        held.push_back(Connect("127.0.0.2"));
    // The hang-up surfaces as an exception while connecting.
    EXPECT_THROW(Connect("127.0.0.2"), std::runtime_error);
    // Other addresses, and this test's own client on 127.0.0.1, are unaffected.
    EXPECT_NO_THROW(Connect("127.0.0.3"));
    EXPECT_EQ(Get("/media/avatar/01.jpg", {}).status, 200);
    // A closed connection gives its place back.
    held.pop_back();
    bool reconnected = false;
    // The server notices the closed connection in its own time, so connecting is retried up to 100
    // times with 20 ms between tries.
    for (int attempt = 0; attempt < 100 && !reconnected; ++attempt) {
        try {
            held.push_back(Connect("127.0.0.2"));
            reconnected = true;
        } catch (const std::runtime_error&) {
            std::this_thread::sleep_for(milliseconds(20));
        }
    }
    EXPECT_TRUE(reconnected);
}

TEST_F(ServerHttpLimits, OneConnectionCarriesManyRequests) {
    auto connection = Connect();
    const std::string probe = "GET /media/avatar/01.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // Pipelined: both requests in one write, answered in order.
    ASSERT_TRUE(connection->Send(probe + probe));
    // Each Read takes one answer, so the second must leave the bytes of the first behind it.
    for (int i = 0; i < 2; ++i) {
        const auto answer = connection->Read();
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->status, 200) << i;
    }
    // A client that waits for "100 Continue" before its body gets it, then the answer.
    const std::string body = nlohmann::json{{"token", NewDevice()}, {"language", "en"}}.dump();
    // Only the headers go out, and the body is held back until the interim answer has arrived.
    ASSERT_TRUE(
        connection->Send("POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                         "Expect: 100-continue\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n"));
    // The 100 is read as a reply of its own; the answer to the login follows as a second one.
    const auto interim = connection->Read();
    ASSERT_TRUE(interim);
    EXPECT_EQ(interim->status, 100);
    ASSERT_TRUE(connection->Send(body));
    const auto answer = connection->Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
}

}  // namespace
}  // namespace rv::server
