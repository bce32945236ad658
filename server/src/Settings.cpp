/*
 * Reads the server's settings from an optional file and the command line. One table ties each key
 * to its help text and to a setter that parses and range-checks the value; lookups, assignment and
 * the help output all go through it. FromCommandLine gathers the options first, applies the file
 * and then the options on top. Errors are thrown as exceptions with a message for the operator.
 * Rules that involve several settings are left to Validate, a separate step on the finished
 * result.
 */
#include "Settings.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace rv::server {
namespace {

// Also strips '\r', so files with Windows line endings work. Text of nothing but blanks gives an
// empty string.
std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return "";
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Accepts the value only if the whole text is a number within [low, high], both included. For a
// port, "8443" passes, "80x" fails because parsing stops before the x, and "70000" parses but lies
// above 65535.
template <class T>
T ParseNumber(const std::string& key, const std::string& value, T low, T high) {
    T out{};
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    // An overflow of T is reported through ec, so a number too large for the type is refused and
    // not wrapped.
    if (ec != std::errc() || ptr != value.data() + value.size() || value.empty() || out < low || out > high) {
        throw std::runtime_error("setting " + key + ": expected a whole number from " + std::to_string(low) +
                                 " to " + std::to_string(high) + ", got '" + value + "'");
    }
    return out;
}

// The words are case-sensitive: "true" is accepted, "True" throws.
bool ParseBool(const std::string& key, const std::string& value) {
    if (value == "true" || value == "1" || value == "yes" || value == "on")
        return true;
    if (value == "false" || value == "0" || value == "no" || value == "off")
        return false;
    throw std::runtime_error("setting " + key + ": expected true or false, got '" + value + "'");
}

// One setting: its key in underscore form, its help line and the function that stores a value.
// isFlag means the command line may give it without a value.
struct Option {
    const char* key;
    const char* help;
    std::function<void(Settings&, const std::string&)> set;
    bool isFlag = false;
};

// Built on first use and kept until exit, so pointers to its entries stay valid. A new setting
// needs a row here to be accepted and shown in the help. Each numeric or boolean row repeats its
// key in the parse call, where it names the setting in error messages; change both together.
const std::vector<Option>& Options() {
    constexpr int INT_MAX_ = std::numeric_limits<int>::max();
    static const std::vector<Option> OPTIONS = {
        {"host", "address to listen on (default 127.0.0.1; 0.0.0.0 for all)",
         [](Settings& s, const std::string& v) { s.host = v; }},
        {"port", "TCP port, 0 picks a free one (default 8443)",
         [](Settings& s, const std::string& v) { s.port = ParseNumber("port", v, 0, 65535); }},
        {"cert_file", "PEM certificate chain for HTTPS",
         [](Settings& s, const std::string& v) { s.certFile = v; }},
        {"key_file", "PEM private key for HTTPS", [](Settings& s, const std::string& v) { s.keyFile = v; }},
        {"plain_http", "serve plain HTTP without TLS, for local development only (default false)",
         [](Settings& s, const std::string& v) { s.plainHttp = ParseBool("plain_http", v); }, true},
        {"database", "SQLite file holding players and scores (default data/leaderboard.db)",
         [](Settings& s, const std::string& v) { s.database = v; }},
        {"public_url",
         "origin used in picture URLs, e.g. https://scores.example.org; required unless host is a loopback "
         "address (default: the bound address and port)",
         [](Settings& s, const std::string& v) { s.publicUrl = v; }},
        {"threads", "I/O threads serving all connections and running the requests, at least 64 (default 128)",
         [](Settings& s, const std::string& v) { s.threads = ParseNumber("threads", v, 1, 4096); }},
        {"db_readers", "SQLite read connections (default 16)",
         [](Settings& s, const std::string& v) { s.dbReaders = ParseNumber("db_readers", v, 1, 256); }},
        {"max_body_bytes", "largest accepted request body (default 4096)",
         [](Settings& s, const std::string& v) {
             // The type is spelled out because the int bounds would otherwise make T an int. The
             // upper bound 1 << 20 is 1048576 bytes.
             s.maxBodyBytes = ParseNumber<std::size_t>("max_body_bytes", v, 64, 1 << 20);
         }},
        {"keep_alive_max_count", "requests per kept-alive connection (default 1000)",
         [](Settings& s, const std::string& v) {
             s.keepAliveMaxCount = ParseNumber("keep_alive_max_count", v, 1, INT_MAX_);
         }},
        {"keep_alive_timeout", "seconds an idle connection is kept (default 5)",
         [](Settings& s, const std::string& v) {
             s.keepAliveTimeoutSeconds = ParseNumber("keep_alive_timeout", v, 1, 3600);
         }},
        {"handshake_timeout", "seconds a new connection has to finish its TLS handshake (default 5)",
         [](Settings& s, const std::string& v) {
             s.handshakeTimeoutSeconds = ParseNumber("handshake_timeout", v, 1, 3600);
         }},
        {"request_timeout",
         "seconds a request has to arrive whole, headers and body, and for its answer "
         "to be written (default 10)",
         [](Settings& s, const std::string& v) {
             s.requestTimeoutSeconds = ParseNumber("request_timeout", v, 1, 3600);
         }},
        {"max_header_bytes", "largest request line and headers together, 431 past it (default 8192)",
         [](Settings& s, const std::string& v) {
             s.maxHeaderBytes = ParseNumber<std::size_t>("max_header_bytes", v, 1024, 1 << 20);
         }},
        {"max_header_count", "most header fields in one request, 431 past it (default 50)",
         [](Settings& s, const std::string& v) {
             s.maxHeaderCount = ParseNumber("max_header_count", v, 8, 10000);
         }},
        {"max_connections_per_address", "open connections one client address may hold (default 32)",
         [](Settings& s, const std::string& v) {
             s.maxConnectionsPerAddress = ParseNumber("max_connections_per_address", v, 1, 1000000);
         }},
        {"new_player_burst", "new players one client address may create at once, 429 past it (default 60)",
         [](Settings& s, const std::string& v) {
             s.newPlayerBurst = ParseNumber("new_player_burst", v, 1, 100000000);
         }},
        {"new_players_per_hour",
         "rate at which an address may create more players after its burst (default 120)",
         [](Settings& s, const std::string& v) {
             s.newPlayersPerHour = ParseNumber("new_players_per_hour", v, 0, 100000000);
         }},
        {"reuse_port",
         "let several servers share the port (SO_REUSEPORT); otherwise a port in use stops "
         "the start (default false)",
         [](Settings& s, const std::string& v) { s.reusePort = ParseBool("reuse_port", v); }, true},
        {"listen_backlog", "pending connection queue length (default 1024)",
         [](Settings& s, const std::string& v) {
             s.listenBacklog = ParseNumber("listen_backlog", v, 1, 65535);
         }},
        {"tokens_per_player", "access tokens kept valid per player, newest first (default 4)",
         [](Settings& s, const std::string& v) {
             s.tokensPerPlayer = ParseNumber("tokens_per_player", v, 1, 1000);
         }},
        {"token_lifetime_seconds", "how long an access token stays valid (default 2592000, 30 days)",
         [](Settings& s, const std::string& v) {
             // The upper bound, 100 years of 365 days, is 3153600000 seconds. That exceeds 32
             // bits, so the multiplication has to start from a 64-bit value.
             s.tokenLifetimeSeconds =
                 ParseNumber<std::int64_t>("token_lifetime_seconds", v, 1, std::int64_t(100) * 365 * 86400);
         }},
        {"min_time_score", "smallest accepted time in hundredths (default 100)",
         [](Settings& s, const std::string& v) {
             // The score limits cannot be set below 1, which keeps zero free to mean "no result"
             // in a Standing.
             s.minTimeScore = ParseNumber("min_time_score", v, 1, INT_MAX_);
         }},
        {"max_time_score", "largest accepted time in hundredths (default 360000)",
         [](Settings& s, const std::string& v) {
             s.maxTimeScore = ParseNumber("max_time_score", v, 1, INT_MAX_);
         }},
        {"min_survive_score", "smallest accepted survive score (default 1)",
         [](Settings& s, const std::string& v) {
             s.minSurviveScore = ParseNumber("min_survive_score", v, 1, INT_MAX_);
         }},
        {"max_survive_score", "largest accepted survive score (default 1000000)",
         [](Settings& s, const std::string& v) {
             s.maxSurviveScore = ParseNumber("max_survive_score", v, 1, INT_MAX_);
         }},
        {"log_requests", "write one line per request to standard output (default true)",
         [](Settings& s, const std::string& v) { s.logRequests = ParseBool("log_requests", v); }},
    };
    return OPTIONS;
}

// Dashes count as underscores, so "max-body-bytes" and "max_body_bytes" find the same entry, on
// the command line and in the file alike. Gives null for an unknown key.
const Option* FindOption(std::string key) {
    std::replace(key.begin(), key.end(), '-', '_');
    for (const auto& option : Options()) {
        if (key == option.key)
            return &option;
    }
    return nullptr;
}

}  // namespace

// A later call for the same key replaces the earlier value, which is what lets the command line
// override the file. If the setter throws, the setting keeps its old value.
void Settings::Apply(const std::string& key, const std::string& value) {
    const Option* option = FindOption(key);
    if (!option)
        throw std::runtime_error("unknown setting '" + key + "'");
    option->set(*this, value);
}

// Applies lines as it reads them, so settings from before a faulty line have already changed when
// this throws. A key given twice takes its last value.
void Settings::ApplyFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read settings file " + path);
    std::string line;
    // Counts blank and comment lines too, so the number in an error matches what an editor shows.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A '#' starts a comment anywhere in a line, so a value cannot contain one. Cutting it
        // before trimming turns a line holding just a comment into an empty one, which is skipped.
        const auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        line = Trim(line);
        if (line.empty())
            continue;
        // The first '=' divides the line; further ones belong to the value.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": expected key = value");
        }
        // Adds the place to the message: a bad port on the third line of server.conf is reported
        // as "server.conf:3: setting port: expected a whole number from 0 to 65535, got ...".
        try {
            Apply(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
        }
    }
}

// Meant for the final settings, since a limit from the file may be fine only together with one
// from the command line. FromCommandLine does not call it.
void Settings::Validate() const {
    // The table takes any thread count from 1 to 4096; this floor is applied separately, so a
    // smaller number is read without complaint and stopped here.
    if (threads < MIN_THREADS) {
        throw std::runtime_error("threads must be at least " + std::to_string(MIN_THREADS) +
                                 " so requests waiting on the database do not hold up others");
    }
    // Checks that both paths are given, not that the files can be read. With plain HTTP they may
    // stay empty.
    if (!plainHttp && (certFile.empty() || keyFile.empty())) {
        throw std::runtime_error(
            "HTTPS needs cert_file and key_file (or --plain-http for local development)");
    }
    // Equal limits are allowed and leave exactly one acceptable score.
    if (minTimeScore > maxTimeScore || minSurviveScore > maxSurviveScore) {
        throw std::runtime_error("a minimum score is above its maximum");
    }
}

// Works in two passes: the loop checks names and collects values, and they are applied after it.
// The returned settings have not been through Validate.
Settings Settings::FromCommandLine(int argc, const char* const* argv, bool& helpRequested) {
    helpRequested = false;
    // Held back until the file has been read, so an option wins over the file even when it stands
    // before --config. Kept in order, so the last of several equal options counts.
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string configFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Scanning goes on, so an unknown option after --help still throws.
            helpRequested = true;
            continue;
        }
        // Searching backwards from position 0 can match only at the start, which makes this a
        // "starts with" test.
        if (arg.rfind("--", 0) != 0)
            throw std::runtime_error("unexpected argument '" + arg + "'");
        arg.erase(0, 2);
        std::string value;
        const auto eq = arg.find('=');
        const bool hasValue = eq != std::string::npos;
        if (hasValue) {
            // The value is copied before the name is cut at the '=', as both come from the same
            // string.
            value = arg.substr(eq + 1);
            arg.erase(eq);
        }
        // Handled apart from the table, so a "config" key inside a settings file is unknown and
        // one file cannot load another. If given repeatedly, the last file is the one read.
        if (arg == "config") {
            if (!hasValue) {
                if (i + 1 >= argc)
                    throw std::runtime_error("--config needs a file");
                value = argv[++i];
            }
            configFile = value;
            continue;
        }
        // Looked up now so that a misspelled option is reported as typed, before any file is
        // opened.
        const Option* option = FindOption(arg);
        if (!option)
            throw std::runtime_error("unknown option '--" + arg + "' (see --help)");
        if (!hasValue) {
            // A flag does not take the next argument: in "--plain-http --port 80" the port stays
            // an option. Turning one off needs the form "--plain-http=false".
            if (option->isFlag) {
                value = "true";
            } else {
                if (i + 1 >= argc)
                    throw std::runtime_error("--" + arg + " needs a value");
                // Taken as it is, even when it starts with dashes; the increment keeps the loop
                // from reading it again as an option.
                value = argv[++i];
            }
        }
        pairs.emplace_back(arg, value);
    }
    Settings settings;
    // Help returns the defaults without reading the file or parsing values, so it works with a
    // broken configuration too.
    if (helpRequested)
        return settings;
    if (!configFile.empty())
        settings.ApplyFile(configFile);
    for (const auto& [key, value] : pairs)
        settings.Apply(key, value);
    return settings;
}

// Builds the option list from the table, in table order; --config and --help are written out by
// hand because they have no row there.
std::string Settings::HelpText() {
    std::string text =
        "Usage: ravenous-server [--config FILE] [--option value | --option=value]...\n"
        "       ravenous-server sign --access-token T --leaderboard-id B [--time-score N] [--survive-score "
        "N]\n"
        "\n"
        "Serves the Ravenous leaderboards over HTTPS. Options are read from the settings file\n"
        "first (lines 'key = value') and then from the command line, which wins.\n"
        "\n"
        "  --config FILE                 settings file to read\n"
        "  --help                        show this text\n";
    for (const auto& option : Options()) {
        std::string name = std::string("--") + option.key;
        std::replace(name.begin(), name.end(), '_', '-');
        if (!option.isFlag)
            name += " VALUE";
        // Pads the name to 30 characters, the column used by the handwritten rows above. Longer
        // names still get one space: "--max-connections-per-address VALUE" has 35 characters and
        // becomes 36.
        name.resize(std::max<std::size_t>(name.size() + 1, 30), ' ');
        text += "  " + name + option.help + "\n";
    }
    return text;
}

}  // namespace rv::server
