// The server under attack from 127.0.0.2-127.0.0.9 while real players on 127.0.0.1 go on playing: the
// per-address cap and the deadlines keep attackers from holding the server, and a header flood is cut at
// the limit. Sizes are bounded to keep the run short; the README's figures come from the load tool.
#include <gtest/gtest.h>

#include <thread>

#include "AttackCrowd.h"
#include "ClientLoad.h"
#include "RawConnection.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TestCertificate.h"

namespace rv::server {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Ten times the goal's 100 ms, so a loaded CI machine does not fail a working server.
constexpr double P99_LIMIT_MS = 1000;
// AddressSanitizer's shadow memory and quarantine make the server's footprint meaningless there.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::int64_t MEMORY_LIMIT = std::int64_t(1) << 40;
#else
constexpr std::int64_t MEMORY_LIMIT = 256 << 20;
#endif
constexpr int CONNECTIONS_PER_ADDRESS = 32;

class ServerAttack : public ::testing::Test {
protected:
    ServerAttack()
        : cert(dir.Path().string()),
          server(RAVENOUS_SERVER_BINARY,
                 {"--port", "0", "--cert-file", cert.certFile, "--key-file", cert.keyFile, "--database",
                  dir.File("leaderboard.db"), "--log-requests", "false", "--handshake-timeout", "2",
                  "--request-timeout", "3", "--max-connections-per-address",
                  std::to_string(CONNECTIONS_PER_ADDRESS),
                  // The real players below are all new and all on 127.0.0.1.
                  "--new-player-burst", "1000"},
                 dir.File("server.log")) {}

    TempDir dir;
    TestCertificate cert;
    ServerProcess server;
};

TEST_F(ServerAttack, CapsAndDeadlinesKeepRealPlayersServed) {
    // Sockets that never start TLS from four addresses, slow requests from four others.
    AttackCrowd::Options idle;
    idle.port = server.Port();
    idle.addresses = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
    idle.idleSockets = 800;
    idle.reopenDelay = milliseconds(500);
    AttackCrowd::Options slow = idle;
    slow.addresses = {"127.0.0.6", "127.0.0.7", "127.0.0.8", "127.0.0.9"};
    slow.idleSockets = 0;
    slow.slowConnections = 300;
    slow.lineInterval = milliseconds(1000);
    AttackCrowd idleCrowd(idle);
    AttackCrowd slowCrowd(slow);
    for (int i = 0; i < 200 && (idleCrowd.Now().opened < idle.idleSockets ||
                                slowCrowd.Now().opened < slow.slowConnections);
         ++i) {
        std::this_thread::sleep_for(milliseconds(100));
    }

    const ClientLoad::Result players = ClientLoad::Run(server.Port(), cert.caFile, 16, seconds(4));
    const std::int64_t memory = server.ResidentBytes();
    const AttackCrowd::Counts idleCounts = idleCrowd.Now();
    const AttackCrowd::Counts slowCounts = slowCrowd.Now();
    std::printf(
        "players: %zu answers, %lld failures, p99 %.2f ms; idle attackers: %lld opened, %lld hung up; "
        "slow attackers: %lld opened, %lld hung up, %lld lines; server memory %.1f MiB\n",
        players.micros.size(), static_cast<long long>(players.failures), players.PercentileMs(0.99),
        static_cast<long long>(idleCounts.opened), static_cast<long long>(idleCounts.hungUp),
        static_cast<long long>(slowCounts.opened), static_cast<long long>(slowCounts.hungUp),
        static_cast<long long>(slowCounts.linesSent), double(memory) / (1 << 20));

    EXPECT_EQ(players.failures, 0);
    EXPECT_GT(players.micros.size(), 100u);
    EXPECT_LT(players.PercentileMs(0.99), P99_LIMIT_MS);
    EXPECT_LT(memory, MEMORY_LIMIT);
    // Past its four addresses' shares each crowd was hung up on at once; the slow requests that got in
    // were cut at their deadline although each sent a line well inside it.
    const std::int64_t shares = 4 * CONNECTIONS_PER_ADDRESS;
    EXPECT_GE(idleCounts.hungUp, idle.idleSockets - shares);
    EXPECT_GT(slowCounts.linesSent, 0);
    EXPECT_GE(slowCounts.hungUp, slow.slowConnections);
}

TEST_F(ServerAttack, HeaderFloodsAreCutAtTheLimitAndLeaveNoMemoryBehind) {
    constexpr std::size_t FLOOD = 64 << 20;
    const std::int64_t before = server.ResidentBytes();
    std::vector<std::size_t> sent(8);
    std::vector<int> status(8);
    std::vector<std::thread> floods;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        floods.emplace_back([&, i] {
            RawConnection attacker(server.Port(), "127.0.0." + std::to_string(i + 2), cert.caFile);
            sent[i] = attacker.Flood("POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\n", FLOOD, seconds(30));
            const auto answer = attacker.Read(seconds(5));
            status[i] = answer ? answer->status : 0;
        });
    }
    for (auto& flood : floods)
        flood.join();
    const std::int64_t after = server.ResidentBytes();
    std::printf("server memory %.1f MiB before, %.1f MiB after eight floods\n", double(before) / (1 << 20),
                double(after) / (1 << 20));
    for (std::size_t i = 0; i < sent.size(); ++i) {
        std::printf("flood %zu: %.1f MiB written, answer %d\n", i, double(sent[i]) / (1 << 20), status[i]);
        EXPECT_LT(sent[i], FLOOD) << i;
        EXPECT_TRUE(status[i] == 431 || status[i] == 0) << i;
    }
    EXPECT_LT(after, before + (32 << 20));
    // The server is still there for everyone else.
    const ClientLoad::Result players = ClientLoad::Run(server.Port(), cert.caFile, 2, milliseconds(300));
    EXPECT_EQ(players.failures, 0);
}

}  // namespace
}  // namespace rv::server
