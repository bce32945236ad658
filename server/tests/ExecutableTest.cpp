// The ravenous-server executable itself: its request log, its refusal to start when it could not serve
// safely, and the private modes of its data files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <httplib.h>

#include <cstdio>
#include <filesystem>

#include <fstream>
#include <sstream>

#include "Crypto.h"
#include "GameClient.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TestCertificate.h"

namespace rv::server {
namespace {

// Each test launches the server binary as a child process and judges it from outside, by HTTP
// replies, exit status, log text and file modes. A TempDir comes first in each test so that it
// outlives the processes whose certificate, database and log lie in it. Port 0 lets the system
// pick a free port, which Port() then reports. A server that fails to start shows up as a
// std::runtime_error from the ServerProcess constructor, and ReadFile then fetches the log that
// says why. ReadFile gives an empty string for a file it cannot open.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ServerExecutable, LogsOneLinePerRequestWithoutSecrets) {
    TempDir dir;
    const TestCertificate cert(dir.Path().string());
    const std::string log = dir.File("server.log");
    const std::string device = Crypto::Md5Hex("a phone");
    std::string accessToken;
    {
        // The block ends the server before its log is read below, so the text holds all that was
        // written up to the exit.
        ServerProcess server(RAVENOUS_SERVER_BINARY,
                             {"--config", RAVENOUS_SERVER_CONF, "--port", "0", "--cert-file", cert.certFile,
                              "--key-file", cert.keyFile, "--database", dir.File("db/leaderboard.db")},
                             log);
        {
            GameClient client(server.Port(), cert.caFile);
            ASSERT_EQ(client.Login(device).status, 200);
            accessToken = client.AccessToken();
            ASSERT_EQ(client.PostAll("Stage1", 6123, 500).status, 200);
            ASSERT_EQ(client.GetScores("Stage1").status, 200);
            ASSERT_EQ(client.GetLeaderboard("Stage1", "time", 25, std::nullopt).status, 200);
        }
        // Closing the connection first lets the stop finish without waiting out the keep-alive.
        EXPECT_EQ(server.Kill(SIGTERM), 0);
    }
    const std::string text = ReadFile(log);
    // These two searches would also pass on an empty log; the count of four request lines further
    // down rules that out.
    EXPECT_EQ(text.find(accessToken), std::string::npos) << text;
    EXPECT_EQ(text.find(device), std::string::npos) << text;
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> requests;
    while (std::getline(lines, line)) {
        if (line.find(" 127.0.0.1 ") != std::string::npos)
            requests.push_back(line);
    }
    // Fatal on a mismatch, because the lines below index requests[0] to requests[3]. PostAll sends
    // a time and a survive score yet counts as one request.
    ASSERT_EQ(requests.size(), 4u) << text;
    EXPECT_NE(requests[0].find("POST /login 200"), std::string::npos) << requests[0];
    EXPECT_NE(requests[1].find("POST /scores 200"), std::string::npos) << requests[1];
    // The status must follow the path directly. A logged query string, as in "GET
    // /scores?access_token=... 200", would not match, so this also keeps parameters out of the
    // log.
    EXPECT_NE(requests[2].find("GET /scores 200"), std::string::npos) << requests[2];
    EXPECT_NE(requests[3].find("GET /leaderboards 200"), std::string::npos) << requests[3];
}

TEST(ServerExecutable, RefusesToStartWithoutCertificateOrWithBadOne) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // server reads it.
    std::ofstream(dir.File("junk.pem")) << "not a certificate\n";
    // No certificate at all, a file that exists but holds no certificate, and --plain-http given
    // in place of one: each must stop the start.
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "0"},
        {"--port", "0", "--cert-file", dir.File("junk.pem"), "--key-file", dir.File("junk.pem")},
        {"--port", "0", "--plain-http", "--threads", "8"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The server may create its database before it refuses: keep it in the temp folder.
        std::vector<std::string> args = cases[i];
        // A folder per case (db0, db1, db2) keeps one case from meeting a database left by
        // another.
        args.insert(args.end(), {"--database", dir.File("db" + std::to_string(i) + "/leaderboard.db")});
        EXPECT_THROW(ServerProcess(RAVENOUS_SERVER_BINARY, args, dir.File("log")), std::runtime_error) << i;
    }
}

TEST(ServerExecutable, RefusesUnsafeStartsWithAClearReason) {
    TempDir dir;
    const TestCertificate cert(dir.Path().string());
    const std::vector<std::string> tls = {"--cert-file", cert.certFile, "--key-file", cert.keyFile};
    // Takes extra by value, so the table of cases stays as written. For example {"--port", "0"}
    // with "first.db" becomes --port 0, the certificate and key options, then --database with the
    // path of first.db in the temp folder.
    auto args = [&](std::vector<std::string> extra, const std::string& db) {
        extra.insert(extra.end(), tls.begin(), tls.end());
        extra.insert(extra.end(), {"--database", dir.File(db)});
        return extra;
    };
    // Holds its port until the test ends and was started without --reuse-port, so the second case
    // below shows that the newcomer's wish alone is not enough.
    ServerProcess first(RAVENOUS_SERVER_BINARY, args({"--port", "0"}, "first.db"), dir.File("first.log"));
    const std::string port = std::to_string(first.Port());
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* reason;
    };
    // The last case asks for port 0, so a port conflict cannot be what refuses it.
    const std::vector<Case> cases = {
        {"port in use", {"--port", port}, "already in use"},
        {"port in use, only the newcomer shares", {"--port", port, "--reuse-port"}, "already in use"},
        {"all addresses without public_url", {"--port", "0", "--host", "0.0.0.0"}, "public_url"},
    };
    for (const auto& c : cases) {
        // Each case logs to its own file, since the first two expect the same words and one could
        // otherwise pass on the other's message.
        const std::string log = dir.File(std::string(c.name) + ".log");
        EXPECT_THROW(ServerProcess(RAVENOUS_SERVER_BINARY, args(c.args, "second.db"), log),
                     std::runtime_error)
            << c.name;
        EXPECT_NE(ReadFile(log).find(c.reason), std::string::npos) << c.name << ": " << ReadFile(log);
    }
    // Sharing works when every server on the port asks for it.
    ServerProcess shared(RAVENOUS_SERVER_BINARY, args({"--port", "0", "--reuse-port"}, "a.db"),
                         dir.File("a.log"));
    // Port 0 would give the next server a port of its own; it must be told this number to share.
    const std::string sharedPort = std::to_string(shared.Port());
    EXPECT_NO_THROW(ServerProcess(RAVENOUS_SERVER_BINARY,
                                  args({"--port", sharedPort, "--reuse-port"}, "b.db"), dir.File("b.log")));
}

TEST(ServerExecutable, DataFilesAreReadableByTheServerAccountOnly) {
    TempDir dir;
    const TestCertificate cert(dir.Path().string());
    // The mask drops the file type bits and leaves the permissions. A file that is missing fails
    // the stat check and yields 0, which matches none of the expected modes either.
    auto mode = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 0777;
    };
    // Neither new nor new/data exists yet, so the server has to create both levels.
    const std::string db = dir.File("new/data/leaderboard.db");
    // Checked while the server runs, when SQLite's -wal and -shm files exist too.
    auto runAndCheck = [&] {
        // Lives only as long as one call of the lambda, so the second call starts a new process on
        // the same database path.
        ServerProcess server(
            RAVENOUS_SERVER_BINARY,
            {"--port", "0", "--cert-file", cert.certFile, "--key-file", cert.keyFile, "--database", db},
            dir.File("server.log"));
        GameClient client(server.Port(), cert.caFile);
        ASSERT_EQ(client.Login(Crypto::Md5Hex("a phone")).status, 200);
        // The empty suffix stands for the database file itself.
        for (const char* suffix : {"", "-wal", "-shm"})
            EXPECT_EQ(mode(db + suffix), 0600u) << suffix;
    };
    // A fresh install: the folders are made private and so is every file SQLite creates.
    runAndCheck();
    EXPECT_EQ(mode(dir.File("new")), 0700u);
    EXPECT_EQ(mode(dir.File("new/data")), 0700u);
    // An older install whose files anyone could read is fixed at start.
    ::chmod(db.c_str(), 0644);
    runAndCheck();
}

// The README's hand-made submission: the sign helper's output is what the server checks.
TEST(ServerExecutable, SignHelperSignsEachFormAsTheServerChecks) {
    TempDir dir;
    const TestCertificate cert(dir.Path().string());
    ServerProcess server(RAVENOUS_SERVER_BINARY,
                         {"--port", "0", "--cert-file", cert.certFile, "--key-file", cert.keyFile,
                          "--database", dir.File("leaderboard.db")},
                         dir.File("server.log"));
    GameClient game(server.Port(), cert.caFile);
    ASSERT_EQ(game.Login(Crypto::Md5Hex("a phone")).status, 200);
    const std::string token = game.AccessToken();
    // A plain HTTPS client posts the hand-built form, so the signature under test comes from the
    // sign helper and not from GameClient.
    httplib::SSLClient curl("127.0.0.1", server.Port());
    curl.set_ca_cert_path(cert.caFile.c_str());
    curl.enable_server_certificate_verification(true);
    struct Case {
        const char* board;
        std::vector<std::pair<std::string, std::string>> scores;
    };
    // A time alone, a survive score alone, and both together.
    const std::vector<Case> cases = {
        {"Stage1", {{"time_score", "6123"}}},
        {"Stage2", {{"survive_score", "500"}}},
        {"Stage3", {{"time_score", "7000"}, {"survive_score", "40"}}},
    };
    for (const auto& c : cases) {
        std::string command = std::string(RAVENOUS_SERVER_BINARY) + " sign --access-token " + token +
                              " --leaderboard-id " + c.board;
        std::string form = "access_token=" + token + "&leaderboard_id=" + c.board;
        for (const auto& [name, value] : c.scores) {
            std::string option = "--" + name;
            // The form field time_score is the option --time-score on the command line; only the
            // option is rewritten, and the form below keeps the underscore.
            std::replace(option.begin(), option.end(), '_', '-');
            command += " " + option + " " + value;
        }
        FILE* out = popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        char line[128] = {};
        ASSERT_NE(std::fgets(line, sizeof line, out), nullptr) << command;
        // pclose returns the wait status, so 0 means the helper exited normally with code 0.
        EXPECT_EQ(pclose(out), 0) << command;
        std::string signature = line;
        // Cuts the trailing newline that fgets keeps: in "abc\n" the last other character is at 2,
        // so erasing starts at 3.
        signature.erase(signature.find_last_not_of("\n") + 1);
        form += "&signature=" + signature;
        for (const auto& [name, value] : c.scores)
            form += "&" + name + "=" + value;
        const auto reply = curl.Post("/scores", form, "application/x-www-form-urlencoded");
        // The result is empty when no answer came at all, so it must be tested before reply-> is
        // used.
        ASSERT_TRUE(reply) << c.board;
        EXPECT_EQ(reply->status, 200) << c.board << ": " << reply->body;
    }
    // Reading the score back shows that the form with two scores was stored and not merely
    // accepted.
    EXPECT_EQ(game.GetScores("Stage3").body["survive_score"], 40);
}

TEST(ServerExecutable, HelpListsTheOptions) {
    TempDir dir;
    const std::string out = dir.File("help.txt");
    const std::string command = std::string(RAVENOUS_SERVER_BINARY) + " --help > '" + out + "'";
    // The shell writes the help to the file, and system() waits for it to finish, so the text is
    // complete when it is read.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = ReadFile(out);
    EXPECT_NE(text.find("--cert-file"), std::string::npos);
    EXPECT_NE(text.find("--database"), std::string::npos);
}

}  // namespace
}  // namespace rv::server
