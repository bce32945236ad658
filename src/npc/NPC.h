// A creature: what all species share. Its species row supplies its numbers, its reaction and
// kill rules and its traits; a species with behaviour of its own derives from this class.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "npc/NPCData.h"
#include "npc/NPCFreeze.h"
#include "npc/NPCTarget.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"

namespace rv {

namespace platform {
class AudioClip;
class Collider;
class Material;
struct Collision;
}  // namespace platform
class NPCLevel;
class NPCMove;
class NPCPlayer;
class NPCTargetRegistry;
class Species;
struct ReactionContext;
enum class ReactionRule;
enum class KillRule;

class NPC : public platform::ComponentOf<NPC>, public NPCTarget {
public:
    enum class Behaviour { Passive = 0, Agressive = 1, Neutral = 2 };

    // The player's base speed: the size-step-0 speed factor 1.0 times 2.
    static constexpr float SpeedMutiplier = 2.0f;
    static constexpr float ViewRadiusMultiplier = 1.28f;

    // `species` must outlive the creature: a catalogue row, or one a test keeps.
    explicit NPC(const Species& species);
    // A copy rebuilds its record from the species and starts with a fresh mover.
    NPC(const NPC& other);
    NPC& operator=(const NPC&) = delete;
    ~NPC() override;

    const Species& GetSpecies() const { return *species; }
    // The shared rules this species decides by.
    ReactionRule GetReactionRule() const;
    KillRule GetKillRule() const;

    // By the species' reaction rule.
    virtual Behaviour ReactionTo(const NPCTarget& target) const;
    virtual bool CanBeKilledBy(const NPCPlayer& player) const;
    // The first target, in the given order, the creature does not ignore.
    virtual NPCTarget* FindPreferableTarget(const std::vector<NPCTarget*>& targets) const;
    // Pause-and-move cycle, from the species: no cycle when 0.
    float DelayBetweenMoves() const;
    float MovementTime() const;
    virtual void OnDelayBetweenMoves() {}
    virtual void OnMovementAfterDelay() {}
    // Shows the eatable flag exactly while the level's player cannot eat the creature.
    virtual void ToggleEatableMarker();
    void HideEatableFlag();
    // One step of movement: along the path, after the target or away from it.
    virtual void MoveAndRotate(NPCTarget* target, Behaviour reactionOnTarget);
    // The look-around: the player first, then the other watched targets by distance.
    virtual void UpdateTargetsInViewRange();
    // The target kept from last time while it qualifies, else the first one not ignored.
    NPCTarget* TargetToFollow();
    // The target scripts on `targetsToFollow`; objects without one are skipped.
    std::vector<NPCTarget*> TargetsToFollow() const;
    // The engine's target registry, found once: looking systems up by type costs each step.
    NPCTargetRegistry& SightRegistry() const;
    const std::vector<platform::Handle<platform::Component>>& TargetsInViewRange() const {
        return targetsInViewRange;
    }
    // The answer to a path request: waypoints from the path's end back to its start.
    void UpdatePath(const std::vector<platform::Vec2>& path);
    // Inside the map rectangle shrunk by `inset` and grown by `offset` on every side.
    bool IsInsideTheMap(platform::Vec2 position, platform::Vec2 inset, platform::Vec2 offset) const;
    platform::Vec2 MapSize() const { return mapSize; }
    // The physics step and the frame update run only while this is on.
    bool DoUpdates() const { return doUpdates; }
    void SetDoUpdates(bool value) { doUpdates = value; }
    bool IsSearchingForNewPath() const { return isSearchingForNewPath; }
    float TimeStucked() const { return timeStucked; }

    // Prepares a freshly copied creature on `path` from `pathIndex`.
    void Init(const std::vector<platform::Vec2>& path, const std::string& nameSuffix, int pathIndex);
    // A literal suffix would otherwise pick the cyclic form below.
    void Init(const std::vector<platform::Vec2>& path, const char* nameSuffix, int pathIndex) {
        Init(path, std::string(nameSuffix), pathIndex);
    }
    // The same with a random 4-character suffix, then the path's cyclic flag.
    void Init(const std::vector<platform::Vec2>& path, bool isCyclic, int pathIndex);
    // Starts the removal; returns the reward.
    int Kill();
    // Level scripts slow some species down in Survive mode; no change for the others.
    void SetSurviveModeSpeed();

    int Damage() const { return thisNPC().attackDamage; }
    // The creature's record, read-only.
    const NPCData& GetNPCData() const { return thisNPC(); }
    // Level scripts narrow or widen a creature's view (a guard that sees only inside a zone).
    void SetRegularViewRadius(float radius) { thisNPC().regularViewRadius = radius; }
    NPCMove& Move();
    // The mover's last reached point.
    platform::Vec3 GetLastPathPosition();
    // Its nearest parent carrying a level, or null.
    NPCLevel* GameLevel() const;

    // NPCTarget
    int GetLevel() const final { return level; }
    platform::Vec3 GetPosition() const final;
    bool IsUntouchable() const final { return false; }
    bool IsPlayer() const final { return false; }
    bool IsBoss() const final { return thisNPC().isBoss; }
    void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect> effect, const std::string& message,
                     bool replace) final;
    bool HasEffect(const IPlayerAppliedEffect& effect) const final;
    // Any damage, also 0, kills a creature.
    void TakeDamage(int damage, NPCTarget* target) final;
    void Freeze(float time) final;
    bool IsFrozen() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnTriggerExit(platform::Collider& other) override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Editor data: the creature's level (1 to 6) and the kinds of target it watches.
    int level = 0;
    std::vector<platform::Handle<platform::GameObject>> targetsToFollow;

protected:
    // The species' record, built on first use.
    NPCData& thisNPC();
    const NPCData& thisNPC() const;
    virtual std::unique_ptr<NPCData> CreateData() const;
    // Species with an attack cycle answer whether its state is `ignore`.
    virtual bool IsInIgnoreState() const { return false; }
    ReactionContext Context() const;
    // Moves the body to `newPosition` and turns it towards that point.
    void MoveBodyTo(platform::Vec2 newPosition);
    // Turns the body a step towards facing `point`, without moving it.
    void TurnBodyTowards(platform::Vec2 point);
    // The movement step with the new position held inside the map rectangle.
    void MoveAndRotateInsideTheMap(NPCTarget* target, Behaviour reactionOnTarget);
    // Sets the record's regular, escaping and attacking speeds.
    void SetRecordSpeeds(float speed);
    // The record's regular, escaping and attacking speeds back to the species' own.
    void RestoreRecordSpeeds();
    // A routine step that resumes once the creature is no longer frozen.
    platform::WaitUntil UntilUnfrozen();
    // Plays `clip` once from the creature's audio source, unless sound effects are muted.
    void PlaySound(const std::shared_ptr<platform::AudioClip>& clip);
    // Animator parameters, where the creature's controller has them.
    void SetAnimatorBool(const char* name, bool value);
    void SetAnimatorTrigger(const char* name);
    void SetAnimatorEnabled(bool value);
    // The movement follows a target rather than the path.
    bool IsDrivenByTarget(const NPCTarget* target, Behaviour reaction) const;
    // The child eatable flag object, also when inactive; null without one.
    platform::GameObject* FindEatableFlag() const;
    // A stuck creature with no way out: a boss passes through obstacles, others are killed.
    void GiveUpStuck(const char* logPrefix);
    void RequestNewPath();

    std::vector<platform::Handle<platform::Component>> targetsInViewRange;
    // The target script of each entry of targetsInViewRange, at the same index.
    std::vector<NPCTarget*> targetsInViewRangeTyped;
    mutable NPCTargetRegistry* sightRegistry = nullptr;
    platform::Handle<platform::Component> lastTargetToFollow;
    bool onceReachedTheMapBorders = false;
    bool isSearchingForNewPath = false;
    platform::Vec2 mapSize;
    bool doUpdates = true;
    float timerBetweenMoves = 0.0f;
    float timerMovement = 0.0f;
    std::vector<std::unique_ptr<IPlayerAppliedEffect>> effects;
    float timeStucked = 0.0f;

private:
    platform::Routine Unfreeze(float time);

    NPCFreeze freeze;
    const Species* species;
    mutable std::unique_ptr<NPCData> data;
    std::unique_ptr<NPCMove> move;
    platform::Handle<platform::Component> gameLevel;
};

}  // namespace rv
