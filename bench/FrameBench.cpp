// Cost of the engine's frame loop over many components, against a plain loop of the same
// virtual calls: what the lifecycle bookkeeping adds per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace rv::platform;

namespace {

struct Mover : ComponentOf<Mover> {
    float x = 0.0f;
    void FixedUpdate() override { x += 0.5f; }
    void Update() override { x *= 0.999f; }
};

void FrameOfEngine(benchmark::State& state) {
    Log::Instance().SetEcho(false);
    EngineConfig c;
    c.dataDir = std::filesystem::temp_directory_path() / "ravenous-bench";
    Engine engine(c);
    engine.RegisterScene("bench", [&](Scene& s) {
        for (int i = 0; i < state.range(0); ++i)
            s.CreateObject("m").AddComponent<Mover>();
    });
    engine.LoadScene("bench");
    engine.Step(1.0f / 60.0f);
    for (auto _ : state)
        engine.Step(1.0f / 50.0f);  // one fixed step and one update per frame
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The reference: the same hooks called straight from a vector.
void FrameOfPlainLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Component>> items;
    for (int i = 0; i < state.range(0); ++i)
        items.push_back(std::make_unique<Mover>());
    for (auto _ : state) {
        for (auto& c : items)
            c->FixedUpdate();
        for (auto& c : items)
            c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(FrameOfEngine)->Arg(1000)->Arg(10000);
BENCHMARK(FrameOfPlainLoop)->Arg(1000)->Arg(10000);
