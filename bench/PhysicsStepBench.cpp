// One physics step with 200 moving bodies among 500 static colliders, as a share of a 60 Hz
// frame, against plain Box2D stepping the same scene: what the wrapper (move targets, pose
// write-back, synthesised contact events) adds.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace rv::platform;

namespace {

// Two benchmarks build the same field of static boxes with circles starting between them, and
// steer each circle towards random targets from a seeded generator. The shared timing loop warms
// the scene up and returns the mean wall time of a step, steering included. The plain run leaves
// its mean in a global that the wrapper run divides by, so the ratio needs the plain run to come
// first in the same process.
constexpr int MOVERS = 200;
constexpr int COLUMNS = 25, ROWS = 20;  // 500 static boxes, 4 units apart
constexpr float SPACING = 4.0f;
constexpr float SPEED = 3.0f;
constexpr float STEP = 0.02f;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// Per-step seconds of the plain reference, for the ratio (it runs first).
double plainSecondsPerStep = 0.0;

// Targets wander over the field; the same sequence for both worlds.
struct Wander {
    std::mt19937 rng{7};
    std::vector<b2Vec2> targets;
    b2Vec2 Pick() {
        std::uniform_real_distribution<float> x(0.0f, COLUMNS * SPACING), y(0.0f, ROWS * SPACING);
        // Braces evaluate left to right, so x is drawn before y with any compiler.
        return {x(rng), y(rng)};
    }
    b2Vec2 Velocity(int i, b2Vec2 at) {
        b2Vec2 d = targets[static_cast<size_t>(i)] - at;
        // A step covers 3 * 0.02 = 0.06 units, far less than this radius, so a mover does not jump
        // over its target.
        if (d.Length() < 0.5f) {
            targets[static_cast<size_t>(i)] = Pick();
            d = targets[static_cast<size_t>(i)] - at;
        }
        d.Normalize();
        return SPEED * d;
    }
};

// Movers start midway between boxes, clear of them: mover 0 at (2, 2), mover 199 at (98, 30),
// filling the first 8 of the 20 rows.
b2Vec2 StartOf(int i) {
    return {SPACING * static_cast<float>(i % COLUMNS) + SPACING / 2,
            SPACING * static_cast<float>(i / COLUMNS) + SPACING / 2};
}
b2Vec2 BoxAt(int i) {
    return {SPACING * static_cast<float>(i % COLUMNS), SPACING * static_cast<float>(i / COLUMNS)};
}

// A step of 100 us gives 0.6 % of the frame.
void ReportFrameShare(benchmark::State& state, double secondsPerStep) {
    state.counters["frame_%"] = 100.0 * secondsPerStep / FRAME_SECONDS;
}

// Wall time of one step, after 50 to settle the bodies.
template <class Step>
double SecondsPerStep(benchmark::State& state, const Step& step) {
    for (int i = 0; i < 50; ++i)
        step();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        step();
    // The count is read after the loop, when it holds the steps done.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(state.iterations());
}

void PlainBox2DStep(benchmark::State& state) {
    b2World world({0.0f, 0.0f});
    // Bodies at rest would otherwise drop out of the step and make it look cheaper.
    world.SetAllowSleeping(false);
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
        b2BodyDef def;
        def.position = BoxAt(i);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        world.CreateBody(&def)->CreateFixture(&box, 0.0f);
    }
    std::vector<b2Body*> movers;
    Wander wander;
    for (int i = 0; i < MOVERS; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = StartOf(i);
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        movers.push_back(world.CreateBody(&def));
        movers.back()->CreateFixture(&circle, 1.0f);
        wander.targets.push_back(wander.Pick());
    }
    auto step = [&] {
        // Contacts change the velocity, so it is set afresh before every step.
        for (int i = 0; i < MOVERS; ++i)
            movers[static_cast<size_t>(i)]->SetLinearVelocity(
                wander.Velocity(i, movers[static_cast<size_t>(i)]->GetPosition()));
        world.Step(STEP, 8, 3);
    };
    // The library may run this function several times to find an iteration count; the last run's
    // figure stays.
    plainSecondsPerStep = SecondsPerStep(state, step);
    ReportFrameShare(state, plainSecondsPerStep);
}

void PhysicsWorldStep(benchmark::State& state) {
    Log::Instance().SetEcho(false);
    EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "ravenous-bench";
    Engine engine(config);
    std::vector<Rigidbody*> movers;
    Wander wander;
    // The callback fills movers and targets in the same order, so it must have run before step
    // indexes either by i.
    engine.RegisterScene("bench", [&](Scene& s) {
        for (int i = 0; i < COLUMNS * ROWS; ++i) {
            GameObject& o = s.CreateObject("box");
            o.SetPosition(Vec2{BoxAt(i).x, BoxAt(i).y});
            o.AddComponent<BoxCollider>();
        }
        for (int i = 0; i < MOVERS; ++i) {
            GameObject& o = s.CreateObject("mover");
            o.SetPosition(Vec2{StartOf(i).x, StartOf(i).y});
            movers.push_back(&o.AddComponent<Rigidbody>());
            o.AddComponent<CircleCollider>(0.4f);
            wander.targets.push_back(wander.Pick());
        }
    });
    engine.LoadScene("bench");
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    auto step = [&] {
        for (int i = 0; i < MOVERS; ++i) {
            Rigidbody& rb = *movers[static_cast<size_t>(i)];
            const Vec2 p = rb.Position();
            const b2Vec2 v = wander.Velocity(i, {p.x, p.y});
            // MovePosition takes a place, not a velocity, so the target lies one step's travel
            // ahead, 0.06 units.
            rb.MovePosition(p + Vec2{v.x, v.y} * STEP);
        }
        world.FixedStep(engine, STEP);
    };
    const double perStep = SecondsPerStep(state, step);
    ReportFrameShare(state, perStep);
    // Still zero when the plain benchmark was filtered out; the ratio is then omitted.
    if (plainSecondsPerStep > 0.0)
        state.counters["x_plain"] = perStep / plainSecondsPerStep;
    state.counters["touching_pairs"] = static_cast<double>(world.TouchingPairCount());
}

}  // namespace

BENCHMARK(PlainBox2DStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsWorldStep)->Unit(benchmark::kMicrosecond);
