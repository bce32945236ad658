// A level's start drawn at 1280 x 720 offscreen on SDL's software renderer: the load, the frames
// until the intro can be confirmed, and the first frames once it is closed and the map shows.
// Pictures are decoded when first drawn; the plain reference decodes each one as it is loaded, so
// the load pays what the first frames would. Frames run back to back (headless timing). Never ends
// in an error result (Google Benchmark 1.7.1 aborts on one within repetitions): a failed start
// shows as the counter `failed`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Level1Session.h"
#include "Stats.h"
#include "platform/render/Texture.h"
#include "ui/IntroCanvas.h"
#include "ui/Tutorial.h"

using namespace rv;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int MAX_FRAMES = 3600;
// Half a second of the map shown after the intro closes.
constexpr int SHOWN_FRAMES = 30;

struct DrawnStart {
    double load = 0.0;
    double firstFrame = 0.0;
    double longestLoadingFrame = 0.0;
    // Load and every frame until the intro can be confirmed.
    double total = 0.0;
    double firstShownFrame = 0.0;
    double longestShownFrame = 0.0;
    int frames = -1;
};

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

DrawnStart TimeDrawnStart(const std::string& scene, bool decodeAtLoad) {
    platform::Texture::decodeAtLoad = decodeAtLoad;
    struct Restore {
        ~Restore() { platform::Texture::decodeAtLoad = false; }
    } restore;
    bench::Level1Session session(true, {1280, 720}, scene);
    DrawnStart run;
    Clock::time_point t0 = Clock::now();
    if (!session.Load())
        return run;
    run.load = Seconds(t0);
    run.total = run.load;
    int frames = 0;
    for (; frames < MAX_FRAMES && !session.IntroConfirmable(); ++frames) {
        t0 = Clock::now();
        session.E().Step(bench::Level1Session::FRAME);
        const double work = Seconds(t0);
        if (frames == 0)
            run.firstFrame = work;
        run.longestLoadingFrame = std::max(run.longestLoadingFrame, work);
        run.total += work;
    }
    rv::Level* level = session.AnyLevel();
    if (!session.IntroConfirmable() || !level || !level->loadingScreen)
        return run;
    level->loadingScreen->Close();
    if (Tutorial* tutorial = level->TutorialScreen())
        tutorial->Close();
    for (int shown = 0; shown < SHOWN_FRAMES; ++shown) {
        t0 = Clock::now();
        session.E().Step(bench::Level1Session::FRAME);
        const double work = Seconds(t0);
        if (shown == 0)
            run.firstShownFrame = work;
        run.longestShownFrame = std::max(run.longestShownFrame, work);
    }
    run.frames = frames;
    return run;
}

const std::vector<std::string> LEVELS{"Level1", "Level3"};

void DrawnStartAgainstReference(benchmark::State& state) {
    const std::string& scene = LEVELS.at(static_cast<size_t>(state.range(0)));
    state.SetLabel(scene);
    std::vector<DrawnStart> ours, plain;
    int failed = 0;
    for (auto _ : state) {
        ours.push_back(TimeDrawnStart(scene, false));
        plain.push_back(TimeDrawnStart(scene, true));
        failed += ours.back().frames < 0 || plain.back().frames < 0;
        state.SetIterationTime(ours.back().total);
    }
    const auto report = [&](const std::vector<DrawnStart>& runs, const std::string& prefix) {
        const auto median = [&](double DrawnStart::*field) {
            std::vector<double> v;
            for (const DrawnStart& r : runs)
                v.push_back(r.*field);
            return bench::Median(v) * 1e3;
        };
        state.counters[prefix + "load_ms"] = median(&DrawnStart::load);
        state.counters[prefix + "first_frame_ms"] = median(&DrawnStart::firstFrame);
        state.counters[prefix + "longest_loading_frame_ms"] = median(&DrawnStart::longestLoadingFrame);
        state.counters[prefix + "total_ms"] = median(&DrawnStart::total);
        state.counters[prefix + "first_shown_frame_ms"] = median(&DrawnStart::firstShownFrame);
        state.counters[prefix + "longest_shown_frame_ms"] = median(&DrawnStart::longestShownFrame);
        std::vector<double> frames;
        for (const DrawnStart& r : runs)
            frames.push_back(r.frames);
        state.counters[prefix + "frames"] = bench::Median(frames);
    };
    report(ours, "ours_");
    report(plain, "reference_");
    state.counters["failed"] = failed;
}

}  // namespace

// The time column is our start's load and loading frames; each iteration also runs the reference.
BENCHMARK(DrawnStartAgainstReference)
    ->ArgName("level")
    ->DenseRange(0, 1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
