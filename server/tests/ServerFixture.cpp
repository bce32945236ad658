#include "ServerFixture.h"

#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <random>

#include "Avatars.h"
#include "Crypto.h"

namespace rv::server {

std::unique_ptr<TempDir> ServerFixture::suiteDir;
std::unique_ptr<TestCertificate> ServerFixture::certificate;

void ServerFixture::SetUpTestSuite() {
    // As in the server's main(): a client hanging up must not end the process.
    signal(SIGPIPE, SIG_IGN);
    if (!certificate) {
        suiteDir = std::make_unique<TempDir>("ravenous-cert");
        certificate = std::make_unique<TestCertificate>(suiteDir->Path().string());
    }
}

void ServerFixture::TearDownTestSuite() {}

void ServerFixture::SetUp() {
    dir = std::make_unique<TempDir>();
    settings.host = "127.0.0.1";
    settings.port = 0;
    settings.certFile = certificate->certFile;
    settings.keyFile = certificate->keyFile;
    settings.database = dir->File("leaderboard.db");
    settings.threads = Settings::MIN_THREADS;
    settings.dbReaders = 4;
    settings.logRequests = false;
    // Every player a test makes comes from 127.0.0.1, dozens per test: a bucket sized for that.
    settings.newPlayerBurst = 100000;
    StartServer();
}

void ServerFixture::TearDown() {
    StopServer();
}

std::string ServerFixture::DatabasePath() const {
    return settings.database;
}

void ServerFixture::StartServer() {
    store = std::make_unique<SqliteStore>(SqliteStore::Options{settings.database, settings.dbReaders,
                                                               settings.tokensPerPlayer, Avatars::Count()});
    server = std::make_unique<HttpServer>(settings, *store, [this] { return now.load(); });
    port = server->Bind();
    serverThread = std::thread([this] { server->Run(); });
    while (!server->IsRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    client->set_ca_cert_path(certificate->caFile.c_str());
    client->enable_server_certificate_verification(true);
    client->set_read_timeout(20);
}

void ServerFixture::StopServer() {
    if (!server)
        return;
    client.reset();
    server->Stop();
    serverThread.join();
    server.reset();
    store.reset();
}

void ServerFixture::RestartServer() {
    StopServer();
    StartServer();
}

std::string ServerFixture::NewDevice() {
    static std::mt19937_64 random(std::random_device{}());
    return Crypto::Md5Hex(std::to_string(random()));
}

nlohmann::json ServerFixture::Login(const std::string& device) {
    const nlohmann::json body{{"token", device}, {"language", "en"}};
    const HttpReply reply = PostRaw("/login", body.dump(), "application/json");
    EXPECT_EQ(reply.status, 200) << reply.raw;
    return reply.body;
}

namespace {

HttpReply ToReply(const httplib::Result& result) {
    HttpReply reply;
    if (!result)
        return reply;
    reply.status = result->status;
    reply.raw = result->body;
    reply.contentType = result->get_header_value("Content-Type");
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    return reply;
}

std::string Encode(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += "&";
        out += httplib::detail::encode_query_param(name) + "=" + httplib::detail::encode_query_param(value);
    }
    return out;
}

}  // namespace

HttpReply ServerFixture::Get(const std::string& path, const Fields& query) {
    const std::string target = query.empty() ? path : path + "?" + Encode(query);
    return ToReply(client->Get(target.c_str()));
}

HttpReply ServerFixture::PostForm(const Fields& fields) {
    return PostRaw("/scores", Encode(fields), "application/x-www-form-urlencoded");
}

HttpReply ServerFixture::PostRaw(const std::string& path, const std::string& body,
                                 const std::string& contentType) {
    return ToReply(client->Post(path.c_str(), body, contentType.c_str()));
}

std::string ServerFixture::SignTime(const std::string& token, const std::string& board,
                                    const std::string& time) {
    return Crypto::Md5Hex(board + Crypto::Md5Hex(token + time));
}

std::string ServerFixture::SignSurvive(const std::string& token, const std::string& board,
                                       const std::string& survive) {
    return Crypto::Md5Hex(token + Crypto::Md5Hex(board + survive));
}

std::string ServerFixture::SignAll(const std::string& token, const std::string& board,
                                   const std::string& time, const std::string& survive) {
    return Crypto::Md5Hex(survive + Crypto::Md5Hex(board + token) + time);
}

int ServerFixture::SubmitTime(const std::string& token, const std::string& board, int time) {
    const std::string t = std::to_string(time);
    return PostForm({{"access_token", token},
                     {"leaderboard_id", board},
                     {"signature", SignTime(token, board, t)},
                     {"time_score", t}})
        .status;
}

int ServerFixture::SubmitSurvive(const std::string& token, const std::string& board, int survive) {
    const std::string s = std::to_string(survive);
    return PostForm({{"access_token", token},
                     {"leaderboard_id", board},
                     {"signature", SignSurvive(token, board, s)},
                     {"survive_score", s}})
        .status;
}

int ServerFixture::SubmitAll(const std::string& token, const std::string& board, int time, int survive) {
    const std::string t = std::to_string(time);
    const std::string s = std::to_string(survive);
    return PostForm({{"access_token", token},
                     {"leaderboard_id", board},
                     {"signature", SignAll(token, board, t, s)},
                     {"time_score", t},
                     {"survive_score", s}})
        .status;
}

HttpReply ServerFixture::Scores(const std::string& token, const std::string& board) {
    return Get("/scores", {{"access_token", token}, {"leaderboard_id", board}});
}

HttpReply ServerFixture::Page(const std::string& token, const std::string& board, const std::string& type,
                              int size, const std::optional<std::string>& queryPoint) {
    Fields query = {
        {"access_token", token}, {"leaderboard_id", board}, {"size", std::to_string(size)}, {"type", type}};
    if (queryPoint)
        query.emplace_back("query_point", *queryPoint);
    return Get("/leaderboards", query);
}

std::string ServerFixture::DumpDatabase() const {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(settings.database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string out;
    for (const char* sql :
         {"SELECT board, type, player_id, score, seq FROM scores ORDER BY board, type, player_id",
          "SELECT id, hex(device_hash), display_name, avatar FROM players ORDER BY id",
          "SELECT hex(token_hash), player_id FROM access_tokens ORDER BY rowid"}) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = sqlite3_column_text(stmt, i);
                out += text ? reinterpret_cast<const char*>(text) : "NULL";
                out += "|";
            }
            out += "\n";
        }
        sqlite3_finalize(stmt);
        out += "--\n";
    }
    sqlite3_close(db);
    return out;
}

}  // namespace rv::server
