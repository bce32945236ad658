// What the benchmarks report of their samples: median, 99th percentile and maximum as
// counters, and a failed set-up shown as a counter rather than an error result (Google
// Benchmark 1.7.1 aborts on an error result within repetitions).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rv::bench {

inline double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The value below which `share` of the samples lie (nearest rank).
inline double Percentile(std::vector<double> v, double share) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t rank = static_cast<size_t>(share * static_cast<double>(v.size()) + 0.999999);
    return v[std::min(v.size(), std::max<size_t>(rank, 1)) - 1];
}

// Seconds in, "<prefix>median_us", "<prefix>p99_us" and "<prefix>max_us" out.
inline void ReportSpread(benchmark::State& state, const std::vector<double>& seconds,
                         const std::string& prefix = "") {
    state.counters[prefix + "median_us"] = Median(seconds) * 1e6;
    state.counters[prefix + "p99_us"] = Percentile(seconds, 0.99) * 1e6;
    state.counters[prefix + "max_us"] = Percentile(seconds, 1.0) * 1e6;
}

// Runs the iterations as zero-time frames, so the result stays a valid one.
inline void Failed(benchmark::State& state, const char* why) {
    for (auto _ : state)
        state.SetIterationTime(0.0);
    state.SetLabel(why);
    state.counters["failed"] = 1;
}

}  // namespace rv::bench
