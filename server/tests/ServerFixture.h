// Runs a real server in this process on 127.0.0.1 (HTTPS, test certificate, SQLite file in a temp folder)
// and talks to it with cpp-httplib's client, checking the certificate against the test CA.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HttpServer.h"
#include "Settings.h"
#include "SqliteStore.h"
#include "TempDir.h"
#include "TestCertificate.h"

namespace rv::server {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct HttpReply {
    int status = 0;
    nlohmann::json body;
    std::string raw;
    std::string contentType;
};

class ServerFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Settings the server starts with; a test may change them before RestartServer().
    Settings settings;
    std::atomic<std::int64_t> now{1700000000};

    void StartServer();
    void StopServer();
    void RestartServer();
    int Port() const { return port; }
    httplib::SSLClient& Client() { return *client; }
    std::string DatabasePath() const;

    // A device token as the game makes one: 32 lower-case hex digits, new each call.
    static std::string NewDevice();
    // Logs in and returns the JSON reply; fails the test unless the status is 200.
    nlohmann::json Login(const std::string& device);
    std::string LoginToken() { return Login(NewDevice())["access_token"].get<std::string>(); }

    HttpReply Get(const std::string& path, const Fields& query);
    HttpReply PostForm(const Fields& fields);
    HttpReply PostRaw(const std::string& path, const std::string& body, const std::string& contentType);

    // The three submit forms, signed the way the game client signs them.
    static std::string SignTime(const std::string& token, const std::string& board, const std::string& time);
    static std::string SignSurvive(const std::string& token, const std::string& board,
                                   const std::string& survive);
    static std::string SignAll(const std::string& token, const std::string& board, const std::string& time,
                               const std::string& survive);
    int SubmitTime(const std::string& token, const std::string& board, int time);
    int SubmitSurvive(const std::string& token, const std::string& board, int survive);
    int SubmitAll(const std::string& token, const std::string& board, int time, int survive);

    HttpReply Scores(const std::string& token, const std::string& board);
    HttpReply Page(const std::string& token, const std::string& board, const std::string& type, int size,
                   const std::optional<std::string>& queryPoint = std::nullopt);

    // Every stored row, read straight from the SQLite file, to prove that a refused request changed nothing.
    std::string DumpDatabase() const;

    static std::unique_ptr<TempDir> suiteDir;
    static std::unique_ptr<TestCertificate> certificate;

private:
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<HttpServer> server;
    std::unique_ptr<httplib::SSLClient> client;
    std::thread serverThread;
    int port = 0;
};

}  // namespace rv::server
