// Runtime configuration of the server: built-in defaults, then a settings file, then the command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rv::server {

class Settings {
public:
    static constexpr int MIN_THREADS = 64;

    std::string host = "127.0.0.1";
    int port = 8443;
    std::string certFile;
    std::string keyFile;
    bool plainHttp = false;
    std::string database = "data/leaderboard.db";
    std::string publicUrl;
    int threads = 128;
    int dbReaders = 16;
    std::size_t maxBodyBytes = 4096;
    int keepAliveMaxCount = 1000;
    int keepAliveTimeoutSeconds = 5;
    int handshakeTimeoutSeconds = 5;
    int requestTimeoutSeconds = 10;
    std::size_t maxHeaderBytes = 8192;
    int maxHeaderCount = 50;
    int maxConnectionsPerAddress = 32;
    int newPlayerBurst = 60;
    int newPlayersPerHour = 120;
    bool reusePort = false;
    int listenBacklog = 1024;
    int tokensPerPlayer = 4;
    std::int64_t tokenLifetimeSeconds = 30LL * 24 * 3600;
    int minTimeScore = 100;
    int maxTimeScore = 360000;
    int minSurviveScore = 1;
    int maxSurviveScore = 1000000;
    bool logRequests = true;

    // Reads "--config FILE" first, then applies every other option over it. Throws std::runtime_error.
    static Settings FromCommandLine(int argc, const char* const* argv, bool& helpRequested);

    // Applies "key = value" lines; '#' starts a comment. Throws std::runtime_error naming the line.
    void ApplyFile(const std::string& path);
    // Sets one option by its file name ("cert_file") or its command-line name ("cert-file").
    void Apply(const std::string& key, const std::string& value);
    // Refuses combinations that cannot run (no certificate for HTTPS, too few threads).
    void Validate() const;

    static std::string HelpText();
};

}  // namespace rv::server
