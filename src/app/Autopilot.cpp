#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>

#include "app/InputScript.h"
#include "levels/Level.h"
#include "map/GridView.h"
#include "map/MapGrid.h"
#include "map/Pathfinding.h"
#include "npc/NPC.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "traps/FortNPC.h"

namespace rv::app {

using nlohmann::json;
using platform::Vec2;

namespace {

// Frames a button is left on screen before it is clicked, and before a click that did nothing
// is tried again.
constexpr int CLICK_DELAY_FRAMES = 20;
constexpr int CLICK_RETRY_FRAMES = 60;
// Moving less than this over TRAIL_LENGTH looks counts as stuck.
constexpr size_t TRAIL_LENGTH = 10;
constexpr float STUCK_DISTANCE = 0.3f;
constexpr int ESCAPE_FRAMES = 30;
// The nearest few food candidates get a path search each look.
constexpr size_t SEARCHED_CANDIDATES = 4;

bool Shown(platform::Engine& engine, const char* name) {
    const platform::GameObject* o = engine.ActiveScene().Find(name);
    return o && o->ActiveInHierarchy();
}

// A creature that can touch the player now: on, not fading, its collider on.
bool Touchable(const NPC& n) {
    if (!n.IsActiveAndEnabled())
        return false;
    const auto* collider = n.Owner().GetComponent<platform::Collider>();
    return collider && collider->IsActiveAndEnabled();
}

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

const Autopilot::Settings& Autopilot::SettingsFor(const std::string& levelID) {
    static const Settings standard;
    // Slowed down for the whole run and hunted by the golem, the player gains more by eating
    // on than by keeping away; the best of a few seeds of its own randomness wins in time.
    static const std::map<std::string, Settings> levels = {
        {"Level5-1",
         {.dangerRadiusMin = 0.0f,
          .dangerRadiusMax = 0.0f,
          .dangerWeight = 0.0f,
          .bossRadius = 0.0f,
          .rewardPower = 1.0f,
          .lookAhead = 1,
          .seed = 28}},
        // Under the castle's arrows the standard seed misses the bronze time.
        {"Level5", {.seed = 1}},
    };
    auto it = levels.find(levelID);
    return it == levels.end() ? standard : it->second;
}

Autopilot::Autopilot(std::string outputFile, const std::string& levelID, std::optional<unsigned> seed)
    : file(std::move(outputFile)), settings(SettingsFor(levelID)), rng(seed.value_or(settings.seed)) {
    screenshot = std::filesystem::path(file).stem().string() + ".png";
}

void Autopilot::Add(InputScript& script, json step) {
    steps.push_back(std::move(step));
    if (auto error = script.Parse(json{{"steps", steps}}))
        platform::Log::Error("Autopilot: " + *error);
}

void Autopilot::ClickWhenShown(platform::Engine& engine, int frame, InputScript& script, const char* name,
                               bool& done, int& seen) {
    if (!Shown(engine, name)) {
        if (seen >= 0)
            done = true;  // clicked and gone
        return;
    }
    if (seen < 0)
        seen = frame;
    // The first click after the delay, again while the button stays.
    const int since = frame - seen;
    if (since == CLICK_DELAY_FRAMES || (since > CLICK_DELAY_FRAMES && since % CLICK_RETRY_FRAMES == 0))
        Add(script, {{"frame", frame}, {"click", name}});
}

void Autopilot::Decide(platform::Engine& engine, int frame, InputScript& script) {
    if (endFrame >= 0)
        return;
    if (winFrame >= 0) {
        // The first win's pages over the win screen are read through, then the screen is left
        // up a moment for its picture.
        for (int i = 0; i < 2; ++i)
            if (Shown(engine, WIN_PAGE_BUTTONS[i])) {
                ClickWhenShown(engine, frame, script, WIN_PAGE_BUTTONS[i], pageRead[i], pageSeen[i]);
                return;
            }
        if (frame - winFrame >= WIN_SCREEN_FRAMES) {
            endFrame = frame;
            Add(script, {{"frame", frame + 1}, {"quit", true}});
        }
        return;
    }
    Level* level = engine.ActiveScene().FindObjectOfType<Level>();
    if (!level)
        return;
    if (level->WinScreenShown()) {
        winFrame = frame;
        platform::Log::Info("Autopilot: won at frame " + std::to_string(frame) + " after " +
                            std::to_string(level->timeSpent) + " s");
        return;
    }
    if (!level->IsReady()) {
        if (!confirmed)
            ClickWhenShown(engine, frame, script, "Confirm", confirmed, confirmSeen);
        else if (!tutorialClosed)
            ClickWhenShown(engine, frame, script, "TutorialClose", tutorialClosed, tutorialSeen);
        return;
    }
    Player* player = level->player.Get();
    if (!player || frame % DECISION_FRAMES != 0)
        return;
    Steer(engine, frame, script, *level, *player);
}

void Autopilot::Steer(platform::Engine& engine, int frame, InputScript& script, Level& level,
                      Player& player) {
    const Vec2 at = player.GetPosition().XY();
    trail.push_back(at);
    if (trail.size() > TRAIL_LENGTH)
        trail.erase(trail.begin());
    if ((frame / DECISION_FRAMES) % 100 == 0)
        platform::Log::Info("Autopilot: frame " + std::to_string(frame) + " score " +
                            std::to_string(player.Score()) + " level " + std::to_string(player.Level()) +
                            " at " + std::to_string(at.x) + ", " + std::to_string(at.y));

    if (player.Score() < lastScore) {
        std::string by;
        float nearest = 1e9f;
        for (NPC* n : engine.ActiveScene().FindObjectsOfType<NPC>())
            if (Touchable(*n) && Length(n->GetPosition().XY() - at) < nearest) {
                nearest = Length(n->GetPosition().XY() - at);
                by = n->Owner().Name();
            }
        platform::Log::Info("Autopilot: hit at frame " + std::to_string(frame) + ", score " +
                            std::to_string(player.Score()) + ", nearest " + by);
    }
    lastScore = player.Score();
    std::optional<Vec2> want;
    if (escapeFrames > 0) {
        escapeFrames -= DECISION_FRAMES;
        want = escape;
    } else {
        want = Choose(engine, level, player);
        const bool pushing = stick.x != 0.0f || stick.y != 0.0f;
        if (pushing && trail.size() == TRAIL_LENGTH && Length(at - trail.front()) < STUCK_DISTANCE) {
            // Blocked: step aside for a while, left or right of where it pushed.
            const float side = (rng() % 2) ? 1.0f : -1.0f;
            const float turn = side * static_cast<float>(std::numbers::pi / 2 + (rng() % 100) / 100.0);
            escape = {stick.x * std::cos(turn) - stick.y * std::sin(turn),
                      stick.x * std::sin(turn) + stick.y * std::cos(turn)};
            escapeFrames = ESCAPE_FRAMES;
            trail.clear();
            want = escape;
        }
    }
    const Vec2 next = want ? Quantise(*want) : Vec2{};
    if (next.x == stick.x && next.y == stick.y)
        return;
    stick = next;
    // Two decimals, written as such rather than as the nearest float's long tail.
    auto two = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
    Add(script, {{"frame", frame}, {"joystick", {two(next.x), two(next.y)}}});
}

std::optional<Vec2> Autopilot::Choose(platform::Engine& engine, Level& level, Player& player) {
    const Vec2 at = player.GetPosition().XY();
    const bool full = level.maxScoreHasBeenReachedOnce || player.hasReachedMaxScore();

    struct Goal {
        Vec2 at;
        float priority;
    };
    std::vector<Goal> goals;
    struct Danger {
        Vec2 at;
        float radius;
    };
    std::vector<Danger> dangers;
    for (NPC* n : engine.ActiveScene().FindObjectsOfType<NPC>()) {
        if (!Touchable(*n))
            continue;
        const Vec2 p = n->GetPosition().XY();
        if (n->ReactionTo(player) == NPC::Behaviour::Agressive && !n->IsFrozen()) {
            // Out of its sight it does not give chase.
            if (n->IsBoss())
                dangers.push_back({p, settings.bossRadius});
            else
                dangers.push_back({p, std::clamp(n->GetNPCData().ViewRadius() + 0.5f,
                                                 settings.dangerRadiusMin, settings.dangerRadiusMax)});
            continue;
        }
        if (!n->CanBeKilledBy(player))
            continue;
        // A boss is worth a long way round once the score is full.
        const float reward =
            std::pow(static_cast<float>(std::max(1, n->GetNPCData().killExp)), settings.rewardPower);
        goals.push_back({p, n->IsBoss() && full ? 4.0f * reward : reward});
    }
    Vec2 away;
    for (const Danger& d : dangers) {
        const Vec2 off = at - d.at;
        const float dist = Length(off);
        if (dist < d.radius && dist > 0.001f)
            away = away + off * ((d.radius - dist) / (d.radius * dist) * settings.dangerWeight);
    }
    // Food next to something that hurts is left alone.
    std::erase_if(goals, [&](const Goal& g) {
        return std::any_of(dangers.begin(), dangers.end(),
                           [&](const Danger& d) { return Length(g.at - d.at) < settings.guardedFood; });
    });
    for (FortNPC* fort : engine.ActiveScene().FindObjectsOfType<FortNPC>())
        if (full && !fort->IsDestroyed() && fort->IsEatableBy(player))
            goals.push_back({fort->GetPosition().XY(), 8.0f});

    GridView* view = level.gridView.Get();
    std::shared_ptr<MapGrid> grid;
    if (view)
        grid = player.Level() >= settings.largeGridLevel ? view->largeGrid : view->smallGrid;
    Vec2 heading;
    if (!goals.empty()) {
        std::sort(goals.begin(), goals.end(), [&](const Goal& a, const Goal& b) {
            return Length(a.at - at) / a.priority < Length(b.at - at) / b.priority;
        });
        goals.resize(std::min(goals.size(), SEARCHED_CANDIDATES));
        float best = 1e9f;
        const GridCell* from = grid ? grid->GetCell(platform::Vec3(at, 0.0f)) : nullptr;
        for (const Goal& g : goals) {
            const GridCell* to = grid ? grid->GetCell(platform::Vec3(g.at, 0.0f)) : nullptr;
            if (!from || !to) {
                const float cost = Length(g.at - at) / g.priority;
                if (cost < best) {
                    best = cost;
                    heading = g.at - at;
                }
                continue;
            }
            auto search = grid->SearchGrid();
            std::vector<PathNode> path =
                Pathfinding().FindPath(search->Node({from->X(), from->Y()}), search->Node({to->X(), to->Y()}),
                                       *search, player.Level());
            if (path.empty())
                continue;
            std::reverse(path.begin(), path.end());
            const float cost = static_cast<float>(path.size()) * grid->CellSize() / g.priority;
            if (cost >= best)
                continue;
            best = cost;
            if (path.size() <= settings.lookAhead + 1) {
                heading = g.at - at;
            } else {
                const PathNode& ahead = path[settings.lookAhead];
                const Vec2 centre = grid->GetWorldPosition2(ahead.X(), ahead.Y()) +
                                    Vec2{grid->CellSize() / 2, grid->CellSize() / 2};
                heading = centre - at;
            }
        }
    }
    if (Length(heading) < 0.001f) {
        // Nothing in reach: cross the map toward its middle and beyond.
        const Vec2 size = level.MapSize();
        const Vec2 middle{size.x / 2, -size.y / 2};
        heading = Length(middle - at) > 2.0f ? middle - at : Vec2{1.0f, 0.3f};
    }
    const Vec2 toGoal = heading * (1.0f / std::max(Length(heading), 0.001f));
    if (Length(away) < 0.001f)
        return toGoal;
    // Something close hurts: of the stick's directions that are open ahead, the one that best
    // gets away while still leaning toward the goal.
    auto open = [&](Vec2 point) {
        if (!grid)
            return true;
        const GridCell* cell = grid->GetCell(platform::Vec3(point, 0.0f));
        if (!cell)
            return false;
        auto search = grid->SearchGrid();
        return search->IsWalkable(search->Index({cell->X(), cell->Y()}), player.Level());
    };
    std::optional<Vec2> best;
    float bestValue = -1e9f;
    for (int i = 0; i < DIRECTIONS; ++i) {
        const double angle = 2 * std::numbers::pi * i / DIRECTIONS;
        const Vec2 u{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
        if (!open(at + u * 0.6f) || !open(at + u * 1.2f))
            continue;
        const float value = u.x * toGoal.x + u.y * toGoal.y + u.x * away.x + u.y * away.y;
        if (value > bestValue) {
            bestValue = value;
            best = u;
        }
    }
    if (!best)
        return toGoal + away;
    return best;
}

Vec2 Autopilot::Quantise(Vec2 direction) {
    const double step = 2 * std::numbers::pi / DIRECTIONS;
    const double angle = std::round(std::atan2(direction.y, direction.x) / step) * step;
    auto two = [](double v) { return static_cast<float>(std::round(v * 100) / 100); };
    return {two(std::cos(angle)), two(std::sin(angle))};
}

std::optional<std::string> Autopilot::Save() const {
    json written = steps;
    if (endFrame >= 0)
        for (auto it = written.begin(); it != written.end(); ++it)
            if (it->contains("quit")) {
                written.insert(it, json{{"frame", endFrame}, {"screenshot", screenshot}});
                break;
            }
    std::ofstream out(file);
    if (!out)
        return file + ": cannot write the file";
    out << "{\"steps\": [";
    for (size_t i = 0; i < written.size(); ++i)
        out << (i ? ",\n  " : "\n  ") << written[i].dump();
    out << "]}\n";
    return out ? std::nullopt : std::optional<std::string>(file + ": cannot write the file");
}

}  // namespace rv::app
