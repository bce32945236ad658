// ravenous-loadtest: bounded load and crash-recovery run against a child ravenous-server on 127.0.0.1.
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "LoadTest.h"

// Exits with 0 or 1 as decided by LoadTest::Run, and with 2 when the options are bad or an
// exception ends the run.
int main(int argc, char** argv) {
    // A killed server leaves half-open connections; writing to them must fail, not end this process.
    signal(SIGPIPE, SIG_IGN);
    rv::server::LoadTest::Options options;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // Takes the argument after the current option and moves i onto it, so the loop's own
            // increment then steps past it. For "--clients 8" at i = 1, the value is read at 2 and
            // the loop goes on at 3. An option at the very end has no value and throws.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc)
                    throw std::runtime_error(arg + " needs a value");
                return argv[++i];
            };
            if (arg == "--server") {
                options.serverBinary = value();
            } else if (arg == "--clients") {
                // std::stoi and its relatives throw when the text is not a number or does not fit,
                // and the handler below turns that into exit code 2.
                options.clients = std::stoi(value());
            } else if (arg == "--seconds") {
                options.seconds = std::stod(value());
            } else if (arg == "--max-requests") {
                options.maxRequestsPerClient = std::stoll(value());
            } else if (arg == "--server-threads") {
                options.serverThreads = std::stoi(value());
            } else if (arg == "--idle-sockets") {
                options.idleSockets = std::stoi(value());
            } else if (arg == "--slow-connections") {
                options.slowConnections = std::stoi(value());
            } else if (arg == "--slow-line-seconds") {
                options.slowLineSeconds = std::stod(value());
            } else if (arg == "--flood-mib") {
                options.floodMiB = std::stoi(value());
            } else if (arg == "--crash") {
                options.crash = true;
            } else if (arg == "--help") {
                std::puts(
                    "Usage: ravenous-loadtest --server PATH [--clients 64] [--seconds 10] [--max-requests "
                    "N]\n"
                    "                         [--server-threads 128] [--crash] [--idle-sockets N]\n"
                    "                         [--slow-connections N] [--slow-line-seconds 5] [--flood-mib "
                    "N]\n"
                    "Starts PATH on 127.0.0.1 with a fresh test certificate and database, runs the clients "
                    "until\n"
                    "the time or request budget ends, prints requests/s and latency percentiles, then checks "
                    "that\n"
                    "every acknowledged submission is stored. --crash kills the server with SIGKILL half "
                    "way\n"
                    "and checks after a restart. --idle-sockets and --slow-connections hold attackers open\n"
                    "from 127.0.0.2-127.0.0.9 during the load; --flood-mib sends one request with that many\n"
                    "MiB of headers afterwards. The server's memory is reported throughout.");
                // Returns before the check for --server, so the help can be shown without any
                // other option.
                return 0;
            } else {
                throw std::runtime_error("unknown option " + arg);
            }
        }
        if (options.serverBinary.empty())
            throw std::runtime_error("--server PATH is required");
        // Each client gets its own thread here, both for the load and for the check, so the upper
        // limit also bounds the threads of this process. Fractions such as 0.5 seconds are
        // accepted, zero is not.
        if (options.clients < 1 || options.clients > 4096 || options.seconds <= 0 || options.seconds > 600) {
            throw std::runtime_error("clients must be 1..4096 and seconds 0..600");
        }
        // The two kinds of attackers share one limit: 15000 idle sockets with 6000 slow
        // connections are rejected, although either number alone would pass.
        if (options.idleSockets < 0 || options.slowConnections < 0 || options.floodMiB < 0 ||
            options.idleSockets + options.slowConnections > 20000 || options.floodMiB > 4096) {
            throw std::runtime_error("attackers must be 0..20000 in all and the flood 0..4096 MiB");
        }
        // Runs inside the try block, so exceptions thrown on this thread during the run also end
        // in the message and exit code 2.
        return rv::server::LoadTest(options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ravenous-loadtest: %s\n", e.what());
        return 2;
    }
}
