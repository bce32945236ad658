// Storage behind the leaderboard API. SQLite implements it today; a server database can replace it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Cursor.h"
#include "ScoreType.h"

namespace rv::server {

struct PlayerRecord {
    std::int64_t id = 0;
    std::string displayName;
    int avatar = 1;
};

// Rank 0 and score 0 mean the player has no result on that board.
struct Standing {
    std::int32_t rank = 0;
    std::int32_t score = 0;
};

struct ScoreEntry {
    ScoreType type = ScoreType::Time;
    std::int32_t score = 0;
};

struct PageRow {
    std::string displayName;
    int avatar = 1;
    std::int32_t score = 0;
    std::int32_t rank = 0;
    std::int64_t seq = 0;
};

class LeaderboardStore {
public:
    virtual ~LeaderboardStore() = default;

    // Finds or creates the player of a device and stores the hash of a fresh access token for them.
    // Durable when it returns.
    virtual PlayerRecord Login(const std::string& deviceHash, const std::string& language,
                               const std::string& tokenHash, std::int64_t now) = 0;
    // Whether a device has logged in before (so a login would not create a player).
    virtual bool IsKnownDevice(const std::string& deviceHash) = 0;
    // The player holding a token issued at or after `issuedSince`.
    virtual std::optional<PlayerRecord> FindByToken(const std::string& tokenHash,
                                                    std::int64_t issuedSince) = 0;
    // Keeps each kind's better result; all entries are applied together. Returns, per entry, whether it
    // became the stored result. Durable when it returns.
    virtual std::vector<bool> Submit(std::int64_t playerId, const std::string& board,
                                     const std::vector<ScoreEntry>& scores, std::int64_t now) = 0;
    virtual Standing GetStanding(std::int64_t playerId, const std::string& board, ScoreType type) = 0;
    // Up to `size` rows in rank order, starting after `after` (from the top when none).
    virtual std::vector<PageRow> GetPage(const std::string& board, ScoreType type,
                                         const std::optional<Cursor>& after, int size) = 0;
};

}  // namespace rv::server
