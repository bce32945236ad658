// Small scenes built in code for creatures: a level that records path requests, a player
// body that records the damage it takes, walls, and creatures on dynamic bodies.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fx/EatableFlag.h"
#include "npc/NPC.h"
#include "npc/NPCLevel.h"
#include "npc/NPCPlayer.h"
#include "npc/Species.h"
#include "npc/species/SpeciesFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace rv::test {

class SceneLevel : public platform::ComponentOf<SceneLevel>, public NPCLevel {
public:
    struct Request {
        platform::Handle<NPC> npc;
        std::optional<platform::Vec2> endPoint;
        PathCallback callback;
    };

    PlayMode playMode() const override { return mode; }
    NPCPlayer* GetPlayer() const override { return player; }
    void FindNewPathFor(NPC& aNPC, PathCallback callback) override {
        requests.push_back({&aNPC, std::nullopt, std::move(callback)});
    }
    void FindNewPathFor(NPC& aNPC, platform::Vec2 endPoint, PathCallback callback) override {
        requests.push_back({&aNPC, endPoint, std::move(callback)});
    }
    platform::Vec2 MapSize() const override { return size; }
    std::shared_ptr<platform::Material> FadedObstacleMaterial() const override { return faded; }

    PlayMode mode = PlayMode::Story;
    NPCPlayer* player = nullptr;
    platform::Vec2 size{20.0f, 20.0f};
    std::shared_ptr<platform::Material> faded;
    std::vector<Request> requests;
};

// Stands where its object is; counts the hits it takes.
class ScenePlayer : public platform::ComponentOf<ScenePlayer>, public NPCPlayer {
public:
    int GetLevel() const override { return level; }
    platform::Vec3 GetPosition() const override { return Owner().Position(); }
    bool IsUntouchable() const override { return untouchable; }
    bool IsPlayer() const override { return true; }
    bool IsBoss() const override { return false; }
    void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect>, const std::string&, bool) override {}
    bool HasEffect(const IPlayerAppliedEffect&) const override { return false; }
    void TakeDamage(int damage, NPCTarget* source) override {
        damageTaken += damage;
        ++hits;
        lastSource = source;
    }
    void Freeze(float) override {}
    bool hasReachedMaxScore() const override { return maxScore; }

    int level = 1;
    bool untouchable = false;
    bool maxScore = false;
    int damageTaken = 0;
    int hits = 0;
    NPCTarget* lastSource = nullptr;
};

class CreatureScene : public EngineTest {
protected:
    CreatureScene() {
        levelObject = &S().CreateObject("Level");
        level = &levelObject->AddComponent<SceneLevel>();
    }

    // A creature of `species` (a catalogue row's name, or a species the test keeps) on a dynamic
    // body whose rotation stays fixed, placed on `path` from its first point.
    template <class T = NPC>
    T& Creature(const char* species, const std::string& name, int creatureLevel,
                const std::vector<platform::Vec2>& path, float radius = 0.3f) {
        const Species* row = Species::Find(species);
        if (!row)
            throw std::invalid_argument(std::string("no species ") + species);
        return Creature<T>(*row, name, creatureLevel, path, radius);
    }
    template <class T = NPC>
    T& Creature(const Species& species, const std::string& name, int creatureLevel,
                const std::vector<platform::Vec2>& path, float radius = 0.3f) {
        platform::GameObject& o = levelObject->CreateChild(name);
        o.AddComponent<platform::SpriteRenderer>();
        o.AddComponent<platform::Rigidbody>();
        o.AddComponent<platform::CircleCollider>(radius);
        auto& npc = dynamic_cast<T&>(SpeciesFactory::Add(o, species));
        npc.level = creatureLevel;
        npc.Init(path, "", 0);
        return npc;
    }

    // A player standing at `at` that the given creatures watch.
    ScenePlayer& Player(platform::Vec2 at, int playerLevel) {
        platform::GameObject& o = S().CreateObject("Player");
        o.SetPosition(at);
        o.AddComponent<platform::CircleCollider>(0.3f).SetTrigger(true);
        auto& p = o.AddComponent<ScenePlayer>();
        p.level = playerLevel;
        level->player = &p;
        return p;
    }

    platform::GameObject& Wall(platform::Vec2 at, platform::Vec2 size) {
        platform::GameObject& o = S().CreateObject("Wall");
        o.SetPosition(at);
        o.AddComponent<platform::BoxCollider>(size);
        return o;
    }

    // The marker child a creature shows while it cannot be eaten.
    static platform::GameObject& EatableFlagOf(NPC& npc) {
        platform::GameObject& flag = npc.Owner().CreateChild("EatableFlag");
        flag.AddComponent<EatableFlag>();
        return flag;
    }

    static platform::Vec2 At(const NPC& npc) {
        const platform::Vec3 p = npc.GetPosition();
        return {p.x, p.y};
    }

    // Frames of 1/60 s: 60 of them make 50 physics steps.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    platform::GameObject* levelObject = nullptr;
    SceneLevel* level = nullptr;
};

}  // namespace rv::test
