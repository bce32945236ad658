// Speaks the game's side of the leaderboard protocol over HTTPS, for the load tool and tests.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace httplib {
class SSLClient;
}

namespace rv::server {

class GameClient {
public:
    struct Reply {
        int status = 0;  // 0 when no HTTP answer arrived
        nlohmann::json body;
    };

    GameClient(int port, const std::string& caFile);
    ~GameClient();

    // Stores the access token of a successful login for the calls below.
    Reply Login(const std::string& deviceToken, const std::string& language = "en");
    Reply PostTime(const std::string& board, std::int32_t time);
    Reply PostSurvive(const std::string& board, std::int32_t survive);
    Reply PostAll(const std::string& board, std::int32_t time, std::int32_t survive);
    Reply GetScores(const std::string& board);
    Reply GetLeaderboard(const std::string& board, const std::string& type, int size,
                         const std::optional<std::string>& queryPoint);

    const std::string& AccessToken() const { return accessToken; }

private:
    Reply PostForm(const std::string& body);

    std::unique_ptr<httplib::SSLClient> client;
    std::string accessToken;
};

}  // namespace rv::server
