// The wall-clock cost of one simulated frame of Level1 with ten times its line-up while
// character 11111 throws its 17-fireball volley again as soon as the last one ends (its
// cool-down set to nothing), against the same crowd with no volley as the plain reference.
// Reports the median, 99th percentile and largest frame; the time column is the mean.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Level1Crowd.h"
#include "Stats.h"
#include "net/DeviceToken.h"
#include "player/Player.h"
#include "player/PlayerAbility.h"
#include "profile/PlayerData.h"

using namespace rv;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int START_FRAMES = 20000;
constexpr int WARM_UP_FRAMES = 120;
constexpr int MEASURED_FRAMES = 600;
constexpr CharacterID VOLLEY_CHARACTER = CharacterID::_11111;

// Puts the player a unit short of a creature, facing it: the volleys meet the crowd wherever it
// has gone. Another creature each time.
void AimAtACreature(Player& player, int turn) {
    std::vector<NPC*> live;
    for (NPC* npc : player.GetEngine().FindObjectsOfType<NPC>())
        if (!npc->Owner().IsTemplate() && !npc->GetNPCData().isDying)
            live.push_back(npc);
    if (live.empty())
        return;
    const platform::Vec2 at = live[static_cast<size_t>(turn) % live.size()]->Owner().Position().XY();
    platform::GameObject& p = player.Owner();
    p.SetPosition(at - platform::Vec2{0.0f, 1.0f});
    p.SetRotation(0.0f);
}

// Args: 1 to throw volleys, 0 for the plain reference.
void Level1VolleyFrame(benchmark::State& state) {
    const bool volleys = state.range(0) != 0;
    bench::Level1Session session;
    // As the character selection leaves it: the level reads the choice from the profile.
    PlayerData& profile = PlayerData::Instance();
    if (!profile.IsLoaded())
        profile.LoadFromCache(DeviceToken::Get());
    const CharacterID before = profile.player.currentCharacter;
    profile.player.currentCharacter = VOLLEY_CHARACTER;
    const bool started = session.Load() &&
                         session.StepUntil([&] { return session.IntroConfirmable(); }, START_FRAMES) >= 0 &&
                         session.ConfirmAndRun(START_FRAMES);
    profile.player.currentCharacter = before;
    if (!started)
        return bench::Failed(state, "Level1 did not start its run");
    if (!bench::PutOutCrowd(session, 10, 0))
        return bench::Failed(state, "the crowd could not be put out");
    Player* player = session.Level()->player.Get();
    PlayerAbility* ability = player ? player->Ability() : nullptr;
    if (!ability || !ability->HasAction())
        return bench::Failed(state, "character 11111 has no action");
    session.E().RunFrames(WARM_UP_FRAMES, bench::Level1Session::FRAME);
    ability->abilityCooldown = 0.0f;
    const size_t creatures = bench::LiveCreatures(session.E());

    std::vector<double> frames;
    frames.reserve(MEASURED_FRAMES);
    int thrown = 0;
    for (auto _ : state) {
        // Placing the player is the benchmark's own doing: not timed.
        const bool throwing = volleys && ability->IsActionReady();
        if (throwing)
            AimAtACreature(*player, thrown);
        const Clock::time_point t0 = Clock::now();
        if (throwing) {
            ability->Action();
            ++thrown;
        }
        session.E().Step(bench::Level1Session::FRAME);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    bench::ReportSpread(state, frames);
    state.counters["volleys"] = thrown;
    state.counters["creatures_at_start"] = static_cast<double>(creatures);
    state.counters["creatures_at_end"] = static_cast<double>(bench::LiveCreatures(session.E()));
    state.counters["score"] = player->Score();
}

}  // namespace

BENCHMARK(Level1VolleyFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("volleys")
    ->Iterations(MEASURED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
