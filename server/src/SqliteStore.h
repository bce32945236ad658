// Leaderboard storage in one SQLite file: WAL, synchronous=FULL, one grouped writer, a pool of readers.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LeaderboardStore.h"
#include "SqliteConnection.h"
#include "SqliteWriter.h"

namespace rv::server {

class SqliteStore final : public LeaderboardStore {
public:
    struct Options {
        std::string path;
        int readers = 8;
        int tokensPerPlayer = 4;
        int avatarCount = 1;
    };

    explicit SqliteStore(const Options& options);
    ~SqliteStore() override;

    PlayerRecord Login(const std::string& deviceHash, const std::string& language,
                       const std::string& tokenHash, std::int64_t now) override;
    bool IsKnownDevice(const std::string& deviceHash) override;
    std::optional<PlayerRecord> FindByToken(const std::string& tokenHash, std::int64_t issuedSince) override;
    std::vector<bool> Submit(std::int64_t playerId, const std::string& board,
                             const std::vector<ScoreEntry>& scores, std::int64_t now) override;
    Standing GetStanding(std::int64_t playerId, const std::string& board, ScoreType type) override;
    std::vector<PageRow> GetPage(const std::string& board, ScoreType type, const std::optional<Cursor>& after,
                                 int size) override;

private:
    // A read connection borrowed from the pool for one call, inside one read transaction (one snapshot).
    class ReadLease;

    std::unique_ptr<SqliteConnection> TakeReader();
    void ReturnReader(std::unique_ptr<SqliteConnection> connection);

    Options options;
    std::unique_ptr<SqliteWriter> writer;
    std::mutex readersMutex;
    std::condition_variable readerReturned;
    std::vector<std::unique_ptr<SqliteConnection>> readers;
};

}  // namespace rv::server
