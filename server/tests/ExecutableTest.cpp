// The ravenous-server executable itself: its request log and its refusal to start without a certificate.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "Crypto.h"
#include "GameClient.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TestCertificate.h"

namespace rv::server {
namespace {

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
    EXPECT_EQ(text.find(accessToken), std::string::npos) << text;
    EXPECT_EQ(text.find(device), std::string::npos) << text;
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> requests;
    while (std::getline(lines, line)) {
        if (line.find(" 127.0.0.1 ") != std::string::npos)
            requests.push_back(line);
    }
    ASSERT_EQ(requests.size(), 4u) << text;
    EXPECT_NE(requests[0].find("POST /login 200"), std::string::npos) << requests[0];
    EXPECT_NE(requests[1].find("POST /scores 200"), std::string::npos) << requests[1];
    EXPECT_NE(requests[2].find("GET /scores 200"), std::string::npos) << requests[2];
    EXPECT_NE(requests[3].find("GET /leaderboards 200"), std::string::npos) << requests[3];
}

TEST(ServerExecutable, RefusesToStartWithoutCertificateOrWithBadOne) {
    TempDir dir;
    std::ofstream(dir.File("junk.pem")) << "not a certificate\n";
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "0"},
        {"--port", "0", "--cert-file", dir.File("junk.pem"), "--key-file", dir.File("junk.pem")},
        {"--port", "0", "--plain-http", "--threads", "8"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The server may create its database before it refuses: keep it in the temp folder.
        std::vector<std::string> args = cases[i];
        args.insert(args.end(), {"--database", dir.File("db" + std::to_string(i) + "/leaderboard.db")});
        EXPECT_THROW(ServerProcess(RAVENOUS_SERVER_BINARY, args, dir.File("log")), std::runtime_error) << i;
    }
}

TEST(ServerExecutable, HelpListsTheOptions) {
    TempDir dir;
    const std::string out = dir.File("help.txt");
    const std::string command = std::string(RAVENOUS_SERVER_BINARY) + " --help > '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = ReadFile(out);
    EXPECT_NE(text.find("--cert-file"), std::string::npos);
    EXPECT_NE(text.find("--database"), std::string::npos);
}

}  // namespace
}  // namespace rv::server
