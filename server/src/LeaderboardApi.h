// The HTTP endpoints the game client speaks: login, own scores, score submission, leaderboard pages,
// pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AddressBuckets.h"

#include "LeaderboardStore.h"
#include "Settings.h"

namespace rv::server {

class LeaderboardApi {
public:
    static constexpr int DEFAULT_PAGE_SIZE = 25;
    static constexpr int MAX_PAGE_SIZE = 100;
    static constexpr std::size_t ACCESS_TOKEN_BYTES = 32;

    // One whole request as the HTTP layer read it.
    struct Request {
        std::string method;
        std::string path;
        std::string query;
        std::string contentType;
        std::string body;
        std::string clientAddress;
    };

    struct Response {
        int status = 200;
        std::string contentType;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };

    // `clock` gives seconds since the epoch; tests move it to age tokens.
    LeaderboardApi(LeaderboardStore& store, const Settings& settings, std::function<std::int64_t()> clock);

    // The origin of picture URLs when no public_url is set: the bound address and port, never a Host header.
    void SetBoundOrigin(const std::string& origin);

    Response Handle(const Request& req);
    // The JSON refusal every error answer carries.
    static Response Error(int status, const std::string& message);

private:
    void PostLogin(const Request& req, Response& res);
    void GetScores(const Request& req, Response& res);
    void PostScores(const Request& req, Response& res);
    void GetLeaderboards(const Request& req, Response& res);
    void GetAvatar(int number, Response& res);

    // The token's player, or none after writing 401 to `res`.
    std::optional<PlayerRecord> Authenticate(const std::string& accessToken, Response& res);
    // The same, then the board must be given and known (400 or 404 written otherwise).
    std::optional<PlayerRecord> AuthenticateOnBoard(const std::string& accessToken, bool boardGiven,
                                                    const std::string& board, Response& res);
    std::string PictureUrl(int avatar) const;

    LeaderboardStore& store;
    Settings settings;
    std::function<std::int64_t()> clock;
    std::string origin;
    AddressBuckets newPlayers;
};

}  // namespace rv::server
