// The HTTP endpoints the game client speaks: login, own scores, score submission, leaderboard pages,
// pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "LeaderboardStore.h"
#include "Settings.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace rv::server {

class LeaderboardApi {
public:
    static constexpr int DEFAULT_PAGE_SIZE = 25;
    static constexpr int MAX_PAGE_SIZE = 100;
    static constexpr std::size_t ACCESS_TOKEN_BYTES = 32;

    // `clock` gives seconds since the epoch; tests move it to age tokens.
    LeaderboardApi(LeaderboardStore& store, const Settings& settings, std::function<std::int64_t()> clock);

    void Register(httplib::Server& server);

private:
    void PostLogin(const httplib::Request& req, httplib::Response& res);
    void GetScores(const httplib::Request& req, httplib::Response& res);
    void PostScores(const httplib::Request& req, httplib::Response& res);
    void GetLeaderboards(const httplib::Request& req, httplib::Response& res);
    void GetAvatar(const httplib::Request& req, httplib::Response& res);

    // The token's player, or none after writing 401 to `res`.
    std::optional<PlayerRecord> Authenticate(const std::string& accessToken, httplib::Response& res);
    // The same, then the board must be given and known (400 or 404 written otherwise).
    std::optional<PlayerRecord> AuthenticateOnBoard(const std::string& accessToken, bool boardGiven,
                                                    const std::string& board, httplib::Response& res);
    std::string PictureUrl(const httplib::Request& req, int avatar) const;

    LeaderboardStore& store;
    Settings settings;
    std::function<std::int64_t()> clock;
};

}  // namespace rv::server
