#include "levels/FightersScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fx/DestroyOnExit.h"
#include "level/Layers.h"
#include "level/SortingLayer.h"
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

// Walks; shows its aim while a cycle waits ("Achtung", "Waiting", "Wait"), its strike while
// "Attacking" or on the trigger "Attack", and its hit frame while being eaten.
std::shared_ptr<AnimatorController> FighterController(const std::vector<std::shared_ptr<Sprite>>& f,
                                                      const std::string& name) {
    using T = AnimatorController::ParameterType;
    using Mode = AnimatorController::Condition::Mode;
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    c->parameters = {{"Remove", T::trigger, 0.0f},  {"Attack", T::trigger, 0.0f},
                     {"Achtung", T::boolean, 0.0f}, {"Waiting", T::boolean, 0.0f},
                     {"Wait", T::boolean, 0.0f},    {"Attacking", T::boolean, 0.0f}};
    c->states.push_back({"Walk", 0.5f, true, 1.0f, {f[0], f[1], f[2], f[3]}});
    c->states.push_back({"Aim", 1.0f, true, 1.0f, {f[4]}});
    c->states.push_back({"Strike", 0.4f, true, 1.0f, {f[5]}});
    c->states.push_back({"Thrown", 0.3f, false, 1.0f, {f[5]}});
    c->states.push_back({"Removed", 0.3f, false, 1.0f, {f[6]}});
    for (const char* waiting : {"Achtung", "Waiting", "Wait"})
        c->transitions.push_back({"Walk", "Aim", {{waiting}}, std::nullopt, false});
    c->transitions.push_back(
        {"Aim",
         "Walk",
         {{"Achtung", Mode::isFalse}, {"Waiting", Mode::isFalse}, {"Wait", Mode::isFalse}},
         std::nullopt,
         false});
    for (const char* from : {"Walk", "Aim"})
        c->transitions.push_back({from, "Strike", {{"Attacking"}}, std::nullopt, false});
    c->transitions.push_back({"Strike", "Aim", {{"Attacking", Mode::isFalse}}, std::nullopt, false});
    c->transitions.push_back({AnimatorController::ANY_STATE, "Thrown", {{"Attack"}}, std::nullopt, false});
    c->transitions.push_back({"Thrown", "Aim", {}, 1.0f, false});
    c->transitions.push_back({AnimatorController::ANY_STATE, "Removed", {{"Remove"}}, std::nullopt, false});
    c->defaultState = "Walk";
    c->Validate();
    return c;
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

    GameObject& spike = levelObject.CreateChild("Spike");
    spike.SetTemplate(true);
    auto& spikeSprite = spike.AddComponent<SpriteRenderer>();
    if (auto frames = Frames(assets, "spike", 16, 1); !frames.empty())
        spikeSprite.sprite = frames.front();
    spikeSprite.sortingLayerName = SortingLayer::Name(6);
    spike.AddComponent<Rigidbody>(Rigidbody::BodyType::Dynamic).SetConstraints(Rigidbody::FREEZE_ROTATION);
    spike.AddComponent<CircleCollider>(0.1f).SetTrigger(true);
    spike.AddComponent<HedgehogSpike>().SetEnabled(false);

    // The skunk's line: a bar in two halves either side of its middle, and a bang.
    GameObject& bang = levelObject.CreateChild("Bang");
    bang.SetTemplate(true);
    auto bangFrames = Frames(assets, "bang", 32, 3);
    auto& bangSprite = bang.AddComponent<SpriteRenderer>();
    bangSprite.sortingLayerName = SortingLayer::Name(6);
    if (!bangFrames.empty()) {
        bangSprite.sprite = bangFrames.front();
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "bang";
        controller->states.push_back({"Bang", 0.45f, true, 1.0f, bangFrames});
        controller->defaultState = "Bang";
        bang.AddComponent<Animator>(controller).SetEnabled(false);
    }
    GameObject& line = levelObject.CreateChild(SkunkNPC::LINE_PROTOTYPE);
    auto barFrames = Frames(assets, "attack_line", 32, 2, {0.5f, 1.0f});
    auto middleFrames = Frames(assets, "attack_line", 32, 2);
    for (const auto& [name, y] : {std::pair{"upper", 1.0f}, std::pair{"lower", 0.0f}}) {
        GameObject& half = line.CreateChild(name);
        half.SetLocalPosition(Vec2{0.0f, y});
        auto& s = half.AddComponent<SpriteRenderer>();
        s.sprite = barFrames.empty() ? nullptr : barFrames[0];
        s.sortingLayerName = SortingLayer::Name(1);
    }
    GameObject& middle = line.CreateChild(SkunkAttackLine::MIDDLE);
    auto& middleSprite = middle.AddComponent<SpriteRenderer>();
    middleSprite.sprite = middleFrames.size() > 1 ? middleFrames[1] : nullptr;
    middleSprite.sortingLayerName = SortingLayer::Name(1);
    line.AddComponent<AudioSource>();
    auto& lineProto = line.AddComponent<SkunkAttackLine>();
    lineProto.protoBang = bang;
    lineProto.bangSound = assets.Load<AudioClip>(std::string(ART) + "skunk_bang.wav");
    line.SetActive(false);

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
        if (frames.size() == 7) {
            sprite.sprite = frames.front();
            o.AddComponent<Animator>(FighterController(frames, p.sheet))
                .AddStateHook<DestroyOnExit>("Removed");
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
