/*
 * Measures request latency under load: Run starts one thread per client, lets each send requests
 * one after another until a common end time, then joins them and merges what they recorded. Each
 * thread writes only to its own Result, so the counters need no lock. The merged latencies are
 * sorted at the end because PercentileMs indexes straight into them.
 */
#include "ClientLoad.h"

#include <algorithm>
#include <thread>

#include "Crypto.h"
#include "GameClient.h"

namespace rv::server {

double ClientLoad::Result::PercentileMs(double p) const {
    if (micros.empty())
        return 0;
    // Here p is a fraction from 0 to 1, rounded to the nearest sample. With 5 samples and p = 0.9,
    // 0.9 * 4 + 0.5 = 4.1 picks index 4, the slowest one.
    const auto index = static_cast<std::size_t>(p * double(micros.size() - 1) + 0.5);
    return double(micros[std::min(index, micros.size() - 1)]) / 1000.0;
}

ClientLoad::Result ClientLoad::Run(int port, const std::string& caFile, int clients,
                                   std::chrono::milliseconds duration) {
    using Clock = std::chrono::steady_clock;
    // Sized before the first thread starts, since each thread keeps a reference to its element and
    // a later resize would leave it dangling.
    std::vector<Result> perClient(static_cast<std::size_t>(clients));
    const auto start = Clock::now();
    const auto end = start + duration;
    std::vector<std::thread> threads;
    for (auto& mine : perClient) {
        threads.emplace_back([&mine, port, &caFile, end] {
            GameClient client(port, caFile);
            std::int32_t time = 300000;
            for (int n = 0; Clock::now() < end; ++n) {
                const auto sent = Clock::now();
                GameClient::Reply reply;
                // The token stays empty until a login succeeds, so a failed login is tried again
                // on the next round.
                if (client.AccessToken().empty()) {
                    reply = client.Login(Crypto::Md5Hex(Crypto::RandomHex(16)));
                } else if (n % 3 == 0) {
                    reply = client.GetLeaderboard("Stage1", "time", 25, std::nullopt);
                } else if (n % 3 == 1) {
                    reply = client.GetScores("Stage1");
                } else {
                    reply = client.PostTime("Stage1", --time);
                }
                // Failed requests add no latency sample. The short pause keeps a client from
                // spinning when the server refuses at once.
                if (reply.status != 200) {
                    ++mine.failures;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    continue;
                }
                mine.micros.push_back(
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count());
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    Result all;
    // Taken after the joins, so it includes requests that began before the end time and finished
    // after it.
    all.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& r : perClient) {
        all.micros.insert(all.micros.end(), r.micros.begin(), r.micros.end());
        all.failures += r.failures;
    }
    std::sort(all.micros.begin(), all.micros.end());
    return all;
}

}  // namespace rv::server
