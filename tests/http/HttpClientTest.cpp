// The HTTP client against a plain peer on 127.0.0.1: what goes on the wire, how each outcome
// is reported, time-outs, aborts, and callbacks only from the frame loop.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "http/RawHttpPeer.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using Result = platform::HttpResponse::Result;

// Sends real requests over loopback and checks both what the peer received and what the callback
// reports. The peer answers from its own threads, while callbacks run only as the engine runs
// frames, so a test must keep pumping frames until its condition holds. Exchange packs sending and
// pumping into one blocking call; tests about timing, aborts or parallel requests call Send
// themselves. The peer's behaviour is set before sending, and it keeps its last setting until told
// otherwise.
class HttpClientTest : public EngineTest {
protected:
    HttpClient& Client() { return HttpClient::Of(E()); }

    // Alternates a short wait for the network with one frame, which delivers finished outcomes.
    // With full waits, 3000 rounds of 10 ms give up after about 30 s. The condition is tested
    // before each round, and once more at the end so that success in the last round counts.
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Client().Wait(std::chrono::milliseconds(10));
            Frames(1);
        }
        return done();
    }

    HttpResponse Exchange(HttpRequest request) {
        std::optional<HttpResponse> outcome;
        Client().Send(std::move(request), [&](const HttpResponse& r) { outcome = r; });
        EXPECT_TRUE(PumpUntil([&] { return outcome.has_value(); }));
        // Without an outcome the expectation above has already failed; the default response lets
        // the test go on instead of throwing.
        return outcome.value_or(HttpResponse{});
    }

    // The test framework makes a new fixture for each test, so each starts with an empty request
    // list and the default reply.
    RawHttpPeer peer;
};

TEST_F(HttpClientTest, QueryParametersAreEscapedAndKeepTheirOrder) {
    const HttpResponse r = Exchange(HttpRequest::Get(
        peer.Url("/scores"), {{"b", "2"}, {"a", "x y&z=\xC3\xBC/?+#%"}, {"a", "again"}, {"empty", ""}}));
    EXPECT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0].method, "GET");
    // A repeated key is sent twice, an empty value keeps its equals sign, and a space becomes %20,
    // not a plus. The two UTF-8 bytes of one letter are escaped one by one, as %C3%BC.
    EXPECT_EQ(peer.Requests()[0].target, "/scores?b=2&a=x%20y%26z%3D%C3%BC%2F%3F%2B%23%25&a=again&empty=");
    EXPECT_EQ(platform::UrlEncoding::Escape("AZaz09-._~"), "AZaz09-._~");
}

TEST_F(HttpClientTest, PostsJsonWithKeysInTheirOrderAndFormsEscaped) {
    // The ordered JSON type matters: the plain one sorts its keys and would put "language" before
    // "token".
    Exchange(HttpRequest::PostJson(peer.Url("/login"),
                                   nlohmann::ordered_json{{"token", "t"}, {"language", "ru"}}));
    Exchange(HttpRequest::PostForm(peer.Url("/scores"), {{"z", "1 2"}, {"a", "&="}}));
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/login");
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(requests[0].body, R"({"token":"t","language":"ru"})");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].body, "z=1%202&a=%26%3D");
}

TEST_F(HttpClientTest, ReportsEachStatusAsSuccessOrFailure) {
    struct Case {
        int status;
        Result result;
    };
    // A redirect is not followed: the game talks to one origin only.
    for (const Case c :
         {Case{200, Result::ok}, Case{204, Result::ok}, Case{301, Result::httpError},
          Case{401, Result::httpError}, Case{404, Result::httpError}, Case{500, Result::httpError}}) {
        // A 204 answer carries no body in HTTP, so the peer is given none for it.
        peer.Answer({c.status, "text/plain", c.status == 204 ? "" : "body " + std::to_string(c.status)});
        const HttpResponse r = Exchange(HttpRequest::Get(peer.Url("/x")));
        EXPECT_EQ(r.result, c.result) << c.status;
        EXPECT_EQ(r.status, c.status);
        // Success and an empty error text must go together, whatever the status.
        EXPECT_EQ(r.Ok(), r.error.empty()) << c.status;
        if (c.status == 200) {
            EXPECT_EQ(r.body, "body 200");
            EXPECT_EQ(r.contentType, "text/plain");
        }
        if (c.result == Result::httpError) {
            EXPECT_EQ(r.error, "HTTP status " + std::to_string(c.status));
        }
    }
}

TEST_F(HttpClientTest, EveryRequestTimesOutAsAnOrdinaryFailure) {
    peer.NeverAnswer();
    struct Case {
        int setting;
        double ownTimeout;
        const char* error;
    };
    // A request without its own time-out takes the setting's; its own wins otherwise.
    for (const Case c : {Case{1, 0, "timed out after 1 s"}, Case{600, 1.5, "timed out after 1.5 s"}}) {
        E().GetSettings().Set(HttpClient::TIMEOUT_SETTING, c.setting);
        HttpRequest request = HttpRequest::Get(peer.Url("/never"));
        request.timeoutSeconds = c.ownTimeout;
        const HttpResponse r = Exchange(request);
        EXPECT_EQ(r.result, Result::timedOut);
        // No status line ever arrived, so there is no status to report, unlike an HTTP error,
        // which keeps its own.
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST_F(HttpClientTest, BadSettingsFallBackToTheDefaultTimeOut) {
    // Zero, a negative number and a value of the wrong type must each give the default.
    for (const nlohmann::json& value : {nlohmann::json(0), nlohmann::json(-3), nlohmann::json("ten")}) {
        E().GetSettings().Set(HttpClient::TIMEOUT_SETTING, value);
        EXPECT_EQ(Client().DefaultTimeoutSeconds(), HttpClient::DEFAULT_TIMEOUT_SECONDS) << value;
    }
}

TEST_F(HttpClientTest, TransportFailuresAreReportedOnceFromALaterFrame) {
    const std::vector<std::string> urls = {
        "http://127.0.0.1:" + std::to_string(RawHttpPeer::ClosedPort()) + "/",
        "ftp://127.0.0.1/file",  // only HTTP and HTTPS are spoken
        "",
    };
    for (const std::string& url : urls) {
        int calls = 0;
        HttpResponse outcome;
        Client().Send(HttpRequest::Get(url), [&](const HttpResponse& r) {
            ++calls;
            outcome = r;
        });
        // Even a URL that can be refused without touching the network must not call back from
        // inside Send, so callers can finish their own set-up first.
        EXPECT_EQ(calls, 0) << url;
        EXPECT_TRUE(PumpUntil([&] { return calls > 0; })) << url;
        // Three more frames would bring out a second report of the same failure.
        Frames(3);
        EXPECT_EQ(calls, 1) << url;
        EXPECT_EQ(outcome.result, Result::transportError) << url;
        EXPECT_FALSE(outcome.error.empty()) << url;
        EXPECT_EQ(Client().InFlight(), 0u);
    }
}

TEST_F(HttpClientTest, AbortReportsOnceAndEndsTheHandle) {
    peer.NeverAnswer();
    std::vector<HttpResponse> outcomes;
    auto handle = Client().Send(HttpRequest::Get(peer.Url("/never")),
                                [&](const HttpResponse& r) { outcomes.push_back(r); });
    // Waits until the peer has recorded the request, so that the abort meets one that is truly on
    // its way.
    ASSERT_TRUE(PumpUntil([&] { return peer.Requests().size() == 1; }));
    EXPECT_TRUE(handle.Pending());
    handle.Abort();
    EXPECT_FALSE(handle.Pending());
    EXPECT_TRUE(outcomes.empty()) << "reported from the next poll, not inside Abort";
    // A second abort before the first is reported must not add another outcome.
    handle.Abort();
    Frames(2);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, Result::aborted);
    // A handle that never belonged to a request is not pending, and aborting it does nothing.
    platform::HttpRequestHandle none;
    EXPECT_FALSE(none.Pending());
    none.Abort();
}

TEST_F(HttpClientTest, AnswersPastTheSizeLimitAreRefused) {
    // One byte over the limit is the smallest answer that must be refused.
    peer.Answer({200, "image/png", std::string(HttpClient::MAX_RESPONSE_BYTES + 1, 'x')});
    const HttpResponse r = Exchange(HttpRequest::Get(peer.Url("/huge")));
    EXPECT_EQ(r.result, Result::tooLarge);
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, ManyRequestsRunAtOnceAndCallbacksMaySendMore) {
    peer.Answer({200, "text/plain", "ok"});
    int done = 0;
    int chained = 0;
    for (int i = 0; i < 8; ++i) {
        Client().Send(HttpRequest::Get(peer.Url("/n" + std::to_string(i))), [&](const HttpResponse& r) {
            EXPECT_TRUE(r.Ok()) << r.error;
            ++done;
            // Sending from inside a callback adds a request while the client is still delivering
            // outcomes, so delivery must cope with its set of requests growing.
            Client().Send(HttpRequest::Get(peer.Url("/chained")), [&](const HttpResponse&) { ++chained; });
        });
    }
    // No frame has run yet, so no callback can have been delivered and all eight still count.
    EXPECT_EQ(Client().InFlight(), 8u);
    ASSERT_TRUE(PumpUntil([&] { return chained == 8; }));
    EXPECT_EQ(done, 8);
    EXPECT_EQ(Client().InFlight(), 0u);
    // Eight first requests and one chained from each make 16.
    EXPECT_EQ(peer.Requests().size(), 16u);
}

TEST_F(HttpClientTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    int others = 0;
    Client().Send(HttpRequest::Get(peer.Url("/a")),
                  [](const HttpResponse&) { throw std::runtime_error("boom"); });
    Client().Send(HttpRequest::Get(peer.Url("/b")), [&](const HttpResponse&) { ++others; });
    // The two may finish in either order. Waiting for nothing in flight as well ensures that the
    // throwing callback has had its turn before the log is read.
    ASSERT_TRUE(PumpUntil([&] { return others == 1 && Client().InFlight() == 0; }));
    EXPECT_TRUE(platform::Log::Instance().Contains("HttpClient: a request callback failed: boom"));
}

TEST_F(HttpClientTest, RequestsInFlightWhenTheEngineGoesAreDropped) {
    peer.NeverAnswer();
    bool called = false;
    auto handle =
        Client().Send(HttpRequest::Get(peer.Url("/never")), [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(PumpUntil([&] { return peer.Requests().size() == 1; }));
    // The client goes with the engine, so from here on only the handle may be used. The pending
    // callback is dropped, not called with an aborted result.
    engine.reset();
    EXPECT_FALSE(called);
    EXPECT_FALSE(handle.Pending());
    handle.Abort();
}

}  // namespace
}  // namespace rv::test
