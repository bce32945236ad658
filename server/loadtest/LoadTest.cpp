/*
 * Runs a server as a child process, loads it with one thread per simulated player, then restarts
 * it on the same database and compares what it returns with what the players recorded. Each player
 * thread fills its own Worker without locks, and the main thread reads those records once the
 * threads are joined. A sampler thread tracks the server's memory meanwhile, and must be joined
 * before the server is killed or replaced because it reads through the same pointer. Optional
 * idle, slow and flooding connections add pressure, and the exit code combines the outcome of all
 * checks.
 */
#include "LoadTest.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "AttackCrowd.h"
#include "Crypto.h"
#include "GameClient.h"
#include "Leaderboards.h"
#include "RawConnection.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TestCertificate.h"

namespace rv::server {
namespace {

using Clock = std::chrono::steady_clock;

// The values index both Worker::latencies and OP_NAMES, so the names must stay in this order and
// OP_COUNT must stay last.
enum Op { LOGIN, SUBMIT, SCORES, PAGE, OP_COUNT };
const char* const OP_NAMES[OP_COUNT] = {"login", "submit", "scores", "page"};

// What one simulated player sent and what the server acknowledged, per (board, kind).
struct Outcome {
    // Empty until a submission is answered with 200. `sent` also keeps values that were refused or
    // got no answer, which is what lets the check after a crash accept them.
    std::optional<std::int32_t> bestAcked;
    std::set<std::int32_t> sent;
};

// Belongs to one load thread while the load runs. The device name is what Verify logs in with
// later to find the same player.
struct Worker {
    std::string device;
    // Holds all answered requests, refused ones included; requests without an answer are left out.
    std::vector<std::int64_t> latencies[OP_COUNT];  // microseconds
    std::int64_t failures = 0;                      // no HTTP answer
    std::int64_t refusals = 0;                      // an answer other than 200
    std::int64_t acknowledged = 0;
    std::map<std::pair<std::string, bool>, Outcome> outcomes;  // (board, isSurvive)
    // The last value put into a request, whatever became of it; 0 means none has been sent.
    std::map<std::pair<std::string, bool>, std::int32_t> lastSent;
};

// A longer survival wins but a shorter time wins: 500 beats 400 for survive, 400 beats 500 for
// time. Equal values are not better.
bool Better(bool survive, std::int32_t a, std::int32_t b) {
    return survive ? a > b : a < b;
}

// Must be called before the request goes out, so that a value whose answer is lost in a crash is
// still known.
void RecordSent(Worker& w, const std::string& board, bool survive, std::int32_t value) {
    w.outcomes[{board, survive}].sent.insert(value);
}

void RecordAck(Worker& w, const std::string& board, bool survive, std::int32_t value) {
    auto& outcome = w.outcomes[{board, survive}];
    if (!outcome.bestAcked || Better(survive, value, *outcome.bestAcked))
        outcome.bestAcked = value;
}

// Expects ascending input and picks the nearest rank without interpolating. For ten values and p =
// 0.9, 0.9 * 9 + 0.5 = 8.6 truncates to index 8, the ninth value.
std::int64_t Percentile(const std::vector<std::int64_t>& sorted, double p) {
    if (sorted.empty())
        return 0;
    const auto index = static_cast<std::size_t>(p * double(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

// The player's loop ends at the request budget, the deadline or the stop flag, whichever comes
// first. These are tested between requests, so a request under way is finished first and can run
// past the deadline.
void RunWorker(Worker& w, int port, const std::string& caFile, Clock::time_point deadline,
               std::int64_t maxRequests, const std::atomic<bool>& stop, unsigned seed) {
    std::mt19937 random(seed);
    GameClient client(port, caFile);
    const auto& boards = Leaderboards::All();
    std::optional<std::string> cursor;
    std::string pagingBoard = boards[0];
    std::string pagingType = "time";
    int pagesLeft = 0;
    bool loggedIn = false;
    for (std::int64_t n = 0; n < maxRequests && !stop && Clock::now() < deadline; ++n) {
        // Until a login has been answered with 200, the player does nothing but log in.
        Op op = LOGIN;
        if (loggedIn) {
            const int roll = std::uniform_int_distribution<int>(0, 99)(random);
            // A roll of 0 to 99 gives 5% logins, 35% submissions, 15% score queries and 45%
            // leaderboard pages.
            op = roll < 5 ? LOGIN : roll < 40 ? SUBMIT : roll < 55 ? SCORES : PAGE;
        }
        const std::string board =
            boards[std::uniform_int_distribution<std::size_t>(0, boards.size() - 1)(random)];
        // For a submission, 0 sends the time alone, 1 the survive score alone and 2 both in one
        // request.
        const int variant = std::uniform_int_distribution<int>(0, 2)(random);
        // Each submission beats the last one sent for its board, so every acknowledged one becomes the
        // stored result and the last ones before a crash are what the check looks for.
        auto& lastTime = w.lastSent[{board, false}];
        // Creating this entry leaves the lastTime reference valid, since std::map does not move
        // its elements on insertion.
        auto& lastSurvive = w.lastSent[{board, true}];
        const std::int32_t step = std::uniform_int_distribution<std::int32_t>(1, 5)(random);
        // The first time sent is 300000 less the step, such as 299997 for a step of 3, and later
        // ones go down from there. With steps of at most 5, the floor of 1000 is at least 59800
        // time submissions away.
        const std::int32_t time = std::max(1000, (lastTime == 0 ? 300000 : lastTime) - step);
        const std::int32_t survive = std::min(900000, lastSurvive + step);
        // The new values are kept just when they are about to be sent; other operations compute
        // them and drop them.
        if (op == SUBMIT && variant != 1)
            lastTime = time;
        if (op == SUBMIT && variant != 0)
            lastSurvive = survive;
        const auto start = Clock::now();
        GameClient::Reply reply;
        switch (op) {
            case LOGIN:
                reply = client.Login(w.device);
                break;
            case SUBMIT:
                if (variant != 1)
                    RecordSent(w, board, false, time);
                if (variant != 0)
                    RecordSent(w, board, true, survive);
                reply = variant == 0   ? client.PostTime(board, time)
                        : variant == 1 ? client.PostSurvive(board, survive)
                                       : client.PostAll(board, time, survive);
                break;
            case SCORES:
                reply = client.GetScores(board);
                break;
            case PAGE:
                // A paging run covers up to four requests on one board and type. The first goes
                // without a cursor, and later ones continue from the cursor of the page before.
                if (pagesLeft == 0) {
                    pagingBoard = board;
                    pagingType = variant == 0 ? "survive" : "time";
                    cursor.reset();
                    pagesLeft = 4;
                }
                reply = client.GetLeaderboard(pagingBoard, pagingType, 25, cursor);
                // Counted down even when the request fails. The cursor is then unchanged, so the
                // next request of the run asks for the same page again.
                --pagesLeft;
                break;
            default:
                break;
        }
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        // Status 0 stands for no HTTP answer at all. It counts as a failure and adds no latency
        // sample, so lost requests do not distort the percentiles.
        if (reply.status == 0) {
            ++w.failures;
            // Once stop is set the server has been killed, and retrying would be pointless.
            if (stop) {
                break;
            }
            // The server may be gone (crash): back off briefly; the client reconnects on the next request.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        w.latencies[op].push_back(micros);
        if (reply.status != 200) {
            ++w.refusals;
            continue;
        }
        if (op == LOGIN)
            loggedIn = true;
        if (op == SUBMIT) {
            // Counts requests, not values: a submission with both values adds one here but updates
            // two outcomes below.
            ++w.acknowledged;
            if (variant != 1)
                RecordAck(w, board, false, time);
            if (variant != 0)
                RecordAck(w, board, true, survive);
        }
        if (op == PAGE) {
            const auto& body = reply.body;
            // A page answered with 200 but without a scores array also counts as a refusal, so a
            // malformed reply fails a steady run.
            if (!body.is_object() || !body.contains("scores") || !body["scores"].is_array()) {
                ++w.refusals;
            } else {
                cursor = body.value("query_point", "");
                // Fewer than 25 rows means the last page was reached, so the next PAGE request
                // begins a new run.
                if (body["scores"].size() < 25)
                    pagesLeft = 0;
            }
        }
    }
}

// Logs each player in again on the (restarted) server and compares its stored results with what was sent.
std::int64_t Verify(std::vector<Worker>& workers, int port, const std::string& caFile, bool crashed,
                    std::int64_t& checked) {
    std::int64_t problems = 0;
    checked = 0;
    std::mutex printMutex;
    std::vector<std::thread> threads;
    std::atomic<std::int64_t> problemCount{0};
    std::atomic<std::int64_t> checkedCount{0};
    for (auto& w : workers) {
        // The worker's address is captured by value, while the counters and the mutex are shared
        // by reference. That holds because all threads are joined before this function returns.
        threads.emplace_back([&, wp = &w] {
            GameClient client(port, caFile);
            // A failed login counts as one problem for the player, and none of its results are
            // compared.
            if (client.Login(wp->device).status != 200) {
                ++problemCount;
                return;
            }
            std::map<std::string, nlohmann::json> perBoard;
            for (const auto& [key, outcome] : wp->outcomes) {
                const auto& [board, survive] = key;
                // One reply holds both kinds for a board, so it is fetched once and reused. A
                // failed fetch stores nothing, so the board's other kind tries again and may add a
                // second problem.
                if (!perBoard.count(board)) {
                    const auto reply = client.GetScores(board);
                    if (reply.status != 200) {
                        ++problemCount;
                        continue;
                    }
                    perBoard[board] = reply.body;
                }
                // A missing field reads as 0, which the comparison below takes as nothing stored.
                const std::int32_t stored =
                    perBoard[board].value(survive ? "survive_score" : "time_score", 0);
                // Suppose time 299990 was acknowledged and 299987 was sent but its answer was
                // lost. After a crash both pass. A stored 299993 fails even if it was sent,
                // because it is worse than the acknowledged one.
                bool ok = true;
                if (outcome.bestAcked) {
                    ++checkedCount;
                    // Without a crash every request was answered, so the stored result is exactly the best
                    // acknowledged one; a crash may also have stored a request whose answer was lost.
                    ok = stored == *outcome.bestAcked || (crashed && outcome.sent.count(stored) &&
                                                          Better(survive, stored, *outcome.bestAcked));
                } else {
                    ok = stored == 0 || (crashed && outcome.sent.count(stored));
                }
                if (!ok) {
                    ++problemCount;
                    // Threads report at the same time, and the lock keeps their writes from
                    // overlapping.
                    std::lock_guard lock(printMutex);
                    std::fprintf(stderr, "MISMATCH %s %s: stored %d, best acknowledged %d\n", board.c_str(),
                                 survive ? "survive" : "time", stored, outcome.bestAcked.value_or(-1));
                }
            }
        });
    }
    for (auto& t : threads)
        t.join();
    problems = problemCount;
    checked = checkedCount;
    return problems;
}

}  // namespace

LoadTest::LoadTest(const Options& options) : options(options) {}

int LoadTest::Run() {
    // Declared before the server so that it is destroyed after it: the database and the log live
    // in this directory.
    TempDir dir("ravenous-load");
    const TestCertificate cert(dir.Path().string());
    const std::string log = dir.File("server.log");
    // Every client is a new player on 127.0.0.1 holding one connection: the caps are sized for that, and
    // attackers on other addresses get the same per-address share.
    const std::vector<std::string> args = {"--host",
                                           "127.0.0.1",
                                           "--port",
                                           "0",
                                           "--cert-file",
                                           cert.certFile,
                                           "--key-file",
                                           cert.keyFile,
                                           "--database",
                                           dir.File("leaderboard.db"),
                                           "--threads",
                                           std::to_string(options.serverThreads),
                                           "--new-player-burst",
                                           std::to_string(options.clients + 16),
                                           "--max-connections-per-address",
                                           std::to_string(options.clients + 16)};
    // Port 0 leaves the choice of port to the system, so callers ask the current process for its
    // port. After a restart it may be a different one.
    auto server = std::make_unique<ServerProcess>(options.serverBinary, args, log);
    // Taken before any client or attacker connects, as the baseline for the memory report.
    const std::int64_t idleMemory = server->ResidentBytes();

    std::unique_ptr<AttackCrowd> idleCrowd;
    std::unique_ptr<AttackCrowd> slowCrowd;
    if (options.idleSockets > 0 || options.slowConnections > 0) {
        AttackCrowd::Options idle;
        idle.port = server->Port();
        idle.idleSockets = options.idleSockets;
        // Copies the port, then swaps the idle sockets for slow requests. Two separate crowds give
        // separate counts in the report.
        AttackCrowd::Options slow = idle;
        slow.idleSockets = 0;
        slow.slowConnections = options.slowConnections;
        slow.lineInterval =
            std::chrono::milliseconds(static_cast<std::int64_t>(options.slowLineSeconds * 1000));
        idleCrowd = std::make_unique<AttackCrowd>(idle);
        slowCrowd = std::make_unique<AttackCrowd>(slow);
        // The load starts once both crowds are fully open, or after 30 seconds with however many
        // connections were opened by then.
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < giveUp && (idleCrowd->Now().opened < options.idleSockets ||
                                         slowCrowd->Now().opened < options.slowConnections)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::printf(
            "attackers from 127.0.0.2-127.0.0.9: %d idle sockets, %d slow requests (a line every %.1f s)\n",
            options.idleSockets, options.slowConnections, options.slowLineSeconds);
    }
    std::atomic<bool> sampling{true};
    std::atomic<std::int64_t> peakMemory{0};
    // Reads the server's memory about ten times a second. This thread is the sole writer of
    // peakMemory, so the separate load and store cannot lose an update.
    std::thread sampler([&] {
        while (sampling) {
            peakMemory = std::max<std::int64_t>(peakMemory, server->ResidentBytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    // Sized once and not resized afterwards, because the load threads hold references to the
    // elements.
    std::vector<Worker> workers(static_cast<std::size_t>(options.clients));
    // The fixed seed gives each worker the same random sequence from run to run; the device names
    // still differ.
    std::mt19937 seeds(12345);
    for (auto& w : workers)
        w.device = Crypto::Md5Hex(Crypto::RandomHex(16));

    std::atomic<bool> stop{false};
    const auto start = Clock::now();
    const auto deadline =
        start + std::chrono::milliseconds(static_cast<std::int64_t>(options.seconds * 1000));
    std::vector<std::thread> threads;
    for (auto& w : workers) {
        // seeds() is evaluated here on the main thread, so the generator is not shared. The port
        // and the certificate path are copied into the thread, while the worker and the stop flag
        // are passed by reference.
        threads.emplace_back(RunWorker, std::ref(w), server->Port(), cert.caFile, deadline,
                             options.maxRequestsPerClient, std::cref(stop), seeds());
    }
    bool crashed = false;
    if (options.crash) {
        std::this_thread::sleep_until(start + (deadline - start) / 2);
        // The sampler has to finish first, or it would go on querying a process that has been
        // killed.
        sampling = false;
        sampler.join();
        server->Kill(SIGKILL);
        crashed = true;
        std::printf("server killed with SIGKILL during load\n");
        // Raised after the kill, so that the server dies with requests still in flight. Stopping
        // the players earlier would leave no lost answers for the check to deal with.
        stop = true;
    }
    for (auto& t : threads)
        t.join();
    // Measured after the join, so requests that ran past the deadline count in the time as well as
    // in the total.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // In crash mode the sampler was joined before the kill, and joining it a second time would
    // throw.
    if (sampler.joinable()) {
        sampling = false;
        sampler.join();
    }
    if (idleCrowd) {
        const auto idle = idleCrowd->Now();
        const auto slow = slowCrowd->Now();
        std::printf(
            "attackers: idle %lld opened, %lld hung up by the server; slow %lld opened, %lld hung up, "
            "%lld lines sent\n",
            static_cast<long long>(idle.opened), static_cast<long long>(idle.hungUp),
            static_cast<long long>(slow.opened), static_cast<long long>(slow.hungUp),
            static_cast<long long>(slow.linesSent));
        // The counts are read before the crowds are dropped, and the crowds are gone before the
        // flood and the restart.
        idleCrowd.reset();
        slowCrowd.reset();
    }
    std::printf("server memory: %.1f MiB at start, %.1f MiB at most during the load\n",
                double(idleMemory) / (1 << 20), double(peakMemory) / (1 << 20));

    std::vector<std::int64_t> all;
    std::int64_t failures = 0, refusals = 0, acknowledged = 0;
    std::printf("cores (nproc): %u, clients: %d, server threads: %d, %s\n",
                std::thread::hardware_concurrency(), options.clients, options.serverThreads,
                options.crash ? "crash mode" : "steady load");
    std::printf("%-8s %9s %9s %9s %9s %9s\n", "request", "count", "p50 ms", "p90 ms", "p99 ms", "max ms");
    for (int op = 0; op < OP_COUNT; ++op) {
        std::vector<std::int64_t> lat;
        for (auto& w : workers)
            lat.insert(lat.end(), w.latencies[op].begin(), w.latencies[op].end());
        // Percentile and the maximum both rely on ascending order. Latencies are in microseconds,
        // so dividing by 1e3 prints milliseconds.
        std::sort(lat.begin(), lat.end());
        all.insert(all.end(), lat.begin(), lat.end());
        std::printf("%-8s %9zu %9.2f %9.2f %9.2f %9.2f\n", OP_NAMES[op], lat.size(),
                    Percentile(lat, 0.5) / 1e3, Percentile(lat, 0.9) / 1e3, Percentile(lat, 0.99) / 1e3,
                    lat.empty() ? 0.0 : lat.back() / 1e3);
    }
    // `all` is a chain of four sorted runs at this point, not one sorted list.
    std::sort(all.begin(), all.end());
    for (auto& w : workers) {
        failures += w.failures;
        refusals += w.refusals;
        acknowledged += w.acknowledged;
    }
    std::printf("%-8s %9zu %9.2f %9.2f %9.2f %9.2f\n", "all", all.size(), Percentile(all, 0.5) / 1e3,
                Percentile(all, 0.9) / 1e3, Percentile(all, 0.99) / 1e3,
                all.empty() ? 0.0 : all.back() / 1e3);
    std::printf(
        "answered requests/s: %.0f over %.2f s; no answer: %lld; refused: %lld; acknowledged submissions: "
        "%lld\n",
        double(all.size()) / elapsed, elapsed, static_cast<long long>(failures),
        static_cast<long long>(refusals), static_cast<long long>(acknowledged));

    // Starts as true so that a run without a flood, or one in crash mode where the server is
    // already dead, does not fail this check.
    bool floodRefused = true;
    if (options.floodMiB > 0 && !crashed) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::int64_t before = server->ResidentBytes();
        RawConnection attacker(server->Port(), "127.0.0.2", cert.caFile);
        const std::size_t total = static_cast<std::size_t>(options.floodMiB) << 20;
        const std::size_t sent =
            attacker.Flood("POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\n", total, std::chrono::seconds(60));
        const auto answer = attacker.Read(std::chrono::seconds(5));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::int64_t after = server->ResidentBytes();
        // Refused means the server stopped taking bytes before the total and answered 431 (header
        // fields too large) or nothing readable. Taking the whole flood, or answering with another
        // status, fails the check.
        floodRefused = sent < total && (!answer || answer->status == 431);
        std::printf(
            "header flood of %d MiB: refused after %.2f MiB with %d; server memory %.1f MiB before, "
            "%.1f MiB after\n",
            options.floodMiB, double(sent) / (1 << 20), answer ? answer->status : 0,
            double(before) / (1 << 20), double(after) / (1 << 20));
    }

    if (crashed) {
        // The new process starts before the old ServerProcess object is destroyed, so the old
        // server must have been signalled by now. The same arguments point it at the same
        // database.
        server = std::make_unique<ServerProcess>(options.serverBinary, args, log);
        std::printf("server restarted on the same database\n");
    } else {
        // A clean stop must also keep everything; the check below runs against a restarted server too.
        server->Kill(SIGTERM);
        server = std::make_unique<ServerProcess>(options.serverBinary, args, log);
    }
    std::int64_t checked = 0;
    const std::int64_t problems = Verify(workers, server->Port(), cert.caFile, crashed, checked);
    // The first number counts best values compared, one per player, board and kind, so it can be
    // far below the number of submissions.
    std::printf("verified %lld results holding %lld acknowledged submissions: %s\n",
                static_cast<long long>(checked), static_cast<long long>(acknowledged),
                problems == 0 ? "all stored" : "MISSING OR WRONG");
    // In crash mode unanswered requests are expected, so failures and refusals count against a
    // steady run alone.
    const bool steadyClean = crashed || (failures == 0 && refusals == 0);
    if (!steadyClean)
        std::printf("FAILED: requests without an answer or refused under steady load\n");
    // Without this check a run in which nothing was accepted could pass, since there would be no
    // acknowledged value to find missing.
    if (acknowledged == 0)
        std::printf("FAILED: nothing was acknowledged\n");
    if (!floodRefused)
        std::printf("FAILED: the header flood was not refused at the limit\n");
    return problems == 0 && steadyClean && acknowledged > 0 && floodRefused ? 0 : 1;
}

}  // namespace rv::server
