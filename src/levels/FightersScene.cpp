#include "levels/FightersScene.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fx/DestroyOnExit.h"
#include "level/Layers.h"
#include "level/SortingLayer.h"
#include "levels/FighterAnimations.h"
#include "levels/FighterTemplates.h"
#include "npc/NPCLevel.h"
#include "npc/NPCMove.h"
#include "npc/NPCPlayer.h"
#include "npc/NPCWatch.h"
#include "npc/species/GiantNPC.h"
#include "npc/species/GuardNPC.h"
#include "npc/species/HedgehogNPC.h"
#include "npc/species/HedgehogSpike.h"
#include "npc/species/SkunkAttackLine.h"
#include "npc/species/SkunkNPC.h"
#include "npc/species/SpeciesFactory.h"
#include "npc/species/SpikeThrowerNPC.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace rv {

using namespace platform;

namespace {

// Cells wide enough that no fighter sees another cell's stand-in.
constexpr float CELL = 9.0f;
constexpr int COLUMNS_PER_LINEUP = 4;
constexpr int ROWS_PER_LINEUP = 3;
// Drawn a little larger than in the levels, so the arena reads at a glance.
constexpr float PIXELS_PER_UNIT = 32.0f;
constexpr const char* ART = "fighters/";
constexpr int PLAYER_FRAME = 64;
constexpr float SPIKE_SPEED = 6.0f;
constexpr float SPIKE_RADIUS = 0.1f;
// The frames of a fighter's sheet, left to right.
constexpr const char* FRAME_NAMES[] = {"walk0", "walk1", "walk2", "walk3", "aim", "attack", "hit"};

// The arena's level: Story mode, its size, its stand-in player; no path searches.
class FightersLevel : public ComponentOf<FightersLevel>, public NPCLevel {
public:
    PlayMode playMode() const override { return PlayMode::Story; }
    NPCPlayer* GetPlayer() const override { return dynamic_cast<NPCPlayer*>(player.Get()); }
    Vec2 MapSize() const override { return size; }

    Handle<Component> player;
    Vec2 size;
};

// Stands in the middle and takes every hit: a flash of red and a log line, never eaten.
class FightersTarget : public ComponentOf<FightersTarget>, public NPCPlayer {
public:
    int GetLevel() const override { return 1; }
    Vec3 GetPosition() const override { return Owner().Position(); }
    bool IsUntouchable() const override { return flash > 0.0f; }
    bool IsPlayer() const override { return true; }
    bool IsBoss() const override { return false; }
    void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect>, const std::string&, bool) override {}
    bool HasEffect(const IPlayerAppliedEffect&) const override { return false; }
    void TakeDamage(int damage, NPCTarget* source) override {
        ++hits;
        const auto* creature = dynamic_cast<const Component*>(source);
        Log::Info("Fighters: hit " + std::to_string(hits) + " for " + std::to_string(damage) + " by " +
                  (creature ? creature->Owner().Name() : std::string("a spike")));
        // A short untouchable spell, as the player has, so one strike is one hit.
        flash = 1.0f;
    }
    void Freeze(float) override {}
    bool hasReachedMaxScore() const override { return false; }

    // A lunge or a charge hurts by touch, as it hurts the player.
    void OnCollisionEnter(const Collision& collision) override {
        const NPC* npc = collision.gameObject ? collision.gameObject->GetComponent<NPC>() : nullptr;
        if (npc && !IsUntouchable() && npc->GetNPCData().isAttacking)
            TakeDamage(npc->Damage(), const_cast<NPC*>(npc));
    }

    void Update() override {
        flash = std::max(0.0f, flash - GetEngine().GetTime().DeltaTime());
        if (auto* sprite = Owner().GetComponent<SpriteRenderer>())
            sprite->color = flash > 0.0f ? Color{1.0f, 0.4f, 0.4f, 1.0f} : Color::White();
    }

    int hits = 0;
    float flash = 0.0f;
};

// A sheet of assets/fighters: frames of one size, left to right.
std::vector<std::shared_ptr<Sprite>> Frames(Assets& assets, const std::string& sheet, int size, int count,
                                            Vec2 pivot = {0.5f, 0.5f}, const std::string& folder = ART) {
    std::vector<std::shared_ptr<Sprite>> out;
    auto texture = assets.Load<Texture>(folder + sheet + ".png");
    if (!texture)
        return out;
    for (int i = 0; i < count; ++i) {
        auto s = std::make_shared<Sprite>(texture, Sprite::PixelRect{i * size, 0, size, size}, pivot,
                                          PIXELS_PER_UNIT);
        s->name = sheet + "/" + std::to_string(i);
        out.push_back(s);
    }
    return out;
}

struct Placement {
    const char* species;
    const char* sheet;
    int size;   // frame pixels
    int level;  // above the stand-in's 1, so they attack it
    Vec2 at;
    const char* sound;  // its attack sound, or null
};

}  // namespace

void BuildFightersScene(Scene& scene, int lineups) {
    lineups = std::max(1, lineups);
    // Line-ups side by side, in rows of up to four.
    const int lineupColumns = std::min(lineups, 4);
    const int lineupRows = (lineups + lineupColumns - 1) / lineupColumns;
    const int columns = COLUMNS_PER_LINEUP * lineupColumns;
    const Vec2 arena{CELL * static_cast<float>(columns),
                     CELL * static_cast<float>(ROWS_PER_LINEUP * lineupRows)};
    const Vec2 centre{arena.x / 2.0f, -arena.y / 2.0f};
    Engine& engine = scene.GetEngine();
    Assets& assets = Assets::Of(engine);
    RenderSystem& render = RenderSystem::Of(engine);
    std::vector<std::string> layers{SortingLayers::DEFAULT};
    for (int n = 1; n <= 6; ++n)
        layers.push_back(SortingLayer::Name(n));
    render.Layers().Set(layers);

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(Camera::MAIN_CAMERA_TAG);
    cam.SetPosition(centre);
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 14.0f * static_cast<float>(lineupRows);
    camera.backgroundColor = {0.22f, 0.33f, 0.2f, 1.0f};

    GameObject& levelObject = scene.CreateObject("Level");
    auto& level = levelObject.AddComponent<FightersLevel>();
    level.size = arena;

    // One stand-in per family, each in its own cell, so one family's strike spares the others.
    auto standIn = [&](Vec2 at) -> GameObject& {
        GameObject& target = levelObject.CreateChild("Player");
        target.SetPosition(at);
        ObjectLayer::Set(target, Layers::PLAYER_LAYER);
        auto& targetSprite = target.AddComponent<SpriteRenderer>();
        if (auto frames = Frames(assets, "player1", PLAYER_FRAME, 1, {0.5f, 0.5f}, "level1/");
            !frames.empty())
            targetSprite.sprite = frames.front();
        targetSprite.sortingLayerName = SortingLayer::Name(1);
        target.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
        target.AddComponent<CircleCollider>(0.5f);
        auto& t = target.AddComponent<FightersTarget>();
        if (!level.player)
            level.player = Handle<Component>(&t);
        return target;
    };

    auto spikeFrames = Frames(assets, "spike", 16, 1);
    GameObject& spike = FighterTemplates::Spike(
        levelObject, "Spike", spikeFrames.empty() ? nullptr : spikeFrames[0], SPIKE_SPEED, 1, SPIKE_RADIUS);
    auto barFrames = Frames(assets, "attack_line", 32, 2, {0.5f, 1.0f});
    auto middleFrames = Frames(assets, "attack_line", 32, 2);
    FighterTemplates::SkunkLine(levelObject, barFrames.empty() ? nullptr : barFrames[0],
                                middleFrames.size() > 1 ? middleFrames[1] : nullptr,
                                Frames(assets, "bang", 32, 3),
                                assets.Load<AudioClip>(std::string(ART) + "skunk_bang.wav"));

    // Each fighter starts inside its cell, near enough to see its stand-in, and paces toward it.
    const std::vector<Placement> placements{
        {"HedgehogNPC", "hedgehog", 48, 2, {-2.4f, 0.0f}, "hedgehog_attack.wav"},
        {"Hedgehog9NPC", "hedgehog9", 48, 3, {-2.2f, 0.0f}, "hedgehog_attack.wav"},
        {"DinoNPC", "dino", 64, 3, {-2.6f, 0.0f}, nullptr},
        {"UfoNPC", "ufo", 48, 3, {0.0f, 1.6f}, nullptr},
        {"GuardNPC", "guard", 48, 4, {0.0f, -2.4f}, "guard_attack.wav"},
        {"Guard9NPC", "guard9", 48, 4, {0.0f, 2.4f}, "guard_attack.wav"},
        {"WolfNPC", "wolf", 48, 3, {2.4f, 0.0f}, nullptr},
        {"Wolf9_1NPC", "wolf9_1", 48, 3, {-2.4f, 0.0f}, nullptr},
        {"GiantNPC", "giant", 64, 3, {0.0f, -2.4f}, "giant_stomp.wav"},
        {"Giant10NPC", "giant10", 64, 3, {0.0f, 2.4f}, "giant_stomp.wav"},
        {"HorsemanNPC", "horseman", 64, 3, {2.4f, 0.0f}, nullptr},
        {"SkunkNPC", "skunk", 48, 4, {-2.5f, 1.5f}, nullptr},
    };
    size_t fighters = 0;
    for (int copy = 0; copy < lineups * static_cast<int>(placements.size()); ++copy) {
        const Placement& p = placements[static_cast<size_t>(copy) % placements.size()];
        const int lineup = copy / static_cast<int>(placements.size());
        const int inLineup = copy % static_cast<int>(placements.size());
        const int column = lineup % lineupColumns * COLUMNS_PER_LINEUP + inLineup % COLUMNS_PER_LINEUP;
        const int row = lineup / lineupColumns * ROWS_PER_LINEUP + inLineup / COLUMNS_PER_LINEUP;
        const Vec2 home{CELL * (static_cast<float>(column) + 0.5f), -CELL * (static_cast<float>(row) + 0.5f)};
        GameObject& target = standIn(home);
        GameObject& o = levelObject.CreateChild(p.species);
        const Vec2 start = home + p.at;
        ObjectLayer::Set(o, Layers::NPC_LAYER_MIN - 1 + p.level);
        auto frames = Frames(assets, p.sheet, p.size, 7);
        auto& sprite = o.AddComponent<SpriteRenderer>();
        sprite.sortingLayerName = SortingLayer::Name(p.level);
        o.AddComponent<Rigidbody>(Rigidbody::BodyType::Dynamic).SetConstraints(Rigidbody::FREEZE_ROTATION);
        o.AddComponent<CircleCollider>(p.size > 48 ? 0.5f : 0.35f);
        std::map<std::string, std::shared_ptr<Sprite>> named;
        for (size_t i = 0; i < frames.size() && i < std::size(FRAME_NAMES); ++i)
            named[FRAME_NAMES[i]] = frames[i];
        if (auto controller = FighterAnimations::Controller(named, p.sheet)) {
            sprite.sprite = frames.front();
            o.AddComponent<Animator>(controller)
                .AddStateHook<DestroyOnExit>(FighterAnimations::REMOVED_STATE);
        }
        o.AddComponent<AudioSource>();
        NPC* added = SpeciesFactory::Add(o, p.species);
        if (!added)
            continue;
        NPC& npc = *added;
        npc.level = p.level;
        NPCWatch::Watch(npc, NPCWatch::PLAYER, &target, {});
        const auto sound = p.sound ? assets.Load<AudioClip>(std::string(ART) + p.sound) : nullptr;
        if (auto* thrower = dynamic_cast<SpikeThrowerNPC*>(&npc))
            thrower->protoSpike = spike;
        if (auto* hedgehog = dynamic_cast<HedgehogNPC*>(&npc))
            hedgehog->attackSound = sound;
        if (auto* guard = dynamic_cast<GuardNPC*>(&npc))
            guard->attackSound = sound;
        if (auto* giant = dynamic_cast<GiantNPC*>(&npc))
            giant->attackSound = sound;
        // Back and forth between its place and its stand-in, so it meets it again and again.
        npc.Init({start, home + p.at * 0.3f}, "", 0);
        npc.Move().isCyclic = true;
        ++fighters;
    }
    Log::Info("Fighters: " + std::to_string(fighters) + " fighters, each with its stand-in");
}

}  // namespace rv
